// The data menu as a whole program, driven headless: samples and
// distributions typed, saved in DATISTAT.ZET, loaded in a later run, viewed,
// discarded; the archive's bytes checked after every save.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_support.h"
#include "menu_keys.h"
#include "program_run.h"
#include "zetstat/data/archive_record.h"
#include "platform/cp437.h"
#include "zetstat/resources/file_layouts.h"

namespace zetstat {
namespace {

using testing::kDataMenu;
using testing::kDiscard;
using testing::kLoad;
using testing::kNewDistribution;
using testing::kNewSamples;
using testing::kSave;
using testing::kView;
using testing::Named;
using testing::Bytes;
using testing::CatalogueText;
using testing::DistributionRecord;
using testing::Occurrences;
using testing::ReadBytes;
using testing::RecordOf;
using testing::Records;
using testing::RunZetstat;
using testing::SampleRecord;
using testing::TypeValues;
using testing::WriteBytes;


// Samples typed: the values of sample 1, Enter, the values of sample 2, Enter.
std::string TypeSamples(const std::vector<std::string>& one, const std::vector<std::string>& two) {
  // Builds one space-separated key script, each piece ending in a space so later pieces append
  // cleanly. The Enter after the second list closes sample 2; tests pass an empty second list to
  // leave the data set with one sample.
  return kNewSamples + TypeValues(one) + "Enter " + TypeValues(two) + "Enter ";
}


// Runs the whole program in a test folder and checks the archive file and the trace. The trace
// holds keys, tones and drawn texts.
class DataMenuProgram : public ::testing::Test {
 protected:
  // The delivered files are copied in before each test, so the help file can be read. Tests may
  // then overwrite, remove or replace the archive.
  void SetUp() override { folder.copyDelivered(); }
  // Reads the archive bytes as they are on disk. Tests compare them with records built by
  // SampleRecord and DistributionRecord, so any stray byte fails.
  Bytes Archive() const { return ReadBytes(kArchiveName); }
  // The position of a message in the trace, or npos.
  static size_t Shown(const testing::ProgramRun& r, const char* id, size_t from = 0) {
    // Wrapping the text in quotes matches a whole drawn string, not part of a longer one. Chaining
    // `from` through earlier hits lets a test require messages in a given order.
    return r.trace.find("\"" + CatalogueText(id) + "\"", from);
  }
  testing::TestFolder folder;
};

// An analysis groups a sample into classes; the sample stays one sample, so
// the data menu offers the archive for the second one and no new data.
TEST_F(DataMenuProgram, AnAnalysedSampleLeavesTheSecondSampleToTheArchive) {
  // Puts a record in the archive so the later load has something to take into the second slot.
  auto saved = RunZetstat(TypeSamples({"4", "5"}, {}) + kSave + Named("due") + "F3");
  ASSERT_EQ(saved.code, 0) << saved.errors;
  // Both analysis key paths must end the same way.
  for (const std::string analysis : {"Enter Enter", "Down Enter Enter"}) {
    // Sample 1 is typed and analysed, record 1 is loaded, and new samples are asked for last,
    // where the data set should then hold two samples.
    auto r = RunZetstat(TypeSamples({"1", "2", "3"}, {}) + "F10 Right Enter " + analysis + " " + kLoad + "1 Enter " +
                        kNewSamples);
    // Marks where the load dialogue was drawn; no ZETE019 refusal may come before it.
    const size_t dialogue = r.trace.find("\"" + CatalogueText("ZETS056") + "\"");
    ASSERT_NE(dialogue, std::string::npos) << analysis << "\n" << r.trace;
    EXPECT_EQ(r.trace.substr(0, dialogue).find(CatalogueText("ZETE019")), std::string::npos) << analysis;
    // Loaded into slot 2, the data set holds two samples: no new data now.
    EXPECT_NE(Shown(r, "ZETE019", dialogue), std::string::npos) << analysis;
  }
}

TEST_F(DataMenuProgram, SamplesSavedLoadBackInANewRunIntoTheChosenSlotAndThenTheOther) {
  // Saves sample 1 as "uno" and sample 2 as "due"; "Down" picks the second sample in the chooser.
  auto first = RunZetstat(TypeSamples({"1.5", "2", "3/4"}, {"x1", "y"}) + kSave + "Enter " + Named("uno") + kSave +
                          "Down Enter " + Named("due") + "F3");
  ASSERT_EQ(first.code, 0) << first.trace;
  // "3/4" is 0.75 and is stored as "0.8". Sample 2 holds "x1", so its record is marked 'A' rather
  // than 'N'.
  EXPECT_EQ(Archive(), Records({SampleRecord('N', "uno", {"1.5", "2", "0.8"}), SampleRecord('A', "due", {"x1", "y"})}));
  // One confirmation for each of the two saves.
  EXPECT_EQ(Occurrences(first.trace, CatalogueText("ZETI032")), 2);

  // A new run: record 2 into an empty data set asks for the slot (2 is
  // chosen); record 1 then goes into the other slot without asking.
  auto second = RunZetstat(kLoad + "2 Enter Down Enter " + kLoad + "1 Enter " + kSave + "Enter " + Named("tre") + kSave +
                           "Down Enter " + Named("quattro") + "F3");
  ASSERT_EQ(second.code, 0) << second.trace;
  // Taken from the typed record number up to the next F10. A drawn "<-" there shows the slot
  // chooser.
  std::string afterFirstLoad = second.traceFrom("key 2\n");
  EXPECT_NE(afterFirstLoad.substr(0, afterFirstLoad.find("key F10")).find("\"<-\""), std::string::npos)
      << "the slot chooser";
  std::string afterSecondLoad = second.traceFrom("key 1\n");
  EXPECT_EQ(afterSecondLoad.substr(0, afterSecondLoad.find("key F10")).find("\"<-\""), std::string::npos)
      << "no slot chooser";
  Bytes archive = Archive();
  // Two records from the first run and two from this one. RecordOf counts from 0, so the new ones
  // are at 2 and 3.
  ASSERT_EQ(archive.size(), 4u * kArchiveRecordSize);
  EXPECT_EQ(RecordOf(archive, 2), SampleRecord('N', "tre", {"1.5", "2", "0.8"}));
  EXPECT_EQ(RecordOf(archive, 3), SampleRecord('A', "quattro", {"x1", "y"}));
}

TEST_F(DataMenuProgram, DistributionRefusesADecimalFrequencyAndStoresPlusFiveAsFive) {
  // "2.5" is refused, then "+5", "7" and "0" fill the three classes, giving the expected 5, 7 and
  // 0.
  auto r = RunZetstat(kNewDistribution + TypeValues({"10", "20", "30"}) + "Enter " + TypeValues({"2.5", "+5", "7", "0"}) +
                      kSave + Named("distr") + "F3");
  ASSERT_EQ(r.code, 0) << r.trace;
  size_t refused = Shown(r, "ZETE036");
  ASSERT_NE(refused, std::string::npos) << r.trace;
  // Searching backwards from the refusal requires a tone at or before it.
  EXPECT_NE(r.trace.rfind("tone 3000 250", refused), std::string::npos);
  EXPECT_EQ(Archive(), DistributionRecord("distr", {"10", "20", "30"}, {"5", "7", "0"}, 'N'));
}

TEST_F(DataMenuProgram, FiveRecordsAndANewNameReplaceTheChosenRecordInPlace) {
  // Five records fill the archive, so a new name leads to the replacement prompt.
  std::vector<Bytes> five;
  for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('N', "r" + std::to_string(i), {std::to_string(i)}));
  WriteBytes(kArchiveName, Records(five));
  // After the name, "6" and "x" are refused and "3" is accepted.
  auto r = RunZetstat(TypeSamples({"7", "8"}, {}) + kSave + Named("nuovo") + "6 Enter x Enter 3 Enter F3");
  ASSERT_EQ(r.code, 0) << r.trace;
  // Each search starts at the previous hit, so the four messages must appear in this order.
  size_t full = Shown(r, "ZETE083"), outside = Shown(r, "ZETE018", full), notNumber = Shown(r, "ZETE014", outside),
         saved = Shown(r, "ZETI032", notNumber);
  EXPECT_NE(full, std::string::npos);
  EXPECT_NE(outside, std::string::npos);
  EXPECT_NE(notNumber, std::string::npos);
  EXPECT_NE(saved, std::string::npos) << r.trace;
  // Record number 3 as typed is index 2.
  five[2] = SampleRecord('N', "nuovo", {"7", "8"});
  EXPECT_EQ(Archive(), Records(five));
}

TEST_F(DataMenuProgram, ANameAlreadyPresentIsRefusedAndNothingIsWritten) {
  std::vector<Bytes> five;
  for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('A', "r" + std::to_string(i), {"a"}));
  WriteBytes(kArchiveName, Records(five));
  // No F3 here, so the exit code is not checked; only the archive bytes are.
  auto r = RunZetstat(TypeSamples({"7"}, {}) + kSave + Named("r4") + "Esc Esc Esc");
  size_t present = Shown(r, "ZETI006");
  EXPECT_NE(present, std::string::npos) << r.trace;
  // With a name already present, the replacement prompt is never offered even though the archive
  // is full.
  EXPECT_EQ(Shown(r, "ZETE083"), std::string::npos) << "a known name is not a new one";
  EXPECT_EQ(Archive(), Records(five));
}

