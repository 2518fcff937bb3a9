/*
 * Holds the program-wide StatusCode and ErrorReport, and the two helpers callers combine:
 * ClassifyIoResult turns a DOS I/O result into a status and a class, and the caller stores the
 * status in StatusCode and passes the class, with its own component and step code, to
 * SetErrorReport.
 */
#include "zetstat/resources/error_report.h"

#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/fixed_texts.h"

namespace zetstat {

int16_t StatusCode = 0;
ErrorReportRecord ErrorReport;

void SetErrorReport(std::string_view component, std::string_view code, std::string_view errorClass,
                    std::string_view file, std::string_view message) {
  ErrorReport.component = component;
  ErrorReport.code = code;
  ErrorReport.errorClass = errorClass;
  ErrorReport.file = file;
  ErrorReport.message = message;
}

std::string ReturnCodeText(int status) { return ReturnCodeWords(status); }

// Any result other than these five returns false and leaves `failure` as it was.
bool ClassifyIoResult(int ioResult, IoFailure& failure) {
  switch (ioResult) {
    case kIoFileNotFound: failure = {kStatusFileMissing, "INE"}; return true;
    case kIoInvalidHandle: failure = {kStatusInvalidHandle, "FNO"}; return true;
    case kIoReadError: failure = {kStatusReadFailure, "LED"}; return true;
    case kIoWriteError: failure = {kStatusWriteFailure, "SCD"}; return true;
    case kIoFileNotOpen: failure = {kStatusNotOpen, "AFI"}; return true;
    default: return false;
  }
}

}  // namespace zetstat
