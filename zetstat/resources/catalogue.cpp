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

// The catalogue of a class letter: its file, record layout and result text.
struct CatalogueFile {
  const char* name;
  int recordSize, textOffset, capacity;
  Text<255>* result;
};

bool SelectCatalogue(char classLetter, CatalogueFile& catalogue) {
  switch (classLetter) {
    case 'E': catalogue = {kErrorFile, kMessageRecordSize, kMessageTextOffset, kMessageCapacity, &CatalogMessage}; return true;
    case 'I': catalogue = {kInformationFile, kMessageRecordSize, kMessageTextOffset, kMessageCapacity, &CatalogMessage}; return true;
    case 'S': catalogue = {kStringFile, kStringRecordSize, kStringTextOffset, kStringCapacity, &CatalogString}; return true;
    default: return false;
  }
}

}  // namespace

void LookupText(std::string_view id) {
  StatusCode = kStatusOk;
  CatalogueFile catalogue;
  if (id.size() < 4 || !SelectCatalogue(id[3], catalogue)) return;

  // Every step runs even when an earlier one failed: a file that did not open
  // answers each later step with "file not open", and that report stands.
  RecordFile file;
  CheckStep(file.Open(catalogue.name, catalogue.recordSize), catalogue.name);
  CheckStep(file.Seek(MessageNumber(id) - 1), catalogue.name);
  std::vector<uint8_t> record(size_t(catalogue.recordSize), 0);
  CheckStep(file.Read(record.data()), catalogue.name);
  size_t length = record[size_t(catalogue.textOffset)];
  if (length > size_t(catalogue.capacity)) length = size_t(catalogue.capacity);
  *catalogue.result =
      std::string_view(reinterpret_cast<const char*>(record.data()) + catalogue.textOffset + 1, length);
  CheckStep(file.Close(), catalogue.name);
}

}  // namespace zetstat
