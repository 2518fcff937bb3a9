// A CSV as a record and back: the kind decided as zetstat decides it for a
// closed sample, names, and over generated data sets export -> import ->
// export giving the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "zetstat/archive_tool/csv.h"
#include "zetstat/archive_tool/record_check.h"
#include "zetstat/archive_tool/record_csv.h"

namespace zetstat::archive_tool {
namespace {

ArchiveRecord Import(const std::string& csv, bool texts = false) {
  ArchiveRecord record;
  Refusal refusal;
  CsvImport how;
  how.text = texts;
  EXPECT_TRUE(RecordFromCsv(csv, "r", record, refusal, how)) << csv << "\nline " << refusal.line << ": " << refusal.rule;
  return record;
}

std::vector<std::string> Slots(const ArchiveRecord& record, int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(record.slots[i].str());
  return v;
}

TEST(RecordFromCsv, DecidesTheKindAsAClosedSampleIs) {
  struct Case {
    const char* csv;
    char kind;
    std::vector<std::string> stored;
    bool texts = false;  // a sample of texts asked for
  };
  const Case cases[] = {
      {"value\n1\n2.5\n-3\n", 'N', {"1", "2.5", "-3"}},
      {"value\n3/4\n1\n", 'N', {"0.8", "1"}},  // a fraction is stored as its quotient
      {"value\n 7 \n", 'N', {"7"}},            // blanks around a value are no part of it
      // Numbers and texts mixed make a sample of texts only when asked for,
      // and then every value is stored as it is written.
      {"value\nalto\n3/4\n", 'A', {"alto", "3/4"}, true},
      {"value\n3/4\nalto\n", 'A', {"3/4", "alto"}, true},
      {"value\n1\n2\n", 'A', {"1", "2"}, true},
      {"value\n\"ab,c\"\ncaffè\n", 'A', {"ab,c", "caff\x8A"}},
  };
  for (const Case& c : cases) {
    ArchiveRecord r = Import(c.csv, c.texts);
    EXPECT_EQ(r.kind, c.kind) << c.csv;
    EXPECT_EQ(Slots(r, int(c.stored.size()) + 1),
              [&] {
                auto v = c.stored;
                v.push_back(std::string(SlotEmpty));
                return v;
              }())
        << c.csv;
    EXPECT_EQ(r.classKind, ' ');
  }
}

TEST(RecordFromCsv, ADistributionStoresFrequenciesAsDigitsAndItsClassKind) {
  ArchiveRecord numeric = Import("class,frequency\r\n10,+5\r\n20,007\r\n30,0\r\n");
  EXPECT_EQ(numeric.kind, 'D');
  EXPECT_EQ(numeric.classKind, 'N');
  EXPECT_EQ(Slots(numeric, 7), (std::vector<std::string>{"10", "5", "20", "7", "30", "0", std::string(SlotEmpty)}));
  ArchiveRecord alpha = Import("class,frequency\nrosso,3\n2,1\n");
  EXPECT_EQ(alpha.classKind, 'A');
  EXPECT_EQ(Slots(alpha, 4), (std::vector<std::string>{"rosso", "3", "2", "1"}));
}

TEST(ArchiveName, TakesOneToFifteenCharactersStartingWithALetterOrDigit) {
  Text<kArchiveNameLength> name;
  std::string why;
  EXPECT_TRUE(ArchiveName("Altezze 3B", name, why));
  EXPECT_EQ(name, "Altezze 3B");
  EXPECT_TRUE(ArchiveName("9ème", name, why));
  EXPECT_EQ(name, "9\x8Ame");
  EXPECT_TRUE(ArchiveName("abcdefghijklmno", name, why));
  const std::pair<const char*, const char*> refused[] = {
      {"", "the name is empty"},
      {"abcdefghijklmnop", "longer than 15 characters"},
      {"_x", "does not start with a letter or a digit"},
      {"ème", "does not start with a letter or a digit"},
      {"a€", "the PC character set lacks"},
  };
  for (const auto& [text, rule] : refused) {
    EXPECT_FALSE(ArchiveName(text, name, why)) << text;
    EXPECT_NE(why.find(rule), std::string::npos) << text << ": " << why;
  }
}

// Generated data sets: samples numeric and alphanumeric, with fractions,
// quotes, commas and letters outside ASCII, and distributions.
class DataSetGenerator {
 public:
  explicit DataSetGenerator(uint32_t seed) : random_(seed) {}

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Number() {
    char buffer[32];
    switch (Pick(0, 3)) {
      case 0: std::snprintf(buffer, sizeof buffer, "%d", Pick(-99999, 999999)); break;
      case 1: std::snprintf(buffer, sizeof buffer, "%.*f", Pick(1, 3), Pick(-9999, 9999) / 100.0); break;
      case 2: std::snprintf(buffer, sizeof buffer, "%d/%d", Pick(1, 99), Pick(1, 99)); break;
      default: std::snprintf(buffer, sizeof buffer, "%d", Pick(0, 9)); break;
    }
    std::string s = buffer;
    return s.size() <= 6 ? s : s.substr(0, 6);
  }

