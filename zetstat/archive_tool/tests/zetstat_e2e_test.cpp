// With the real programs: records typed in zetstat (headless, a key script)
// export as the CSV a spreadsheet opens, and a CSV imported gives the record
// zetstat saves when the same values are typed, with the same summary
// indices.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "data_support.h"
#include "zetstat/tests/menu_keys.h"
#include "program_run.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/data/archive.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"

namespace zetstat {
namespace {

using testing::kDataMenu;
using testing::kNewDistribution;
using testing::kNewSamples;
using testing::kSave;
using testing::Named;
using testing::Bytes;
using testing::ReadBytes;
using testing::ReadText;
using testing::RunZetstat;
using testing::TypeValues;


// zetstat-archive run in the current folder; its standard output.
int RunTool(const std::string& args, std::string& out) {
  const std::string command = "XDG_DATA_HOME=\"$PWD/data\" " + std::string(ZETSTAT_ARCHIVE_PATH) + " " + args +
                              " >tool-out.txt 2>tool-err.txt";
  const int status = std::system(command.c_str());
  out = ReadText("tool-out.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Typed {
  const char* what;
  std::string keys;  // from the idle main screen to the save of the record "dati"
  std::string csv;   // what export writes of it
  const char* selection;  // the summary's selection: "1" sample 1, "0" the distribution
  std::string importOptions = "";  // what import needs to read it back
};

std::vector<Typed> TypedRecords() {
  return {
      {"a numeric sample", kNewSamples + TypeValues({"1.5", "2", "3/4", "10", "-4"}) + "Enter Enter " + kSave +
                               Named("dati") + "F3",
       "value\r\n1.5\r\n2\r\n0.8\r\n10\r\n-4\r\n", "1"},
      {"a numeric distribution",
       kNewDistribution + TypeValues({"10", "20", "30"}) + "Enter " + TypeValues({"2", "+5", "7"}) + kSave +
           Named("dati") + "F3",
       "class,frequency\r\n10,2\r\n20,5\r\n30,7\r\n", "0"},
      {"an alphanumeric sample", kNewSamples + TypeValues({"rosso", "blu", "3"}) + "Enter Enter " + kSave +
                                     Named("dati") + "F3",
       "value\r\nrosso\r\nblu\r\n3\r\n", "1", " --text"},  // a number among texts: texts asked for
  };
}

SummaryIndices IndicesOfArchived(const char* selection) {
  ClearDataSet();
  Data.currentSample = selection[0] == '0' ? "0" : "1";
  EXPECT_TRUE(FindAndLoadRecord("dati"));
  EXPECT_EQ(StatusCode, 0);
  if (selection[0] == '0') EXPECT_GT(Data.classCount, 0);
  else EXPECT_GT(Data.count1, 0);
  return ComputeIndicesOf(selection);
}

TEST(WithZetstat, ATypedRecordExportsAndTheCsvImportsAsTheSameRecord) {
  for (const Typed& t : TypedRecords()) {
    SCOPED_TRACE(t.what);
    Bytes typedRecord;
    SummaryIndices typedIndices;
    {
      testing::TestFolder folder;
      folder.copyDelivered();
      auto run = RunZetstat(t.keys);
      ASSERT_EQ(run.code, 0) << run.errors;
      typedRecord = ReadBytes("DATISTAT.ZET");
      ASSERT_EQ(typedRecord.size(), size_t(kArchiveRecordSize));
      std::string out;
      ASSERT_EQ(RunTool("export dati", out), 0) << ReadText("tool-err.txt");
      EXPECT_EQ(out, t.csv);
      ASSERT_EQ(RunTool("export dati -o dati.csv", out), 0);
      EXPECT_EQ(ReadText("dati.csv"), t.csv);
      typedIndices = IndicesOfArchived(t.selection);
    }
    testing::TestFolder folder;  // no archive here: the user's own, made by the import
    std::ofstream("dati.csv", std::ios::binary) << t.csv;
    std::string out;
    ASSERT_EQ(RunTool("import dati dati.csv" + t.importOptions, out), 0) << ReadText("tool-err.txt");
    const Bytes imported = ReadBytes("data/zetstat/DATISTAT.ZET");
    EXPECT_EQ(imported, typedRecord);
    // zetstat run here takes the user's archive and loads the record.
    std::filesystem::copy_file("data/zetstat/DATISTAT.ZET", "DATISTAT.ZET");
    const SummaryIndices indices = IndicesOfArchived(t.selection);
    EXPECT_EQ(indices.outcome, typedIndices.outcome);
    EXPECT_EQ(indices.n, typedIndices.n);
    EXPECT_EQ(indices.mean, typedIndices.mean);
    EXPECT_EQ(indices.median, typedIndices.median);
    EXPECT_EQ(indices.stdDev, typedIndices.stdDev);
    EXPECT_EQ(indices.range, typedIndices.range);
    EXPECT_EQ(indices.meanDeviation, typedIndices.meanDeviation);
  }
}

TEST(WithZetstat, AnImportedSampleLoadsInZetstat) {
  testing::TestFolder folder;
  folder.copyDelivered();
  std::ofstream("in.csv", std::ios::binary) << "value\n4\n8\n";
  std::string out;
  ASSERT_EQ(RunTool("import misure in.csv", out), 0) << ReadText("tool-err.txt");
  // Load record 1 into sample 1, then save it again under a new name: the
  // second record is the first one renamed.
  auto run = RunZetstat(kDataMenu + "Down Enter 1 Enter Enter " + kSave + Named("copia") + "F3");
  ASSERT_EQ(run.code, 0) << run.errors;
  const Bytes archive = ReadBytes("DATISTAT.ZET");
  ASSERT_EQ(archive.size(), size_t(2 * kArchiveRecordSize)) << run.trace;
  EXPECT_EQ(testing::RecordOf(archive, 1), testing::SampleRecord('N', "copia", {"4", "8"}));
  ASSERT_EQ(RunTool("list", out), 0);
  EXPECT_EQ(out, "1  misure           numeric sample, 2 values\n2  copia            numeric sample, 2 values\n");
}

}  // namespace
}  // namespace zetstat
