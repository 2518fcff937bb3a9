// The resource files built for delivery, in both languages: every catalogue
// identifier the program looks up, the 58 command records, the profile, the
// help topics on their lines, and the empty archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_folder.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::ReadBytes;
using testing::TestFolder;

// Each instance copies the delivered files of one language subfolder, "" or "en", into a fresh
// folder. TearDown closes the profile and help files so no handle outlives that folder.
class DeliveredFiles : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { folder.copyDelivered(GetParam()); }
  void TearDown() override {
    ProfileFile.Close();
    HelpFile.Close();
  }
  TestFolder folder;
};

TEST_P(DeliveredFiles, EveryIdentifierHasAText) {
  for (const char* id : kCatalogueIds) {
    // Both outputs are emptied first, so an empty text afterwards means the lookup wrote nothing.
    // An identifier with 'S' as its fourth character, as in ZETS020, is read from CatalogString;
    // any other is read from CatalogMessage.
    CatalogString = "";
    CatalogMessage = "";
    LookupText(id);
    ASSERT_EQ(StatusCode, 0) << id;
    const Text<255>& text = id[3] == 'S' ? CatalogString : CatalogMessage;
    EXPECT_FALSE(text.empty()) << id;
    // What the message line and the summary screen have room for.
    EXPECT_LE(text.size(), id[3] == 'S' ? 23u : 58u) << id << ": " << text.view();
  }
}

TEST_P(DeliveredFiles, CataloguesKeepTheirRecordLayouts) {
  EXPECT_EQ(ReadBytes(kStringFile).size() % kStringRecordSize, 0u);
  EXPECT_EQ(ReadBytes(kInformationFile).size() % kMessageRecordSize, 0u);
  EXPECT_EQ(ReadBytes(kErrorFile).size() % kMessageRecordSize, 0u);
  std::vector<uint8_t> strings = ReadBytes(kStringFile);
  // Record 19, counted from 0, is the twentieth, so this holds only when the string records are
  // stored one per number in identifier order.
  size_t at = 19 * kStringRecordSize;  // ZETS020
  EXPECT_EQ(std::string(strings.begin() + long(at), strings.begin() + long(at) + 7), "ZETS020")
      << "the unread bytes repeat the identifier";
}

TEST_P(DeliveredFiles, ProfileCommandsAndHelpLoadWithoutFailure) {
  LoadProfile();
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(GraphicsSetting, 0) << "the adapter is detected";
  // The profile must be exactly two records and the command file exactly 58, checked by byte size.
  EXPECT_EQ(ReadBytes(kProfileFile).size(), size_t(2 * kProfileRecordSize));
  EXPECT_EQ(ReadBytes(kCommandFile).size(), size_t(58 * kCommandRecordSize));
  for (int k : {kCmdHelpKey, kCmdEndKey, kCmdMenuKey, kCmdBarData, kCmdBarAnalysis, kCmdBackKey, kCmdKeyLineFirst})
    EXPECT_FALSE(CommandText[size_t(k)].empty()) << k;
  // The five data menu commands must each be non-empty and at most 16 characters long. The three
  // analysis commands only have the length limit.
  for (int k = 0; k < 5; ++k) {
    EXPECT_FALSE(CommandText[size_t(kCmdDataMenuFirst + k)].empty()) << k;
    EXPECT_LE(CommandText[size_t(kCmdDataMenuFirst + k)].size(), 16u) << "room before the menu marker";
  }
  for (int k = 0; k < 3; ++k) EXPECT_LE(CommandText[size_t(kCmdAnalysisFirst + k)].size(), 16u);
  EXPECT_FALSE(CommandText[kCmdNewDataFirst].empty());
  EXPECT_FALSE(CommandText[kCmdNewDataFirst + 1].empty());
}

