#include "zetstat/resources/help_viewer.h"

#include <array>
#include <string>

#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/fixed_texts.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


// The page buffer: eight lines and the key bar, allocated while the viewer is open.
constexpr size_t kPageBufferBytes = 9 * 256;

void beep() {
  Sound(4000);
  Delay(250);
  NoSound();
}

void recordReadFailure() {
  StatusCode = kStatusReadFailure;
  SetErrorReport("ZETCAIUT", "103", "LED", kHelpFile, ReturnCodeText(kStatusReadFailure));
}

void showPage(int first, const char* bar) {
  std::array<std::string, 8> lines;
  for (int i = 0; i < 8; ++i) {
    // A help file that could not be opened, or cannot be positioned, is a read
    // failure like any other: the page is drawn with what could be read, and the
    // user keeps working instead of losing the run.
    bool atEnd = true;
    if (HelpFile.Seek(first + i) != kIoOk || HelpFile.Eof(atEnd) != kIoOk) {
      recordReadFailure();
      break;
    }
    if (atEnd) break;
    uint8_t record[kHelpRecordSize] = {};
    if (HelpFile.Read(record) != kIoOk) {
      recordReadFailure();
      continue;
    }
    size_t length = std::min<size_t>(record[0], kHelpCapacity);
    lines[i].assign(reinterpret_cast<const char*>(record + 1), length);
  }
  UseWorld(WorldSlot::Menu);
  UseWindow(WindowSlot::KeyLine);
  ClearWindow(WindowSlot::KeyLine);
  FrameWindow();
  for (int i = 0; i < 8; ++i) DrawWorldText(7, 3 * i - 0.1, lines[i], kFontSmall, kHorizontal, 4, 2);
  DrawWorldText(15, 25.9, bar, kFontSmall, kHorizontal, 4, 2);
}

}  // namespace

void ShowHelp(std::string_view topic) {
  std::string key(topic);
  key.resize(4, ' ');  // the topic table's keys are blank-padded
  bool buffered = Memory().allocate(kPageBufferBytes);
  SetWindow(WindowSlot::KeyLine, Screen.maxColumn / 3 - 10, 3 * Screen.lineHeight - 5, 2 * Screen.maxColumn / 3 + 10, 13 * Screen.lineHeight + 5);
  SetWorld(WorldSlot::Menu, 0, 0, 144, 30);
  SaveArea(WindowSlot::KeyLine);
  // A key outside the table opens the file's first page, the short guide to the program.
  int first = std::max(HelpTopicLine(key), 0);
  showPage(first, first == 0 ? HelpBarFirstPage() : HelpBarMiddle());
  for (;;) {
    uint8_t k = ReadKey();
    // Esc closes the window as F3 does: the key line under it says Esc goes back.
    if (k == kKeyEsc) {
      ClearWindow(WindowSlot::KeyLine);
      RestoreArea(WindowSlot::KeyLine);
      break;
    }
    if (k != kExtendedKey) {
      beep();
      continue;
    }
    uint8_t scan = ReadKey();
    if (scan == kScanF3) {
      ClearWindow(WindowSlot::KeyLine);
      RestoreArea(WindowSlot::KeyLine);
      break;
    }
    if (scan == kScanPgUp) {
      if (first == 0) {
        beep();
        continue;
      }
      first = first > 7 ? first - 8 : 0;
      showPage(first, first == 0 ? HelpBarFirstPage() : HelpBarMiddle());
    } else if (scan == kScanPgDn) {
      if (first > kHelpLastPage) {
        beep();
        continue;
      }
      first += 8;
      showPage(first, first >= kHelpLastPage ? HelpBarLastPage() : HelpBarMiddle());
    } else {
      beep();
    }
  }
  SetWindow(WindowSlot::KeyLine, KeyLineRect());
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  if (buffered) Memory().release(kPageBufferBytes);
}

}  // namespace zetstat