TEST_F(DataMenuProgram, NamesThatDifferOnlyInCaseAreTwoRecords) {
  WriteBytes(kArchiveName, SampleRecord('N', "Alfa", {"1"}));
  auto r = RunZetstat(TypeSamples({"2"}, {}) + kSave + Named("alfa") + "F3");
  ASSERT_EQ(r.code, 0) << r.trace;
  // Name matching is case-sensitive, so "alfa" is appended after "Alfa".
  EXPECT_EQ(Archive(), Records({SampleRecord('N', "Alfa", {"1"}), SampleRecord('N', "alfa", {"2"})}));
}

TEST_F(DataMenuProgram, AHundredValuesFillEverySlotAndLoadBackAsAHundred) {
  std::vector<std::string> hundred;
  // The values are 3, 6, … up to 300.
  for (int i = 1; i <= 100; ++i) hundred.push_back(std::to_string(i * 3));
  // The 100th value closes sample 1 by itself; Enter closes sample 2.
  auto typed = RunZetstat(kNewSamples + TypeValues(hundred) + "Enter " + kSave + Named("cento") + "F3");
  ASSERT_EQ(typed.code, 0) << typed.trace;
  // Shown when the hundredth value closes sample 1 without an Enter.
  EXPECT_NE(Shown(typed, "ZETI007"), std::string::npos);
  Bytes expected = SampleRecord('N', "cento", hundred);
  EXPECT_EQ(Archive(), expected);
  // The first byte of slot 100 is 3, matching the three characters of "300".
  EXPECT_EQ(expected[kArchiveSlotsOffset + 99 * kArchiveSlotSize], 3) << "slot 100 holds \"300\"";

  // Record 1 loads back all hundred values, which are saved again as the second record.
  auto loaded = RunZetstat(kLoad + "1 Enter Enter " + kSave + Named("cento2") + "F3");
  ASSERT_EQ(loaded.code, 0) << loaded.trace;
  EXPECT_EQ(RecordOf(Archive(), 1), SampleRecord('N', "cento2", hundred));
}