  std::string Text() {
    static const char* const kPieces[] = {"a", "Z", "q", "é", "ü", "ß", "½", "£", ",", "\"", "-", ".", "3", "/", "x"};
    std::string s = Pick(0, 1) ? "k" : "é";  // a first character that is no number
    for (int i = Pick(0, 5); i > 0; --i) s += kPieces[Pick(0, int(std::size(kPieces)) - 1)];
    return s;
  }

  // The CSV of a data set, written as a spreadsheet would; `texts` for a
  // sample of texts (some of which may read as numbers).
  std::string Csv(bool& exact, bool& texts) {
    std::string csv;
    exact = true;  // the file is what export writes back
    texts = false;
    if (Pick(0, 2) == 0) {
      csv = "class,frequency\r\n";
      const bool numeric = Pick(0, 1);
      for (int i = Pick(1, 25); i > 0; --i) {
        std::string label = numeric ? Number() : Text();
        if (label.find('/') != std::string::npos && numeric) label = std::to_string(i);
        std::string freq = std::to_string(Pick(0, 999999));
        if (Pick(0, 9) == 0) {
          freq = "+" + std::to_string(Pick(0, 9999));
          exact = false;
        }
        csv += CsvField(label) + "," + CsvField(freq) + "\r\n";
      }
    } else {
      csv = "value\r\n";
      const bool numeric = Pick(0, 1);
      texts = !numeric;
      for (int i = 0, count = Pick(1, 100); i < count; ++i) {
        std::string value = numeric || Pick(0, 3) == 0 ? Number() : Text();
        if (i == 0 && !numeric) value = Text();  // an alphanumeric sample starts with a text
        if (numeric && value.find('/') != std::string::npos) exact = false;  // stored as its quotient
        csv += CsvField(value) + "\r\n";
      }
    }
    return csv;
  }

 private:
  std::mt19937 random_;
};

std::vector<uint8_t> Encoded(const ArchiveRecord& record) {
  std::vector<uint8_t> bytes(kArchiveRecordSize);
  EncodeArchiveRecord(record, bytes.data());
  return bytes;
}

std::string Exported(const std::vector<uint8_t>& bytes) {
  ArchiveRecord record;
  DecodeArchiveRecord(bytes.data(), record);
  return CsvFromRecord(record);
}

TEST(RoundTrip, ExportImportExportIsTheIdentityOverGeneratedDataSets) {
  DataSetGenerator generate(20240611);
  for (int n = 0; n < 400; ++n) {
    bool exact = false, texts = false;
    const std::string typed = generate.Csv(exact, texts);
    SCOPED_TRACE("case " + std::to_string(n) + "\n" + typed);
    ArchiveRecord first;
    Refusal refusal;
    CsvImport how;
    how.text = texts;
    ASSERT_TRUE(RecordFromCsv(typed, "dati", first, refusal, how)) << refusal.line << ": " << refusal.rule;
    const std::vector<uint8_t> bytes = Encoded(first);
    EXPECT_EQ(RecordDamage(bytes.data()), std::vector<std::string>{}) << "import writes only sound records";
    const std::string once = Exported(bytes);
    if (exact) {
      EXPECT_EQ(once, typed);
    }
    ArchiveRecord second;
    ASSERT_TRUE(RecordFromCsv(once, "dati", second, refusal, how)) << refusal.line << ": " << refusal.rule;
    EXPECT_EQ(Encoded(second), bytes);
    EXPECT_EQ(Exported(Encoded(second)), once);
  }
}

}  // namespace
}  // namespace zetstat::archive_tool
