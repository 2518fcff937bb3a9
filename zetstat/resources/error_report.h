// The program-wide status of file operations and the report of the last file
// failure, which the calling screen hands to the fatal error screen.
//
// StatusCode: 0 success; 1 file not open, 2 write failure, 3 read failure or
// file too short, 4 archive write check, 5 file missing, 6 invalid file handle
// (each described by ErrorReport). How a screen or a chooser was left, and
// what an operation found, are returned by the operation itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

inline constexpr int16_t kStatusOk = 0, kStatusNotOpen = 1, kStatusWriteFailure = 2, kStatusReadFailure = 3,
                         kStatusArchiveWriteCheck = 4, kStatusFileMissing = 5, kStatusInvalidHandle = 6;

extern int16_t StatusCode;

struct ErrorReportRecord {
  Text<8> component;   // the part of the program that failed ("ZETCSTRI")
  Text<3> code;        // the failing step within that part ("074")
  Text<3> errorClass;  // the kind of failure ("LED")
  Text<20> file;       // the file concerned
  Text<30> message;    // the return-code text shown to the user
};

// The last failure recorded by any operation; nothing clears it.
extern ErrorReportRecord ErrorReport;

// Copies the five texts into ErrorReport, each cut to its field. StatusCode is
// the caller's to set.
void SetErrorReport(std::string_view component, std::string_view code, std::string_view errorClass,
                    std::string_view file, std::string_view message);

// "codice di ritorno = N", the message that goes with status N.
std::string ReturnCodeText(int status);

// How a DOS I/O result is recorded: the status it sets and its class. False for
// a result that is not recorded.
struct IoFailure {
  int16_t status;
  const char* errorClass;
};
bool ClassifyIoResult(int ioResult, IoFailure& failure);

}  // namespace zetstat