TEST_F(DataMenuProgram, AfterDiscardViewSaveAndDiscardAreRefused) {
  // The Down counts move to view, save and discard in turn after the discard was confirmed.
  auto r = RunZetstat(TypeSamples({"5"}, {"6"}) + kDiscard + "Enter " + kView + "Down Down Down Enter " +
                      "Down Down Down Down Enter Esc Esc");
  size_t asked = Shown(r, "ZETI011");
  // Each refusal is searched for after the previous one, so view, save and discard are refused in
  // that order.
  size_t view = Shown(r, "ZETE063", asked), save = Shown(r, "ZETE082", view), discard = Shown(r, "ZETE064", save);
  EXPECT_NE(asked, std::string::npos);
  EXPECT_NE(view, std::string::npos);
  EXPECT_NE(save, std::string::npos);
  EXPECT_NE(discard, std::string::npos) << r.trace;
}

TEST_F(DataMenuProgram, RefusalsOfNewDataAndLoadFollowTheDataSet) {
  // With one sample, Enter on the data menu asks for new data.
  auto r = RunZetstat(TypeSamples({"5"}, {}) + kDataMenu + "Enter Esc Esc");
  // One sample: new data is refused with ZETE081 and the menu offered again.
  size_t one = Shown(r, "ZETE081");
  EXPECT_NE(one, std::string::npos) << r.trace;
  auto both = RunZetstat(TypeSamples({"5"}, {"6"}) + kDataMenu + "Enter Down Enter Esc Esc");
  size_t newData = Shown(both, "ZETE019");
  EXPECT_NE(newData, std::string::npos);
  // Searching from just past the first refusal finds a second ZETE019, for the load.
  EXPECT_NE(Shown(both, "ZETE019", newData + 1), std::string::npos) << "load refused too";
}

