#include "zetstat/resources/catalogue.h"

#include <vector>

#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {

Text<255> CatalogString;
Text<255> CatalogMessage;

namespace {

// The code of each recorded failure of a lookup.
const char* LookupFailureCode(int ioResult) {
  switch (ioResult) {
    case kIoFileNotFound: return "005";
    case kIoInvalidHandle: return "073";
    case kIoReadError: return "074";
    case kIoWriteError: return "068";
    default: return "006";  // file not open
  }
}

// Takes a step's I/O result and records it when it is one of those reported;
// a later failure overwrites an earlier one.
void CheckStep(int ioResult, const char* fileName) {
  IoFailure failure;
  if (!ClassifyIoResult(ioResult, failure)) return;
  StatusCode = failure.status;
  SetErrorReport("ZETCSTRI", LookupFailureCode(ioResult), failure.errorClass, fileName,
                 ReturnCodeText(failure.status));
}

// The number of characters 5 to 7 of the identifier; -1 when they are no number.
long MessageNumber(std::string_view id) {
  if (id.size() < 7) return -1;
  long n = 0;
  for (char c : id.substr(4, 3)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void LookupText(std::string_view id) {
  StatusCode = kStatusOk;
  if (id.size() < 4) return;
  const char* fileName;
  int recordSize, textOffset, capacity;
  Text<255>* result;
  switch (id[3]) {
    case 'E':
      fileName = kErrorFile, recordSize = kMessageRecordSize, textOffset = kMessageTextOffset;
      capacity = kMessageCapacity, result = &CatalogMessage;
      break;
    case 'I':
      fileName = kInformationFile, recordSize = kMessageRecordSize, textOffset = kMessageTextOffset;
      capacity = kMessageCapacity, result = &CatalogMessage;
      break;
    case 'S':
      fileName = kStringFile, recordSize = kStringRecordSize, textOffset = kStringTextOffset;
      capacity = kStringCapacity, result = &CatalogString;
      break;
    default: return;
  }

  // Every step runs even when an earlier one failed: a file that did not open
  // answers each later step with "file not open", and that report stands.
  RecordFile file;
  CheckStep(file.Open(fileName, recordSize), fileName);
  CheckStep(file.Seek(MessageNumber(id) - 1), fileName);
  std::vector<uint8_t> record(size_t(recordSize), 0);
  CheckStep(file.Read(record.data()), fileName);
  size_t length = record[size_t(textOffset)];
  if (length > size_t(capacity)) length = size_t(capacity);
  *result = std::string_view(reinterpret_cast<const char*>(record.data()) + textOffset + 1, length);
  CheckStep(file.Close(), fileName);
}

}  // namespace zetstat