TEST_P(DeliveredFiles, HelpTopicsStartOnTheirLines) {
  std::vector<uint8_t> help = ReadBytes(kHelpFile);
  ASSERT_EQ(help.size() % kHelpRecordSize, 0u);
  size_t lines = help.size() / kHelpRecordSize;
  EXPECT_GE(lines, size_t(kHelpMinimumLines));
  // Each help record is a length byte followed by the text, so line(i) reads r[0] bytes from r+1
  // and checks that length against kHelpCapacity.
  auto line = [&](size_t i) {
    const uint8_t* r = help.data() + i * kHelpRecordSize;
    EXPECT_LE(r[0], kHelpCapacity) << "line " << i;
    return std::string(reinterpret_cast<const char*>(r) + 1, r[0]);
  };
  // Reading every line once runs the length check on all of them, not only on the topic lines.
  for (size_t i = 0; i < lines; ++i) line(i);
  for (const HelpTopic& topic : kHelpTopics) {
    std::string first = line(size_t(topic.firstLine));
    EXPECT_FALSE(first.empty()) << topic.key;
    // A topic's first line names its screen in capitals, as a heading.
    size_t letters = 0;
    // Leading capitals, spaces and slashes are counted, and a heading must open with at least four
    // of them.
    while (letters < first.size() && (std::isupper(uint8_t(first[letters])) || first[letters] == ' ' ||
                                      first[letters] == '/'))
      ++letters;
    EXPECT_GE(letters, 4u) << topic.key << ": " << first;
  }
  EXPECT_FALSE(line(0).empty()) << "the guide starts on line 0";
}

// The guide's paragraph on where the files are names the places in the order
// `zetstat --help` prints them.
TEST_P(DeliveredFiles, HelpGivesTheFilePlacesInTheOrderOfTheCommandLineHelp) {
  std::vector<uint8_t> help = ReadBytes(kHelpFile);
  std::string text;
  // Each record is followed by a newline, so a blank help line makes "\n\n" and ends the
  // paragraph. Without one, find gives npos and substr takes the rest of the text.
  for (size_t at = 0; at + kHelpRecordSize <= help.size(); at += kHelpRecordSize)
    text += std::string(reinterpret_cast<const char*>(&help[at + 1]), help[at]) + "\n";
  size_t from = text.find("zetstat --help");
  ASSERT_NE(from, std::string::npos) << "the guide points to zetstat --help";
  std::string paragraph = text.substr(from, text.find("\n\n", from) - from);
  const std::string& places = ZetstatProgramInfo().filesHelp;
  size_t inHelp = 0, inGuide = 0;
  // Each search starts one past the previous match in its own text, so a place that appears only
  // before an earlier place fails the check.
  for (const char* place : {"--lang", "PREFIX/share/zetstat/", "$XDG_DATA_HOME/zetstat", "~/.local/share/zetstat", "ERRORE.ZET"}) {
    size_t h = places.find(place, inHelp), g = paragraph.find(place, inGuide);
    ASSERT_NE(h, std::string::npos) << place << " after the places before it in --help:\n" << places;
    ASSERT_NE(g, std::string::npos) << place << " after the places before it in the guide:\n" << paragraph;
    inHelp = h + 1;
    inGuide = g + 1;
  }
}

TEST_P(DeliveredFiles, TheArchiveIsThereAndEmpty) {
  ASSERT_TRUE(std::filesystem::exists(kArchiveFile));
  // The delivered archive must be a file of zero bytes.
  EXPECT_EQ(std::filesystem::file_size(kArchiveFile), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, DeliveredFiles, ::testing::Values("", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // An empty parameter names the instance Italian, and "en" names it
                           // English.
                           return std::string(info.param).empty() ? std::string("Italian") : std::string("English");
                         });

TEST(DeliveredFilesLanguage, TheSetsDiffer) {
  TestFolder folder;
  folder.copyDelivered();
  LookupText("ZETE020");
  std::string italian = CatalogMessage.str();
  std::filesystem::path english = std::filesystem::path(ZETSTAT_FILES_DIR) / "en";
  // The English files are copied by file name into the current folder over the Italian ones, and
  // then the same identifier is looked up again.
  for (const auto& entry : std::filesystem::directory_iterator(english))
    std::filesystem::copy_file(entry.path(), entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
  LookupText("ZETE020");
  EXPECT_NE(CatalogMessage.str(), italian);
}

}  // namespace
}  // namespace zetstat
