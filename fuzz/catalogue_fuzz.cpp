// The catalogue lookup: any identifier and any catalogue file (or none, or a
// folder in its place) give either the text of the record or one of the
// lookup's failure reports, with the status and report that belong together.
//
// Input: one byte (bits 0-3 the identifier's length, bit 4 the file is missing,
// bit 5 a folder stands in its place), the identifier, then the file's bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"

using namespace zetstat;

namespace {

struct Layout {
  const char* file;
  int recordSize, textOffset, capacity;
};

bool LayoutOf(std::string_view id, Layout& layout) {
  if (id.size() < 4) return false;
  switch (id[3]) {
    case 'S': layout = {kStringFile, kStringRecordSize, kStringTextOffset, kStringCapacity}; return true;
    case 'I': layout = {kInformationFile, kMessageRecordSize, kMessageTextOffset, kMessageCapacity}; return true;
    case 'E': layout = {kErrorFile, kMessageRecordSize, kMessageTextOffset, kMessageCapacity}; return true;
    default: return false;
  }
}

// The record number the identifier names, or -1.
long RecordOf(std::string_view id) {
  if (id.size() < 7) return -1;
  long n = 0;
  for (char c : id.substr(4, 3)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::Reader in(data, size);
  const uint8_t flags = in.byte();
  const std::string id(in.take(flags & 15));
  const std::string_view bytes = in.rest();

  Layout layout{};
  const bool known = LayoutOf(id, layout);
  if (known) {
    if (flags & 0x20) fuzz::MakeFolder(layout.file);
    else if (flags & 0x10) fuzz::RemoveFile(layout.file);
    else fuzz::WriteFile(layout.file, bytes);
  }
  CatalogString = "string before";
  CatalogMessage = "message before";
  StatusCode = 77;
  LookupText(id);

  if (!known) {
    // Nothing is done for an identifier of no class.
    FUZZ_CHECK(StatusCode == kStatusOk);
    FUZZ_CHECK(CatalogString.str() == "string before");
    FUZZ_CHECK(CatalogMessage.str() == "message before");
    return 0;
  }
  const bool isString = id[3] == 'S';
  FUZZ_CHECK((isString ? CatalogMessage : CatalogString).str() == (isString ? "message before" : "string before"));
  const bool fileThere = !(flags & 0x30);
  const long record = RecordOf(id);
  const size_t recordSize = size_t(layout.recordSize);
  if (!fileThere) {
    // Every step after the failed open finds the file not open; that report stands.
    FUZZ_CHECK(StatusCode == kStatusNotOpen);
    FUZZ_CHECK(ErrorReport.component.str() == "ZETCSTRI");
    FUZZ_CHECK(ErrorReport.code.str() == "006");
    FUZZ_CHECK(ErrorReport.file.str() == layout.file);
    return 0;
  }
  if (record < 0 || bytes.size() < (size_t(record) + 1) * recordSize) {
    FUZZ_CHECK(StatusCode == kStatusReadFailure);
    FUZZ_CHECK(ErrorReport.code.str() == "074");
    FUZZ_CHECK(ErrorReport.errorClass.str() == "LED");
    return 0;
  }
  FUZZ_CHECK(StatusCode == kStatusOk);
  const std::string_view stored = bytes.substr(size_t(record) * recordSize, recordSize);
  size_t length = uint8_t(stored[size_t(layout.textOffset)]);
  if (length > size_t(layout.capacity)) length = size_t(layout.capacity);
  FUZZ_CHECK((isString ? CatalogString : CatalogMessage).str() == stored.substr(size_t(layout.textOffset) + 1, length));
  return 0;
}
