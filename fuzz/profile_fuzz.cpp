// The start-up reader of the profile and the command file (and the opening of
// the help file): any contents, any of them missing or a folder, give the
// graphics setting of the profile's first record, the command texts of the
// records present, and the report of the last failure in the order the files
// are read.
//
// Input: one byte (bits 0-2 missing profile, command file, help file; bits 3-5
// a folder in their place), two bytes of the profile's length (low byte
// first), the profile, then the command file.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/profile.h"

using namespace zetstat;

namespace {

// Writes, removes or replaces by a folder the file, as the flags say; true when it is there.
bool Place(const char* name, std::string_view bytes, bool missing, bool folder) {
  if (folder) fuzz::MakeFolder(name);
  else if (missing) fuzz::RemoveFile(name);
  else fuzz::WriteFile(name, bytes);
  return !missing && !folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::Reader in(data, size);
  const uint8_t flags = in.byte();
  size_t profileLength = in.byte();
  profileLength |= size_t(in.byte()) << 8;
  const std::string_view profile = in.take(profileLength);
  const std::string_view commands = in.rest();

  const bool profileThere = Place(kProfileFile, profile, flags & 1, flags & 8);
  const bool commandsThere = Place(kCommandFile, commands, flags & 2, flags & 16);
  Place(kHelpFile, std::string(kHelpRecordSize * 3, 'x'), flags & 4, flags & 32);

  LoadProfile();

  // The graphics setting: the last field of the first record, or 0.
  int16_t setting = 0;
  if (profileThere && profile.size() >= size_t(kProfileRecordSize))
    setting = int16_t(uint8_t(profile[12]) | uint8_t(profile[13]) << 8);
  FUZZ_CHECK(GraphicsSetting == setting);

  // Each command text is its record's text, cut to 20; a missing record leaves it empty.
  for (int k = 0; k < kCommandCount; ++k) {
    const size_t at = size_t(k) * kCommandRecordSize;
    std::string expected;
    if (commandsThere && commands.size() >= at + kCommandRecordSize) {
      size_t length = std::min<size_t>(uint8_t(commands[at + kCommandTextOffset]), kCommandCapacity);
      expected = commands.substr(at + kCommandTextOffset + 1, length);
    }
    FUZZ_CHECK(CommandText[size_t(k)].str() == expected);
  }

  // The report that stands: the last failure of the open checks, the profile
  // reads and the command reads, in this order. A folder in a file's place
  // gives DOS's "access denied", which no check records, and the reads of a
  // file that did not open find it "not open", which no read check records.
  int16_t status = kStatusOk;
  std::string code, file;
  auto fail = [&](int16_t s, std::string c, const char* f) {
    status = s;
    code = std::move(c);
    file = f;
  };
  if ((flags & 1) && !(flags & 8)) fail(kStatusFileMissing, "001", kProfileFile);
  if ((flags & 2) && !(flags & 16)) fail(kStatusFileMissing, "001", kCommandFile);
  if ((flags & 4) && !(flags & 32)) fail(kStatusFileMissing, "001", kHelpFile);
  if (profileThere) {
    if (profile.size() < size_t(kProfileRecordSize)) fail(kStatusReadFailure, "011", kProfileFile);
    if (profile.size() < 2 * size_t(kProfileRecordSize)) fail(kStatusReadFailure, "011", kProfileFile);
  }
  if (commandsThere)
    for (int k = 0; k < kCommandCount; ++k)
      if (commands.size() < size_t(k + 1) * kCommandRecordSize)
        fail(kStatusReadFailure, CommandRecordCode(k), kCommandFile);
  FUZZ_CHECK(StatusCode == status);
  if (status != kStatusOk) {
    FUZZ_CHECK(ErrorReport.component.str() == "ZETCINIZ");
    FUZZ_CHECK(ErrorReport.code.str() == code);
    FUZZ_CHECK(ErrorReport.file.str() == file);
  }
  return 0;
}
