/*
 * Builds archive bytes and reads screen traces for the data tests. The record builders fill a
 * cleared ArchiveRecord and encode it into kArchiveRecordSize bytes; Records joins such blocks and
 * RecordOf slices them back out by number. KeyedScreen prepares one test: a fresh folder with the
 * delivered files and an optional archive, a headless screen typing a key script with its trace
 * kept in trace.txt, and the message line and work area opened on it. The other functions search
 * that trace text for its "key" and "text" lines.
 */
#include "data_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "zetstat/data/archive_record.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat::testing {

namespace {
Bytes Encoded(const ArchiveRecord& record) {
  Bytes bytes(kArchiveRecordSize);
  EncodeArchiveRecord(record, bytes.data());
  return bytes;
}
}  // namespace

// Slots not given a value keep what ClearArchiveRecord leaves. Values fill slots from 1 on, so
// {"x","y","z"} takes slots 1 to 3, and values past kArchiveSlots are dropped.
Bytes SampleRecord(char kind, const std::string& name, const std::vector<std::string>& values) {
  ArchiveRecord record;
  ClearArchiveRecord(record);
  record.kind = kind;
  record.name = name;
  for (size_t i = 0; i < values.size() && i < kArchiveSlots; ++i) record.slots[i + 1] = values[i];
  return Encoded(record);
}

// Class i takes slot 2i+1 and its frequency slot 2i+2. For example, labels {"a","b"} with freqs
// {"1"} give "a", "1", "b" and six spaces in slots 1 to 4.
Bytes DistributionRecord(const std::string& name, const std::vector<std::string>& labels,
                         const std::vector<std::string>& freqs, char classKind) {
  ArchiveRecord record;
  ClearArchiveRecord(record);
  record.kind = 'D';
  record.name = name;
  for (size_t i = 0; i < labels.size(); ++i) {
    record.slots[2 * i + 1] = labels[i];
    record.slots[2 * i + 2] = i < freqs.size() ? freqs[i] : "      ";
  }
  record.classKind = classKind;
  return Encoded(record);
}

Bytes Records(const std::vector<Bytes>& records) {
  Bytes all;
  for (const Bytes& r : records) all.insert(all.end(), r.begin(), r.end());
  return all;
}

Bytes RecordOf(const Bytes& archive, int n) {
  size_t at = size_t(n) * kArchiveRecordSize;
  // An archive too short to hold all of record n gives an empty result, never a partial record.
  if (archive.size() < at + kArchiveRecordSize) return {};
  return Bytes(archive.begin() + long(at), archive.begin() + long(at + kArchiveRecordSize));
}

KeyedScreen::KeyedScreen(const std::string& keys, const std::string& adapter, const Bytes* archive) {
  folder.copyDelivered();
  if (archive) WriteBytes(kArchiveName, *archive);
  screen = std::make_unique<ScreenFixture>(adapter, keys);
  EXPECT_TRUE(screen->machine->trace().open((folder.path() / "trace.txt").string()));
  LoadProfile();
  InitScreen();
  OpenArea(WindowSlot::MessageLine, MessageLineRect(), WorldSlot::Lines, kTextLineWorld);
  OpenArea(WindowSlot::WorkArea, WorkAreaRect(), WorldSlot::Lines, kTextLineWorld);
}

std::string KeyedScreen::Trace() {
  // Flushing first puts any lines still buffered into the file before it is read.
  screen->machine->trace().flush();
  return ReadText(folder.path() / "trace.txt");
}

std::string KeysRead(const std::string& trace) {
  std::string keys;
  size_t at = 0;
  while ((at = trace.find("key ", at)) != std::string::npos) {
    // Only "key " at the start of a line counts, and each name gets a trailing space, so "key
    // Down\nkey Enter\n" gives "Down Enter ".
    if (at == 0 || trace[at - 1] == '\n') {
      size_t end = trace.find('\n', at);
      keys += trace.substr(at + 4, end - at - 4) + " ";
    }
    at += 4;
  }
  return keys;
}

