// The commands on archives in test folders: every refusal of import leaves
// the archive's bytes as they were; list, export and check read only; check
// finds the damaged records of the corrupt archives zetstat's tests use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "data_support.h"
#include "zetstat/archive_tool/archive_tool.h"

namespace zetstat::archive_tool {
namespace {

using testing::Bytes;
using testing::DistributionRecord;
using testing::ReadBytes;
using testing::Records;
using testing::SampleRecord;
using testing::WriteBytes;

struct ToolRun {
  int code;
  std::string out, err;
};

class ArchiveTool : public ::testing::Test {
 protected:
  // Runs the tool in this process with captured streams, so environment changes made by a test
  // reach it.
  ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunArchiveTool(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Binary mode, so the CR LF line ends in a test's text reach the file as written.
  void WriteCsv(const std::string& text) { std::ofstream("in.csv", std::ios::binary) << text; }
  static Bytes TwoRecords() {
    // A numeric sample "alfa" and an alphanumeric distribution "beta".
    return Records({SampleRecord('N', "alfa", {"1", "2"}), DistributionRecord("beta", {"x", "y"}, {"3", "4"}, 'A')});
  }
  static Bytes FiveRecords() {
    std::vector<Bytes> five;
    for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('N', "r" + std::to_string(i), {std::to_string(i)}));
    return Records(five);
  }
  testing::TestFolder folder;
};

// One import the tool must refuse. `message` is looked for as a part of standard error, so it may
// be only a piece of the line.
struct ImportRefusal {
  const char* what;
  Bytes archive;
  std::string name;
  std::string csv;
  std::vector<std::string> more;  // further arguments
  std::string message;            // what the one line on standard error says
};

std::string Repeated(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

std::vector<ImportRefusal> Refusals() {
  const Bytes two = Records({SampleRecord('N', "alfa", {"1", "2"}),
                             DistributionRecord("beta", {"x", "y"}, {"3", "4"}, 'A')});
  std::vector<Bytes> fiveRecords;
  for (int i = 1; i <= 5; ++i) fiveRecords.push_back(SampleRecord('N', "r" + std::to_string(i), {"1"}));
  // Five records fill zetstat's list, so the "a sixth record" case refuses an append to it.
  const Bytes five = Records(fiveRecords);
  return {
      {"a name present", two, "alfa", "value\n5\n", {}, "a record named \"alfa\" is already record 1; --replace 1"},
      {"a name present in another record than the one replaced", two, "beta", "value\n5\n", {"--replace", "1"},
       "a record named \"beta\" is already record 2"},
      {"an empty name", two, "", "value\n5\n", {}, "the name is empty"},
      {"a name of 16 characters", two, "abcdefghijklmnop", "value\n5\n", {}, "longer than 15 characters"},
      {"a sixth record", five, "nuovo", "value\n5\n", {}, "holds 5 records and zetstat lists five"},
      {"a record to replace that is not there", two, "nuovo", "value\n5\n", {"--replace", "3"},
       "there is no record 3 to replace"},
      {"101 values", two, "tanti", "value\n" + Repeated("7\n", 101), {}, "line 102: a 101st value"},
      {"26 classes", two, "tante", "class,frequency\n" + Repeated("7,1\n", 26), {}, "line 27: a 26th class"},
      {"a value of 7 characters", two, "lungo", "value\n1\nabcdefg\n", {},
       "line 3: \"abcdefg\" is longer than the 6 characters a value holds; it is not cut"},
      {"a number with more digits than fit", two, "pi", "value\n3.14159\n", {},
       "line 2: \"3.14159\" has more digits than the 6 characters a value holds; it is not rounded here: round it "
       "yourself, for example to 3.1416"},
      {"a decimal frequency", two, "d", "class,frequency\na,2.5\n", {},
       "line 2: the frequency \"2.5\" is not a whole number of at least 0"},
      {"a negative frequency", two, "d", "class,frequency\na,1\nb,-1\n", {},
       "line 3: the frequency \"-1\" is not a whole number of at least 0"},
      {"a quote inside a field", two, "q", "value\n1\nab\"c\n", {},
       "line 3: not CSV: a quote inside a field that is not quoted"},
      {"a line of two fields in a sample", two, "q", "value\n1\n2,3\n", {},
       "line 3: 2 fields where a sample has 1 (value)"},
      {"a header of neither kind", two, "q", "valore\n1\n", {}, "line 1: the header must be \"value\""},
      {"a character the PC set lacks", two, "euro", "value\n5€\n", {},
       "line 2: the character \"€\" (U+20AC), which the PC character set lacks"},
      {"bytes that are not UTF-8", two, "latin", "value\ncaff\xE8\n", {}, "line 2: bytes that are not UTF-8 text"},
      {"an empty value", two, "vuoto", "value\n1\n\n2\n", {}, "line 3: an empty value"},
      {"a blank inside a value", two, "blank", "value\n\"a b\"\n", {}, "line 2: \"a b\" holds a blank"},
      {"no values", two, "niente", "value\n", {}, "line 2: no values"},
      {"a number that rounds to zero", two, "poco", "value\n0.0000123\n", {},
       "line 2: \"0.0000123\" has more digits than the 6 characters a value holds; it is not rounded here: round it "
       "yourself, for example to 1.2E-5"},
      {"a number exact in exponent form", two, "poco", "value\n0.00001\n", {}, "write it as 1E-5"},
      {"R's NA among numbers", two, "na", "value\n1.5\nNA\n2\n", {},
       "line 3: \"NA\" is not a number, while line 2 holds one (\"1.5\"); a sample is all numbers or all texts: "
       "remove the line, write the number with a point (1.5), or give --text"},
      {"a text before the numbers", two, "misto", "value\nalto\n3/4\n", {}, "line 2: \"alto\" is not a number"},
      {"an empty field among numbers", two, "vuoto", "value\n1\n\"\"\n", {}, "line 3: an empty value; the archive "
       "holds no empty values: remove the line"},
      {"a decimal comma in a file of commas", two, "virgola", "value\n1\n1,5\n", {},
       "line 3: 2 fields where a sample has 1 (value): \"1,5\" is a number with a decimal comma in a file of commas; "
       "write it with a point (1.5) or between quotes"},
      {"a decimal comma in a distribution's file of commas", two, "d", "class,frequency\n1,5,3\n", {},
       "line 2: 3 fields where a distribution has 2"},
      {"R's row names with the values' header misspelt", two, "r", "\"\",\"valore\"\n\"1\",1\n", {},
       "line 1: the header must be \"value\" (a sample) or \"class,frequency\" (a distribution), in any case; this "
       "file's first line is \"valore\": write one of these in its place"},
  };
}

TEST_F(ArchiveTool, EveryRefusedImportNamesItsRuleAndLeavesTheArchiveAsItWas) {
  for (const ImportRefusal& c : Refusals()) {
    SCOPED_TRACE(c.what);
    // The archive is rewritten for each case, so a refusal that changed the archive shows in that
    // case alone.
    WriteBytes("DATISTAT.ZET", c.archive);
    WriteCsv(c.csv);
    std::vector<std::string> args = {"import", c.name, "in.csv", "--archive", "DATISTAT.ZET"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    ToolRun r = Tool(args);
    // Every case exits with kExitRefused, prints nothing on standard output, and leaves the
    // archive's bytes as they were.
    EXPECT_EQ(r.code, kExitRefused);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadBytes("DATISTAT.ZET"), c.archive);
  }
}

// CSV as spreadsheets and R write it, each read as the record it means.
TEST_F(ArchiveTool, ImportReadsWhatSpreadsheetsAndRWrite) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> more;
    Bytes record;
    std::string note;  // what standard error says, or nothing
  };
  // The notice a CSV gets when its first column has an empty header.
  const std::string rowNames = "the first column has no header: taken for row names (as R writes them) and left out";
  const std::vector<Case> cases = {
      {"an Italian spreadsheet's distribution", "class;frequency\r\n1,5;3\r\n2,5;1\r\n", {},
       DistributionRecord("d", {"1.5", "2.5"}, {"3", "1"}, 'N'), ""},
      {"R's write.csv", "\"\",\"value\"\n\"1\",1.5\n\"2\",-2\n", {}, SampleRecord('N', "d", {"1.5", "-2"}), rowNames},
      {"R's write.csv without row names", "\"value\"\n1.5\n-2\n", {}, SampleRecord('N', "d", {"1.5", "-2"}), ""},
      {"R's write.csv2", "\"\";\"value\"\n\"1\";1,5\n\"2\";-2\n", {}, SampleRecord('N', "d", {"1.5", "-2"}),
       rowNames},
      {"R's write.csv of a distribution", "\"\",\"class\",\"frequency\"\n\"1\",10,2\n", {},
       DistributionRecord("d", {"10"}, {"2"}, 'N'), rowNames},
      {"a quoted decimal comma", "value\n\"1,5\"\n2\n", {}, SampleRecord('N', "d", {"1.5", "2"}), ""},
      {"a capitalised header with blanks", " Value \n3\n", {}, SampleRecord('N', "d", {"3"}), ""},
      {"a capitalised distribution header", "CLASS,Frequency\nrosso,1\n", {},
       DistributionRecord("d", {"rosso"}, {"1"}, 'A'), ""},
      {"texts asked for", "value\nNA\n1\n3/4\n", {"--text"}, SampleRecord('A', "d", {"NA", "1", "3/4"}), ""},
      {"a column of texts", "value\nrosso\nblu\n", {}, SampleRecord('A', "d", {"rosso", "blu"}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty archive, so after the import the file is exactly the one record.
    WriteBytes("DATISTAT.ZET", {});
    WriteCsv(c.csv);
    std::vector<std::string> args = {"import", "d", "in.csv", "--archive", "DATISTAT.ZET"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    ToolRun r = Tool(args);
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(ReadBytes("DATISTAT.ZET"), c.record);
    // When a note is expected, it comes as one line prefixed with the program's and the CSV's
    // names.
    EXPECT_EQ(r.err, c.note.empty() ? "" : "zetstat-archive: in.csv: " + c.note + "\n");
  }
}

// Exported for a spreadsheet set to Italian and imported again, a record is
// the one it was.
TEST_F(ArchiveTool, ExportWithSemicolonsReadsBackAsTheSameRecord) {
  // The three records: a numeric sample with negative and exponent values, a text sample whose
  // first value holds a semicolon, and a numeric distribution with the largest six-digit
  // frequency.
  const Bytes records = Records({SampleRecord('N', "num", {"1.5", "-0.25", "3", "1E-5"}),
                                 SampleRecord('A', "txt", {"a;b", "1.5x"}),
                                 DistributionRecord("dis", {"0.5", "1.5"}, {"3", "999999"}, 'N')});
  const std::map<std::string, std::string> expected = {
      // a sample's decimal commas quoted: its lines have no separator to tell
      {"num", "value\r\n\"1,5\"\r\n\"-0,25\"\r\n3\r\n1E-5\r\n"},
      {"txt", "value\r\n\"a;b\"\r\n1.5x\r\n"},
      {"dis", "class;frequency\r\n0,5;3\r\n1,5;999999\r\n"},
  };
  for (const auto& [name, csv] : expected) {
    SCOPED_TRACE(name);
    WriteBytes("DATISTAT.ZET", records);
    ToolRun exported = Tool({"export", name, "--semicolon", "--archive", "DATISTAT.ZET", "-o", "out.csv"});
    ASSERT_EQ(exported.code, kExitOk) << exported.err;
    EXPECT_EQ(testing::ReadText("out.csv"), csv);
    WriteBytes("DATISTAT.ZET", {});
    // Imported into an empty archive, the exported file must give back the same record bytes.
    ASSERT_EQ(Tool({"import", name, "out.csv", "--archive", "DATISTAT.ZET"}).code, kExitOk);
    const Bytes back = ReadBytes("DATISTAT.ZET");
    // Maps each name to its record's position in `records`.
    const int index = name == "num" ? 0 : name == "txt" ? 1 : 2;
    EXPECT_EQ(back, testing::RecordOf(records, index));
  }
}

TEST_F(ArchiveTool, ImportAppendsOneRecordOrWritesOverTheOneNamed) {
  const Bytes two = TwoRecords();
  WriteBytes("DATISTAT.ZET", two);
  WriteCsv("value\n5\n6\n");
  ToolRun r = Tool({"import", "gamma", "in.csv", "--archive", "DATISTAT.ZET"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // The new record is appended after the two already there.
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"), Records({two, SampleRecord('N', "gamma", {"5", "6"})}));
  WriteCsv("class,frequency\n1,2\n");
  // The new data replaces record 2 under its own name "beta". The distribution's class "1" makes
  // it numeric ('N').
  r = Tool({"import", "beta", "in.csv", "--archive", "DATISTAT.ZET", "--replace", "2"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"),
            Records({SampleRecord('N', "alfa", {"1", "2"}), DistributionRecord("beta", {"1"}, {"2"}, 'N'),
                     SampleRecord('N', "gamma", {"5", "6"})}));
  // Replacing record 1 under a new name "r1" is allowed: that name is not taken by any record.
  r = Tool({"import", "r1", "in.csv", "--archive", "DATISTAT.ZET", "--replace", "1"});
  ASSERT_EQ(r.code, kExitOk) << r.err;  // replacing under a new name
  EXPECT_EQ(testing::RecordOf(ReadBytes("DATISTAT.ZET"), 0), DistributionRecord("r1", {"1"}, {"2"}, 'N'));
}

TEST_F(ArchiveTool, AnAppendAfterARecordCutShortTakesItsPlaceAsZetstatDoes) {
  const Bytes one = SampleRecord('A', "a", {"x"});
  // A whole record followed by its first 300 bytes, a record cut short.
  Bytes file = Records({one, Bytes(one.begin(), one.begin() + 300)});
  WriteBytes("DATISTAT.ZET", file);
  WriteCsv("value\n1\n");
  ASSERT_EQ(Tool({"import", "b", "in.csv", "--archive", "DATISTAT.ZET"}).code, kExitOk);
  // The append is written where the cut-off record began, and its 300 bytes are gone: the file is
  // exactly two whole records.
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"), Records({one, SampleRecord('N', "b", {"1"})}));
}

TEST_F(ArchiveTool, ListAndExportReadAReadOnlyArchive) {
  WriteBytes("DATISTAT.ZET", Records({TwoRecords(), FiveRecords()}));
  // Owner read only, so any attempt to open the archive for writing fails.
  std::filesystem::permissions("DATISTAT.ZET", std::filesystem::perms::owner_read);
  ToolRun list = Tool({"list", "--archive", "DATISTAT.ZET"});
  ASSERT_EQ(list.code, kExitOk) << list.err;
  // Records 6 and 7 carry a note, since zetstat lists only the first five.
  EXPECT_EQ(list.out,
            "1  alfa             numeric sample, 2 values\n"
            "2  beta             distribution, 2 classes, alphanumeric\n"
            "3  r1               numeric sample, 1 value\n"
            "4  r2               numeric sample, 1 value\n"
            "5  r3               numeric sample, 1 value\n"
            "6  r4               numeric sample, 1 value (zetstat lists the first five only)\n"
            "7  r5               numeric sample, 1 value (zetstat lists the first five only)\n");
  ToolRun exported = Tool({"export", "beta", "--archive", "DATISTAT.ZET"});
  ASSERT_EQ(exported.code, kExitOk) << exported.err;
  // Export without -o writes to standard output, with lines ended by CR LF.
  EXPECT_EQ(exported.out, "class,frequency\r\nx,3\r\ny,4\r\n");
  ASSERT_EQ(Tool({"export", "alfa", "--archive", "DATISTAT.ZET", "-o", "alfa.csv"}).code, kExitOk);
  EXPECT_EQ(testing::ReadText("alfa.csv"), "value\r\n1\r\n2\r\n");
  ToolRun missing = Tool({"export", "gamma", "--archive", "DATISTAT.ZET"});
  EXPECT_EQ(missing.code, kExitRefused);
  EXPECT_NE(missing.err.find("no record named \"gamma\""), std::string::npos);
}

TEST_F(ArchiveTool, TheArchiveIsTheCurrentFoldersElseTheUsersOwn) {
  const std::string data = (folder.path() / "data").string();
  ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  WriteCsv("value\n1\n");
  // The current folder has no archive yet, so the import creates one under XDG_DATA_HOME/zetstat.
  ASSERT_EQ(Tool({"import", "mio", "in.csv"}).code, kExitOk);  // made in the user's data folder
  EXPECT_EQ(ReadBytes(folder.path() / "data/zetstat/DATISTAT.ZET"), SampleRecord('N', "mio", {"1"}));
  // The lower-case file is found in the current folder and then preferred over the one in the data
  // folder.
  WriteBytes("datistat.zet", TwoRecords());  // a folder's own archive, in any case, comes first
  EXPECT_EQ(DefaultArchive(), folder.path() / "datistat.zet");
  EXPECT_EQ(Tool({"export", "alfa"}).out, "value\r\n1\r\n2\r\n");
  unsetenv("XDG_DATA_HOME");
}

TEST_F(ArchiveTool, CommandLinesThatAreNotOnesAreUsageErrors) {
  const std::vector<std::vector<std::string>> lines = {
      {}, {"lista"}, {"export"}, {"import", "a"}, {"list", "x"}, {"list", "--bogus"}, {"list", "-o", "x.csv"},
      {"export", "a", "--replace", "1"}, {"import", "a", "b.csv", "--replace", "6"}, {"list", "--archive"},
      {"export", "a", "--text"}, {"import", "a", "b.csv", "--semicolon"}};
  for (const auto& line : lines) {
    ToolRun r = Tool(line);
    EXPECT_EQ(r.code, kExitUsage) << ::testing::PrintToString(line);
    // Each usage error points the user to --help on standard error.
    EXPECT_NE(r.err.find("zetstat-archive --help"), std::string::npos);
  }
  ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_EQ(help.out, HelpText());
  // Each exit code from 0 to 4 must appear in the help, with two blanks on each side.
  for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  "})
    EXPECT_NE(help.out.find(code), std::string::npos) << code;
  EXPECT_EQ(help.out.rfind("usage: zetstat-archive ", 0), 0u) << "the usage comes first, as the other programs write it";
  ToolRun version = Tool({"--version"});
  EXPECT_EQ(version.code, kExitOk);
  EXPECT_EQ(version.out, std::string("zetstat-archive ") + PROGRAMS_VERSION + "\n");
}

TEST_F(ArchiveTool, AMissingNamedArchiveIsAFileError) {
  ToolRun r = Tool({"list", "--archive", "nessuno.zet"});
  EXPECT_EQ(r.code, kExitFile);
  EXPECT_NE(r.err.find("nessuno.zet"), std::string::npos);
  // A missing archive is reported by list, and list does not create it.
  EXPECT_FALSE(std::filesystem::exists("nessuno.zet"));
}

// The damaged records of each of zetstat's corrupt archive files.
TEST_F(ArchiveTool, CheckFindsTheDamagedRecordsOfTheCorruptArchives) {
  const std::map<std::string, std::vector<int>> damaged = {
      {"empty file", {}},
      {"a record cut short", {1}},
      {"a name longer than its field", {1}},
      {"a value longer than its field", {1}},
      {"a kind no record has", {1}},
      {"numeric values that are not numbers", {1}},
      {"no end of the values", {}},  // a sample of 100 values is whole
      {"a distribution of 50 pairs", {1}},
      {"random bytes", {1, 2, 3, 4, 5, 6, 7}},
  };
  const auto files = testing::CorruptArchiveFiles();
  ASSERT_EQ(files.size(), damaged.size());
  for (const testing::CorruptFile& f : files) {
    SCOPED_TRACE(f.what);
    WriteBytes("DATISTAT.ZET", f.file);
    ToolRun r = Tool({"check", "--archive", "DATISTAT.ZET"});
    std::vector<int> found;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      int n = 0;
      // Consecutive lines about the same record count once, so three faults in record 3 give one
      // entry for it.
      if (std::sscanf(line.c_str(), "record %d:", &n) == 1 && (found.empty() || found.back() != n)) found.push_back(n);
    }
    EXPECT_EQ(found, damaged.at(f.what)) << r.out;
    // The exit code follows from the result alone: kExitOk when no record is named, else
    // kExitDamaged.
    EXPECT_EQ(r.code, found.empty() ? kExitOk : kExitDamaged);
    EXPECT_EQ(ReadBytes("DATISTAT.ZET"), f.file) << "check changes nothing";
  }
}

TEST_F(ArchiveTool, CheckNamesWhatIsWrongAndExportRefusesADamagedRecord) {
  Bytes bad = SampleRecord('N', "s", {"1", "2"});
  // Sets bytes 717-718 to 0x0A 0x0A instead of 0x0A 0x0D.
  bad[718] = 0x0A;
  // A sample's byte 719 must be a blank.
  bad[719] = 'N';
  // Slots begin at byte 17 and take 7 bytes each, so 17 + 7 * 5 = 52 is the first byte of slot 6.
  // Zeroing it spoils the empty-slot text there.
  bad[17 + 7 * 5] = 0;  // slot 6, after the data, an empty text
  // Frequency "x" is not a whole number, and the numeric classes call for 'N' where 'A' is given.
  // That makes two faults in one record.
  Bytes distribution = DistributionRecord("d", {"1", "2"}, {"3", "x"}, 'A');
  WriteBytes("DATISTAT.ZET", Records({TwoRecords(), bad, distribution}));
  ToolRun r = Tool({"check", "--archive", "DATISTAT.ZET"});
  EXPECT_EQ(r.code, kExitDamaged);
  EXPECT_EQ(r.out,
            "record 3: end bytes 717-718 0x0A 0x0A, not 0x0A 0x0D\n"
            "record 3: byte 719 'N' (0x4E), not a blank as in a sample\n"
            "record 3: slot 6 after the data is not the empty-slot text\n"
            "record 4: class 2: frequency \"x\", not a whole number of at least 0\n"
            "record 4: byte 719 'A' (0x41), not 'N' as the class values are\n"
            "DATISTAT.ZET: 2 of 4 records damaged\n");
  ToolRun exported = Tool({"export", "s", "--archive", "DATISTAT.ZET"});
  EXPECT_EQ(exported.code, kExitRefused);
  // Export refuses a record that check finds damaged, naming its number and name.
  EXPECT_NE(exported.err.find("record 3 \"s\" is damaged"), std::string::npos) << exported.err;
  EXPECT_EQ(exported.out, "");
}

}  // namespace
}  // namespace zetstat::archive_tool