// Esc at every level gives the data set back unchanged: afterwards both
// samples save as they were typed.
TEST_F(DataMenuProgram, EscAtEveryLevelLeavesTheDataSetUnchanged) {
  // Each line below leaves a dialogue by Esc. The final two saves show that sample 1 and sample 2
  // still hold exactly what was typed.
  std::string keys = TypeSamples({"1", "2", "3"}, {"4", "5"});
  keys += "F10 Esc ";                                       // the bar
  keys += kDataMenu + "Esc Esc ";                           // the data menu
  keys += kView + "Esc Esc Esc ";                           // the sample chooser
  // The 9 and x typed in the editor must be dropped by Esc.
  keys += kView + "Enter 9 Enter Enter x Esc Esc Esc Esc Esc ";  // changes in the editor, then Esc
  keys += kView + "Down Enter Right Backspace Enter Esc Esc Esc Esc ";
  keys += kSave + "Esc Esc Esc ";                           // the sample chooser of the save
  keys += kSave + "Enter Esc Esc Esc Esc ";                 // the name step
  keys += kSave + "Enter \"ab\" Esc Esc Esc Esc Esc ";      // the name field
  keys += kDiscard + "Esc Esc Esc ";                        // the discard prompt
  keys += kDataMenu + "Enter Enter Esc Esc ";               // new data: refused, both samples
  keys += kLoad + "Esc Esc ";                               // load: refused, both samples
  keys += kSave + "Enter " + Named("uno") + kSave + "Down Enter " + Named("due") + "F3";
  auto r = RunZetstat(keys);
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_EQ(Archive(), Records({SampleRecord('N', "uno", {"1", "2", "3"}), SampleRecord('N', "due", {"4", "5"})}));
}

TEST_F(DataMenuProgram, EscInTheEntriesStoresNothing) {
  // The Esc keys leave the entry after some values were typed. The view is then refused as it is
  // after a discard, so nothing was kept.
  auto samples = RunZetstat(kNewSamples + TypeValues({"4", "5"}) + "Enter " + TypeValues({"6"}) + "Esc Esc Esc Esc " + kView +
                            "Esc Esc");
  EXPECT_NE(Shown(samples, "ZETE063"), std::string::npos) << samples.trace;
  auto distribution = RunZetstat(kNewDistribution + TypeValues({"1", "2"}) + "Enter " + TypeValues({"3"}) +
                                 "Esc Esc Esc Esc " + kView + "Esc Esc");
  EXPECT_NE(Shown(distribution, "ZETE063"), std::string::npos)
      << "Esc among the frequencies throws the classes away too\n" << distribution.trace;
}

TEST_F(DataMenuProgram, EscInTheLoadDialogueAndItsSlotChooserLoadsNothing) {
  WriteBytes(kArchiveName, SampleRecord('N', "uno", {"1"}));
  // The first Esc leaves the load dialogue; the later Esc keys leave its slot chooser after record
  // 1 was chosen.
  auto r = RunZetstat(kLoad + "Esc " + "Down Enter 1 Enter Esc Esc Esc Esc " + kView + "Esc Esc");
  EXPECT_NE(Shown(r, "ZETE063"), std::string::npos) << r.trace;
}