int Occurrences(const std::string& trace, const std::string& text) {
  int n = 0;
  // The search resumes after the whole match, so "aa" is counted once in "aaa".
  for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + text.size())) ++n;
  return n;
}

namespace {

// b is a copy, so each corrupt case patches its own bytes and the sample stays valid for the next
// case.
Bytes WithByte(Bytes b, size_t at, uint8_t value) {
  b[at] = value;
  return b;
}

Bytes Noise(size_t size) {
  Bytes b(size);
  uint32_t seed = 99;
  // A linear congruential step from a fixed seed, keeping the top byte of each state, gives the
  // same bytes on every run.
  for (uint8_t& x : b) x = uint8_t((seed = seed * 1664525 + 1013904223) >> 24);
  return b;
}

Bytes ManyPairs() {  // 50 pairs, but a distribution holds 25 classes
  std::vector<std::string> labels, freqs;
  for (int i = 0; i < 50; ++i) {
    labels.push_back(std::to_string(i));
    freqs.push_back("1");
  }
  return DistributionRecord("molti", labels, freqs, 'N');
}

}  // namespace

std::vector<CorruptFile> CorruptArchiveFiles() {
  Bytes sample = SampleRecord('N', "s", {"1", "2"});
  return {
      {"empty file", {}},
      {"a record cut short", Bytes(sample.begin(), sample.begin() + 700)},
      {"a name longer than its field", WithByte(sample, 1, 200)},
      {"a value longer than its field", WithByte(sample, 17, 255)},
      {"a kind no record has", WithByte(sample, 0, 'Z')},
      {"numeric values that are not numbers", SampleRecord('N', "s", {"1", "due"})},
      {"no end of the values", SampleRecord('N', "s", std::vector<std::string>(100, "7"))},
      {"a distribution of 50 pairs", ManyPairs()},
      {"random bytes", Noise(5000)},
  };
}

std::string TypeValues(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& v : values) keys += "\"" + v + "\" Enter ";
  return keys;
}

}  // namespace zetstat::testing

namespace zetstat::testing {

std::vector<std::string> StripValues(const std::string& trace, int y, int firstColumn) {
  std::vector<std::string> places;
  size_t at = 0;
  while (at < trace.size()) {
    size_t end = trace.find('\n', at);
    if (end == std::string::npos) end = trace.size();
    std::string line = trace.substr(at, end - at);
    at = end + 1;
    int x = 0, ly = 0, colour = 0;
    char quote = 0;
    if (std::sscanf(line.c_str(), "text %d %d %d %c", &x, &ly, &colour, &quote) != 4 || ly != y) continue;
    size_t open = line.find('"');
    // The text is whatever lies between the first quote and the line's last character.
    std::string text = line.substr(open + 1, line.size() - open - 2);
    if (text.size() != 1 || text == "_") continue;
    // x / 7 gives the column. Counting from firstColumn, each place spans 7 columns, so with
    // firstColumn 3 a character at x 70 is cell 7, place 1, index 0. Gaps are filled with spaces.
    int cell = x / 7 - firstColumn;
    if (cell < 0) continue;
    size_t place = size_t(cell / 7), index = size_t(cell % 7);
    if (places.size() <= place) places.resize(place + 1);
    if (places[place].size() <= index) places[place].resize(index + 1, ' ');
    places[place][index] = text[0];
  }
  return places;
}

std::string BeforeKey(const std::string& trace, const std::string& until) {
  size_t end = trace.rfind(until);
  if (end == std::string::npos) return {};
  // The start moves back to the last "key " that begins a line, so the stretch includes that key
  // line. With no such line it starts at the trace's beginning, and with no `until` it is empty.
  size_t start = trace.rfind("key ", end - 1);
  while (start != std::string::npos && start > 0 && trace[start - 1] != '\n') start = trace.rfind("key ", start - 1);
  return start == std::string::npos ? trace.substr(0, end) : trace.substr(start, end - start);
}

}  // namespace zetstat::testing
