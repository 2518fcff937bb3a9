// Support for the tests of the data menu, the entries, the editor and the
// archive: archive records built byte by byte, and a main screen on a
// headless machine that types a key script.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "test_folder.h"

namespace zetstat::testing {

using Bytes = std::vector<uint8_t>;

// A sample record ('N' or 'A') named `name` holding `values`.
Bytes SampleRecord(char kind, const std::string& name, const std::vector<std::string>& values);
// A distribution record: slot 2i - 1 the class value, slot 2i the frequency.
Bytes DistributionRecord(const std::string& name, const std::vector<std::string>& labels,
                         const std::vector<std::string>& freqs, char classKind);
// Records one after the other, as in the archive.
Bytes Records(const std::vector<Bytes>& records);
// Record n (from 0) of an archive's bytes.
Bytes RecordOf(const Bytes& archive, int n);

// Files that are short, damaged or not archives at all, each named by what
// is wrong with it: an empty file, a record cut short, lengths beyond their
// fields, an unknown kind, a numeric record of non-numbers, a sample of 100
// values, a distribution of 50 pairs, random bytes.
struct CorruptFile {
  const char* what;
  Bytes file;
};
std::vector<CorruptFile> CorruptArchiveFiles();

// The delivered files in a fresh folder, a headless machine typing `keys`,
// and the main screen's areas (message line, work area) as the main screen
// leaves them. The trace is written to a file of the folder.
class KeyedScreen {
 public:
  explicit KeyedScreen(const std::string& keys, const std::string& adapter = "vga",
                       const Bytes* archive = nullptr);
  std::string Trace();

  TestFolder folder;
  std::unique_ptr<ScreenFixture> screen;
};

// "key NAME" lines of a trace, as the program read them.
std::string KeysRead(const std::string& trace);
// How often `text` stands in `trace`.
int Occurrences(const std::string& trace, const std::string& text);

// Typing keys for values: each value, then Enter.
std::string TypeValues(const std::vector<std::string>& values);

}  // namespace zetstat::testing

namespace zetstat::testing {

// The values a strip shows in a stretch of trace: the characters drawn at
// pixel row `y`, grouped into the 7-cell places that start at `firstColumn`
// (VGA: row 4 at y 57, row 5 at 76). The cursor "_" is left out.
std::vector<std::string> StripValues(const std::string& trace, int y, int firstColumn);
// The stretch of trace that ends with the line `until` (searched from the end)
// and starts after the key read before it.
std::string BeforeKey(const std::string& trace, const std::string& until);

}  // namespace zetstat::testing