TEST_F(DataMenuProgram, ADistributionRecordIsRefusedAfterASampleCameFromTheArchive) {
  WriteBytes(kArchiveName, Records({SampleRecord('N', "campione", {"1", "2"}),
                                    DistributionRecord("distr", {"a", "b"}, {"1", "2"}, 'A')}));
  // The sample from record 1 is loaded, then record 2, a distribution, is asked for and refused.
  auto r = RunZetstat(kLoad + "1 Enter Enter " + kLoad + "2 Enter Esc Esc Esc " + kSave + Named("copia") + "F3");
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_NE(Shown(r, "ZETE043"), std::string::npos) << r.trace;
  // The copy is the third record and still holds only the sample.
  EXPECT_EQ(RecordOf(Archive(), 2), SampleRecord('N', "copia", {"1", "2"}));
}

TEST_F(DataMenuProgram, ALoadedDistributionKeepsItsClassKind) {
  Bytes distribution = DistributionRecord("distr", {"a1", "b2", "c3"}, {"4", "0", "6"}, 'A');
  WriteBytes(kArchiveName, distribution);
  auto r = RunZetstat(kLoad + "1 Enter " + kSave + Named("copia") + "F3");
  ASSERT_EQ(r.code, 0) << r.trace;
  Bytes archive = Archive();
  // The class kind 'A' and the zero frequency survive a load and a save.
  EXPECT_EQ(RecordOf(archive, 1), DistributionRecord("copia", {"a1", "b2", "c3"}, {"4", "0", "6"}, 'A'));
}

// Without an archive in the current folder the user's own is used, made
// empty on first use; the save writes into it.
TEST_F(DataMenuProgram, WithoutAnArchiveHereTheUsersOwnListsNothingAndTakesTheSave) {
  // With no archive here, the first load lists nothing and refuses record 1 with ZETE018.
  std::filesystem::remove(kArchiveName);
  // The script ends on a load with no F3, and this run is expected to end with code 3.
  auto r = RunZetstat(kLoad + "1 Enter Esc Esc Esc " + TypeSamples({"5", "6"}, {}) + kSave + Named("nome") + kLoad);
  EXPECT_NE(Shown(r, "ZETE018"), std::string::npos) << r.trace;
  EXPECT_EQ(r.code, 3) << r.trace;
  EXPECT_FALSE(std::filesystem::exists(kArchiveName)) << "no archive made in the current folder";
  // The save lands in the user's archive under the test folder.
  EXPECT_EQ(ReadBytes("data/zetstat/DATISTAT.ZET"), SampleRecord('N', "nome", {"5", "6"}));
  // The new archive lists the record at once (a typed name is drawn a
  // character at a time; the list draws it whole).
  EXPECT_NE(r.trace.find(" nome\"\n"), std::string::npos) << r.trace;
}

TEST_F(DataMenuProgram, AnArchiveThatCannotBeOpenedEndsTheSaveOnTheErrorScreen) {
  std::filesystem::remove(kArchiveName);
  // A directory with the archive's name makes the open fail.
  std::filesystem::create_directory(kArchiveName);
  auto r = RunZetstat(TypeSamples({"5"}, {}) + kSave + Named("nome") + "F3");
  EXPECT_EQ(r.code, 5) << r.trace;
  // The log is compared byte for byte, including the CRLF line ends.
  EXPECT_EQ(testing::ReadText(kErrorLogFile),
            "ZETSSSCR\r\n091\r\nAFI\r\nDATISTAT.ZET\r\ncodice di ritorno = 1\r\n");
}

TEST_F(DataMenuProgram, ForeignBytesInTheArchiveNeverStopTheProgram) {
  // Three whole records plus a partial one of 500 bytes.
  Bytes noise(3 * kArchiveRecordSize + 500);
  uint32_t seed = 12345;
  for (uint8_t& b : noise) {
    // A linear congruential step that wraps modulo 2^32 in uint32_t. Bits 16 to 23 become each
    // byte, so the noise is the same on every run.
    seed = seed * 1103515245 + 12345;
    b = uint8_t(seed >> 16);
  }
  WriteBytes(kArchiveName, noise);
  std::string keys;
  // Record numbers 1 to 5 include ones past the whole records; every load must end without
  // stopping the program.
  for (int n = 1; n <= 5; ++n) keys += kLoad + std::to_string(n) + " Enter Enter Esc Esc Esc Esc ";
  auto r = RunZetstat(keys + "F3");
  EXPECT_EQ(r.code, 0) << r.trace;
  EXPECT_EQ(Archive(), noise) << "loading changes no byte";
}

