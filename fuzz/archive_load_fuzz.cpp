// Loading from the archive: any DATISTAT.ZET loads the first record of the
// name asked for into the slot the data set says, within the data set's
// bounds (100 values a sample, 25 classes, 6 characters a value), and never
// changes the file. What was loaded then builds a record of the same values.
//
// Input: one byte (bits 0-1 the current sample "0", "1" or "2"; bits 4-6 the
// record whose name is asked for), then the file's bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "zetstat/data/archive.h"
#include "zetstat/data/archive_record.h"
#include "zetstat/resources/error_report.h"

using namespace zetstat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::Reader in(data, size);
  const uint8_t flags = in.byte();
  const std::string bytes(in.rest());
  fuzz::WriteFile(kArchiveName, bytes);

  Data = DataSet{};
  const char* samples[] = {"0", "1", "2", "1"};
  Data.currentSample = samples[flags & 3];
  const int wanted = (flags >> 4) & 7;
  std::string name = "no such name";
  if (size_t(wanted + 1) * kArchiveRecordSize <= bytes.size()) {
    ArchiveRecord r;
    DecodeArchiveRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + size_t(wanted) * kArchiveRecordSize, r);
    name = r.name.str();
  }

  const bool loaded = FindAndLoadRecord(name);
  FUZZ_CHECK(StatusCode == kStatusOk || StatusCode == kStatusReadFailure);
  FUZZ_CHECK(!loaded || StatusCode == kStatusOk);
  FUZZ_CHECK(Data.count1 >= 0 && Data.count1 <= kMaxValues);
  FUZZ_CHECK(Data.count2 >= 0 && Data.count2 <= kMaxValues);
  FUZZ_CHECK(Data.classCount >= 0 && Data.classCount <= kMaxClasses);
  FUZZ_CHECK(Data.currentKind == DataKind::None || Data.currentKind == DataKind::Numeric ||
             Data.currentKind == DataKind::Alphanumeric || Data.currentKind == DataKind::Distribution);

  // Saving what was loaded gives the same values back.
  if (loaded && Data.currentKind != DataKind::None) {
    ArchiveRecord built;
    BuildArchiveRecord(name, built);
    uint8_t encoded[kArchiveRecordSize];
    EncodeArchiveRecord(built, encoded);
    ArchiveRecord decoded;
    DecodeArchiveRecord(encoded, decoded);
    FUZZ_CHECK(decoded.name == built.name);
    for (int s = 1; s <= kArchiveSlots; ++s) FUZZ_CHECK(decoded.slots[s] == built.slots[s]);
    if (Data.currentKind != DataKind::Distribution && Data.currentSample != "0") {
      const int count = Data.currentSample == "1" ? Data.count1 : Data.count2;
      FUZZ_CHECK(LeadingValues(decoded) == count);
    }
  }

  std::string after(bytes.size(), '\0');
  FILE* f = std::fopen(kArchiveName, "rb");
  FUZZ_CHECK(f != nullptr);
  const size_t read = std::fread(after.data(), 1, after.size() + 1, f);
  std::fclose(f);
  FUZZ_CHECK(read == bytes.size() && after == bytes);
  return 0;
}
