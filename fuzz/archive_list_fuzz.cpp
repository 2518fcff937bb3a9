// The archive's listing: any DATISTAT.ZET (or none, or a folder in its place)
// lists the names of its first five whole records, cut to 15 characters, and
// says "full" exactly when five were read; the file is never changed.
//
// Input: one byte (bit 0 the file is missing, bit 1 a folder stands in its
// place, bit 2 the name looked for is that of the record named by bits 4-6),
// then the file's bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "zetstat/data/archive.h"
#include "zetstat/data/archive_record.h"
#include "zetstat/resources/error_report.h"

using namespace zetstat;

namespace {

std::string NameOf(std::string_view bytes, int k) {
  const std::string_view r = bytes.substr(size_t(k) * kArchiveRecordSize, kArchiveRecordSize);
  size_t length = std::min<size_t>(uint8_t(r[1]), kArchiveNameLength);
  return std::string(r.substr(2, length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::Reader in(data, size);
  const uint8_t flags = in.byte();
  const std::string_view bytes = in.rest();
  if (flags & 2) fuzz::MakeFolder(kArchiveName);
  else if (flags & 1) fuzz::RemoveFile(kArchiveName);
  else fuzz::WriteFile(kArchiveName, bytes);
  const bool there = !(flags & 3);
  const int whole = there ? int(bytes.size() / kArchiveRecordSize) : 0;

  const bool full = ListArchive();
  if (!there) {
    FUZZ_CHECK(StatusCode == ((flags & 2) ? kStatusNotOpen : kStatusFileMissing));
    FUZZ_CHECK(!full);
    FUZZ_CHECK(ListedNames() == 0);
    return 0;
  }
  FUZZ_CHECK(StatusCode == kStatusOk);
  FUZZ_CHECK(full == (whole >= kArchiveListed));
  for (int k = 0; k < 8; ++k) {
    if (k < std::min(whole, kArchiveListed)) FUZZ_CHECK(archiveNames[k + 1] == NameOf(bytes, k));
    else FUZZ_CHECK(archiveNames[k + 1] == SlotEmpty);
  }

  // Looking a name up: found at the first listed entry that holds it.
  const int wanted = (flags >> 4) & 7;
  const std::string name = (flags & 4) && wanted < whole ? NameOf(bytes, wanted) : "no such name";
  const NameCheck check = CheckNameInArchive(name);
  int first = -1;
  for (int k = 0; k < std::min(whole, kArchiveListed) && first < 0; ++k)
    if (NameOf(bytes, k) == name && name != SlotEmpty) first = k;
  FUZZ_CHECK(check.index == first);
  if (first >= 0) FUZZ_CHECK(check.result == NameCheck::kFound);
  else FUZZ_CHECK(check.result == (full ? NameCheck::kFull : NameCheck::kFree));

  std::string after(bytes.size(), '\0');
  FILE* f = std::fopen(kArchiveName, "rb");
  FUZZ_CHECK(f != nullptr);
  const size_t read = std::fread(after.data(), 1, after.size() + 1, f);
  std::fclose(f);
  FUZZ_CHECK(read == bytes.size() && after == bytes);
  return 0;
}
