// The start-up files: the profile PROFILO.ZET (the graphics setting), the
// command file COMANDI.ZET (the 58 short texts of menus and key labels) and the
// help file AIUTO.ZET, which stays open for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "zetstat/resources/file_layouts.h"
#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/pascal_text.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

// One profile record: the three integers widened to 32 bits, the real and the
// last integer.
struct ProfileEntry {
  int32_t first = 0;
  int32_t second = 0;
  double real = 0;
  int32_t third = 0;
  int16_t last = 0;
};

extern std::array<ProfileEntry, kProfileRecords> ProfileTable;
// GraphicsSetting, the last field of profile record 1, is the screen's
// (toolkit/screen.h): LoadProfile sets it, OpenGraphics reads it.

// The texts of the menu-bar entries, menu items and function-key labels.
extern std::array<Text<kCommandCapacity>, kCommandCount> CommandText;
// Those the program shows.
enum CommandTextNumber : int {
  kCmdHelpKey = 0,        // after "F1=" on the key line
  kCmdEndKey = 1,         // after "F3=" on the key line and the error screen
  kCmdMenuKey = 6,        // after "F10="
  kCmdDataMenuFirst = 12,  // 12..16: items 1..5 of the data menu
  kCmdBarData = 48,
  kCmdBarAnalysis = 49,
  kCmdAnalysisFirst = 50,  // 50..52: items of the analysis menu
  kCmdBackKey = 54,        // after "Esc="
  kCmdKeyLineFirst = 55,   // the first text of the key line
  kCmdNewDataFirst = 56,   // 56, 57: items of the new-data menu
};

// Open from LoadProfile to the end of the run.
extern RecordFile ProfileFile;
extern RecordFile HelpFile;

// Reads the profile and the command texts and opens the help file. Afterwards
// StatusCode is 0 when everything was read, else the code of the last failure,
// with ErrorReport filled; no failure stops the loading.
void LoadProfile();

// Decodes one 14-byte profile record.
ProfileEntry DecodeProfileRecord(const uint8_t record[kProfileRecordSize]);

}  // namespace zetstat
