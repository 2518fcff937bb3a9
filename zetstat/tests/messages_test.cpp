// Messages on the message line, the help context keys, the sample chooser
// window and the data set's reset.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "test_folder.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"

namespace zetstat {
namespace {

// Each test traces into a temp file named after the test. It is opened before the profile, screen
// and message line are set up, so those steps are traced too.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.copyDelivered();
    trace = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    ASSERT_TRUE(f.machine->trace().open(trace));
    LoadProfile();
    InitScreen();
    ClearDataSet();
    OpenArea(WindowSlot::MessageLine, {0, 2 * Screen.lineHeight - 3, Screen.maxColumn, 3 * Screen.lineHeight}, WorldSlot::Lines,
             {0, 0, 240, 3});
  }
  std::string Trace() {
    // Flushing first puts buffered trace lines into the file before it is read.
    f.machine->trace().flush();
    return testing::ReadText(trace);
  }
  testing::TestFolder folder;
  ScreenFixture f;
  std::string trace;
};

TEST_F(Messages, InformationIsWhiteAndSilentErrorsAreRedWithABeep) {
  ShowMessage("ZETI030");
  ShowMessage("ZETE013");
  std::string t = Trace();
  // The first "text 10" belongs to the information message, shown first. The error's text is the
  // one preceded by the tone.
  size_t info = t.find("text 10 "), error = t.find("tone 3000 250\ntext 10 ");
  ASSERT_NE(info, std::string::npos) << t;
  ASSERT_NE(error, std::string::npos) << t;
  EXPECT_LT(info, error);
  EXPECT_NE(t.substr(info).find(" 15 \""), std::string::npos);
  EXPECT_NE(t.substr(error).find(" 12 \""), std::string::npos);
  // After the error is drawn, the drawing colour is back at 15.
  EXPECT_EQ(Screen.drawColor, 15);
}

TEST_F(Messages, TwoMessagesOverprintEachOther) {
  ShowMessage("ZETI030");
  // Lit pixels of the message line after one message. The second message, drawn over it, adds
  // pixels, so the first was not wiped first.
  int once = f.lit(0, 2 * Screen.lineHeight - 3, 639, 3 * Screen.lineHeight);
  ShowMessage("ZETI036");
  EXPECT_GT(f.lit(0, 2 * Screen.lineHeight - 3, 639, 3 * Screen.lineHeight), once);
}

TEST_F(Messages, HelpContextsNameTheirTopics) {
  // Contexts 1 through 13 have keys, padded with blanks to four characters; 0 and 14 have none.
  EXPECT_EQ(HelpTopicKey(1), "S   ");
  EXPECT_EQ(HelpTopicKey(13), "SAC ");
  EXPECT_TRUE(HelpTopicKey(0).empty());
  EXPECT_TRUE(HelpTopicKey(14).empty());
  HelpContext = 14;
  ShowContextHelp();  // opens nothing: no key is read
  EXPECT_EQ(Trace().find("key"), std::string::npos);
}

TEST_F(Messages, SampleChooserWindowRowsOnVga) {
  MenuItems items;
  PrepareSampleChoice(items);
  // With the fixture's default adapter, the chooser spans rows 193 to 234 and reaches six pixels
  // past one bar slot's width. Its saved background is kept in one part.
  EXPECT_EQ(WindowRectOf(WindowSlot::SampleChooser).row1, 193);
  EXPECT_EQ(WindowRectOf(WindowSlot::SampleChooser).row2, 234);
  EXPECT_EQ(WindowRectOf(WindowSlot::SampleChooser).col1, 2);
  EXPECT_EQ(WindowRectOf(WindowSlot::SampleChooser).col2, Screen.barSlotWidth + 6);
  EXPECT_EQ(SavedAreaParts(WindowSlot::SampleChooser), 1);
  EXPECT_FALSE(items[1].empty());
  EXPECT_FALSE(items[2].empty());
}

TEST(DataSetReset, LeavesAnEmptyDataSet) {
  // Runs without the Messages fixture: ClearDataSet is called with no profile loaded or screen set
  // up.
  ScreenFixture f;
  Data.count1 = 5;
  Data.kind1 = DataKind::Numeric;
  Data.currentSample = "1";
  Data.loadState = '2';
  Data.numeric1[3] = "12.5";
  archiveNames[2] = "prova";
  ClearDataSet();
  // Every field set beforehand goes back: sample and load state to the character '0', numeric
  // texts to one blank, class labels to six blanks and archive names to SlotEmpty.
  EXPECT_TRUE(DataSetEmpty());
  EXPECT_EQ(Data.currentSample, "0");
  EXPECT_EQ(Data.kind1, DataKind::None);
  EXPECT_EQ(Data.currentKind, DataKind::None);
  EXPECT_EQ(Data.loadState, '0');
  EXPECT_EQ(Data.numeric1[3], " ");
  EXPECT_EQ(Data.classLabel[25], "      ");
  EXPECT_EQ(archiveNames[2], SlotEmpty);
  EXPECT_EQ(archiveNames[8], SlotEmpty);
}

}  // namespace
}  // namespace zetstat