// Line `n` of the delivered help file, as the trace writes it.
std::string HelpLine(int n) {
  Bytes bytes = ReadBytes(kHelpFile);
  // Help lines are fixed-size records. The first byte of each holds the text length, and CP437 is
  // converted to UTF-8 because the trace holds UTF-8.
  size_t at = size_t(n) * kHelpRecordSize;
  return platform::cp437ToUtf8(std::string(reinterpret_cast<const char*>(&bytes[at + 1]), bytes[at]));
}

struct HelpCase {
  const char* screen;
  std::string keys;  // up to the screen, F1 and F3 are added
  int topicLine;
  std::string rest;  // keys that end the screen afterwards
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.screen; }

// Adds parameters to the fixture, so each screen gets a fresh folder and archive.
class HelpOnEachScreen : public DataMenuProgram, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpOnEachScreen, OpensTheScreensTopicAndTheScreenGoesOn) {
  // One record, so each screen can load it, and "dopo" is saved as the second record.
  WriteBytes(kArchiveName, SampleRecord('N', "uno", {"1", "2"}));
  const HelpCase& c = GetParam();
  auto r = RunZetstat(c.keys + "F1 F3 " + c.rest + kSave + Named("dopo") + "F3");
  // The topic line must be drawn after F1.
  EXPECT_NE(r.traceFrom("key F1").find("\"" + HelpLine(c.topicLine) + "\""), std::string::npos) << r.trace;
  ASSERT_EQ(r.code, 0) << r.trace;
  Bytes archive = Archive();
  ASSERT_EQ(archive.size(), 2u * kArchiveRecordSize) << "the data set was saved after the help";
  // Byte 2 of the second record is 'd', as in "dopo".
  EXPECT_EQ(archive[kArchiveRecordSize + 2], 'd');
}

INSTANTIATE_TEST_SUITE_P(
    , HelpOnEachScreen,
    ::testing::Values(HelpCase{"samples", kNewSamples + "\"7\" Enter ", 345, "Enter Enter "},
                      HelpCase{"distribution", kNewDistribution + "\"7\" Enter ", 348, "Enter \"1\" Enter "},
                      HelpCase{"load", kLoad, 352, "1 Enter Enter "},
                      HelpCase{"view", kLoad + "1 Enter Enter " + kView + "Enter ", 354, "Enter Enter Enter "},
                      HelpCase{"save", kLoad + "1 Enter Enter " + kSave, 356, "Esc Esc Esc "},
                      HelpCase{"discard", kLoad + "1 Enter Enter " + kDiscard, 358, "Esc Esc Esc "}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.screen); });

TEST_F(DataMenuProgram, EscKeepsTheBarOnTheDataEntryAndF3RedrawsTheMainScreen) {
  auto esc = RunZetstat(kDataMenu + "Esc F10");
  // Esc left the bar on data entry, so F10 is answered at once with a tone and ZETE020.
  std::string next = esc.traceFrom("key F10\ntone");  // F10 is no key of the bar: refused there
  EXPECT_NE(next.find(CatalogueText("ZETE020")), std::string::npos) << esc.trace;
  auto f3 = RunZetstat(kDataMenu + "F3 Enter");
  std::string after = f3.traceFrom("key F3");
  // After F3 the main screen title is drawn again.
  EXPECT_NE(after.find(CatalogueText("ZETS020")), std::string::npos) << "title drawn again\n" << after;
  // Enter on the redrawn screen leads to the ZETI030 message.
  EXPECT_NE(f3.traceFrom("key Enter").find(CatalogueText("ZETI030")), std::string::npos) << "idle again";
}

}  // namespace
}  // namespace zetstat
