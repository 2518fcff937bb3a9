/*
 * Ends the run after a file failure. ShowFatalError fetches its labels, switches to the text
 * screen, lists the report, writes it to the error log, then loops on keys until F3. Any catalogue
 * or log failure on the way goes straight to EndRun, so the screen can be left half drawn.
 */
#include "zetstat/resources/fatal_error.h"

#include <array>
#include <string>

#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

[[noreturn]] void EndRun() { TheMachine().exit(kFatalExitCode); }

// The catalogue string `id`, or the end of the run when it cannot be fetched.
std::string FetchString(std::string_view id) {
  LookupText(id);
  if (StatusCode != kStatusOk) EndRun();
  return CatalogString.str();
}

void WriteAt(int column, int row, std::string_view text) {
  GotoXY(column, row);
  WriteText(text);
}

}  // namespace

void TextAlert(std::string_view message) {
  TextBackground(kRed);
  TextColor(kWhite);
  GotoXY(5, 2);
  Sound(1500);
  Delay(250);
  NoSound();
  WriteText(message);
  WaitForKey();
  TextBackground(kBlack);
  GotoXY(5, 2);
  ClrEol();
}

void ShowFatalError(const ErrorReportRecord& report) {
  // Later lookups may overwrite the global report: show the one passed in.
  const ErrorReportRecord shown = report;
  std::array<std::string, 5> labels;
  const char* labelIds[5] = {"ZETS012", "ZETS013", "ZETS014", "ZETS015", "ZETS016"};
  // All five labels are fetched before the screen is cleared, so a catalogue failure exits before
  // anything of the report is drawn.
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = FetchString(labelIds[i]);

  StatusCode = kStatusOk;
  ClrScr();
  Window(1, 1, 80, 25);
  TextMode();

  std::string title = FetchString("ZETS011");
  TextColor(kWhite);
  TextBackground(kBlack);
  WriteAt(31, 3, title);

  const std::array<std::string_view, 5> fields = {shown.component.view(), shown.code.view(),
                                                  shown.errorClass.view(), shown.file.view(),
                                                  shown.message.view()};
  TextColor(kLightCyan);
  // Labels at column 6 and their values at column 46 share rows 7, 9, 11, 13 and 15, in the order
  // component, code, class, file, message.
  for (size_t i = 0; i < labels.size(); ++i) WriteAt(6, 7 + 2 * int(i), labels[i]);
  TextColor(kWhite);
  for (size_t i = 0; i < fields.size(); ++i) WriteAt(46, 7 + 2 * int(i), fields[i]);
  WriteAt(2, 24, "F3=" + CommandText[kCmdEndKey].str());

  TextFileWriter log;
  if (log.Create(kErrorLogFile) != kIoOk) EndRun();
  for (std::string_view field : fields)
    if (log.WriteLine(field) != kIoOk) EndRun();  // a full disk, say: the log stays as far as it got
  if (log.Close() != kIoOk) EndRun();

  for (;;) {
    uint8_t key = ReadKey();
    // A plain key, or an extended key whose scan code is not F3, falls through to the alert; the
    // scan code is consumed either way.
    if (key == kExtendedKey && ReadKey() == kScanF3) {
      ClrScr();
      EndRun();
    }
    LookupText("ZETE020");
    if (StatusCode != kStatusOk) EndRun();
    TextAlert(CatalogMessage.view());
  }
}

}  // namespace zetstat
