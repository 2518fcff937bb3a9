// The end of a run after a file failure: the report in text mode, written to
// ERRORE.ZET, and exit code 5 when the user presses F3.
#pragma once

#include <string_view>

#include "zetstat/resources/error_report.h"

namespace zetstat {

inline constexpr int kFatalExitCode = 5;

// Shows `report` (the caller passes ErrorReport) on the text screen, writes it
// to ERRORE.ZET and waits for F3; never returns. Any failure on the way (a
// label that cannot be fetched, a log that cannot be written) ends the program
// at once with exit code 5.
[[noreturn]] void ShowFatalError(const ErrorReportRecord& report);

// The alert line of the error screen: `message` in white on red at column 5 of
// row 2 with a 1500 Hz beep of 250 ms, until a key is pressed; the key is left
// for the caller's next read.
void TextAlert(std::string_view message);

}  // namespace zetstat
