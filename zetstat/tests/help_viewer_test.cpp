// The help viewer's paging, key bars and beeps, read from the trace of a
// headless machine with the delivered files in the current folder.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "screen_fixture.h"
#include "test_folder.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/help_viewer.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/fixed_texts.h"

namespace zetstat {
namespace {

constexpr const char* kMiddleBar = "\"                    F3 = Esci      PgUp       PgDn\"";
constexpr const char* kFirstBar = "\"                    F3 = Esci                 PgDn\"";
constexpr const char* kLastBar = "\"                    F3 = Esci      PgUp           \"";

std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + " ";
  return s;
}

// Runs the viewer on `topic` with `keys` and returns the trace.
std::string ViewHelp(const char* topic, const std::string& keys, const char* adapter = "vga",
                     bool withHelpFile = true) {
  testing::TestFolder folder;
  folder.copyDelivered();
  if (!withHelpFile) std::filesystem::remove(kHelpFile);
  std::string trace = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  {
    ScreenFixture f(adapter, keys);
    EXPECT_TRUE(f.machine->trace().open(trace));
    LoadProfile();
    InitScreen();
    ClearDataSet();
    ShowHelp(topic);
    f.machine->trace().flush();
  }
  return testing::ReadText(trace);
}


TEST(HelpViewer, PageUpFromSevenGoesToTheFirstPageThenOnlyBeeps) {
  // 287 is 35 pages of 8 and 7 lines: 35 PgUps reach 7, the 36th goes to 0.
  std::string trace = ViewHelp("S   ", Repeat("PgUp", 36) + "PgUp F3");
  EXPECT_NE(trace.find(kFirstBar), std::string::npos);
  EXPECT_EQ(trace.find(kFirstBar), trace.rfind(kFirstBar)) << "the first page is shown once";
  std::string afterLast = trace.substr(trace.rfind(kFirstBar));
  EXPECT_NE(afterLast.find("key PgUp\ntone 4000 250\nkey F3"), std::string::npos) << afterLast;
}

TEST(HelpViewer, PageDownReachesTheLastPageThenOnlyBeeps) {
  // From "SDD " (340): nine PgDns reach 412, the tenth 420 with the last-page bar.
  std::string trace = ViewHelp("SDD ", Repeat("PgDn", 10) + "PgDn F3");
  std::string lastShown = trace.substr(trace.rfind("key PgDn\ntext"));
  EXPECT_EQ(trace.find(kLastBar), trace.rfind(kLastBar)) << "the last page is shown once";
  EXPECT_NE(trace.substr(trace.find(kLastBar)).find("key PgDn\ntone 4000 250\nkey F3"), std::string::npos);
  std::vector<uint8_t> help = testing::ReadBytes(std::string(ZETSTAT_FILES_DIR) + "/" + kHelpFile);
  auto line = [&](int n) {
    return platform::cp437ToUtf8(std::string(reinterpret_cast<char*>(&help[size_t(n) * kHelpRecordSize + 1]),
                                             help[size_t(n) * kHelpRecordSize]));
  };
  EXPECT_NE(lastShown.find("\"" + line(420) + "\""), std::string::npos) << lastShown;
  EXPECT_NE(lastShown.find("\"" + line(427) + "\""), std::string::npos) << lastShown;
}

TEST(HelpViewer, OtherKeysBeep) {
  std::string trace = ViewHelp("SA  ", "Enter x F1 F3");
  EXPECT_NE(trace.find("key Enter\ntone 4000 250\nkey x\ntone 4000 250\nkey F1\ntone 4000 250\nkey F3"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(kMiddleBar), std::string::npos);
}

TEST(HelpViewer, AShortTopicIsPaddedWithBlanks) {
  // "SAI " starts away from the file's first page, which an unknown key would open.
  std::string padded = ViewHelp("SAI ", "F3");
  ASSERT_NE(padded, ViewHelp("XXXX", "F3"));
  EXPECT_EQ(ViewHelp("SAI", "F3"), padded);
}

TEST(HelpViewer, HerculesWindowSpansColumns19To69) {
  std::string trace = ViewHelp("S   ", "F3", "hercules");
  // Line 1 is drawn 7 world units into the window: 19 * 8 + 7 * ((69 - 19) * 8 + 7) / 144.
  EXPECT_NE(trace.find("text 171 "), std::string::npos) << trace;
  EXPECT_EQ(WindowRectOf(WindowSlot::KeyLine).col1, 0) << "the key line's window is back in its place";
  EXPECT_EQ(WindowRectOf(WindowSlot::KeyLine).col2, 89);
}

TEST(HelpViewer, AMissingHelpFileShowsEmptyPagesAndRecordsAReadFailure) {
  std::string trace = ViewHelp("S   ", "PgDn F3", "vga", false);
  EXPECT_NE(trace.find(kMiddleBar), std::string::npos) << trace;
  EXPECT_EQ(StatusCode, kStatusReadFailure);
  EXPECT_EQ(ErrorReport.component, "ZETCAIUT");
  EXPECT_EQ(ErrorReport.code, "103");
}

// The pages the help window shows, as the graphics library draws them: each
// clearing of a window starts a page, and a page holds the texts drawn after
// it, the key bar last. A text whose letters would run past the right or left
// edge of its window is noted.
class HelpPages : public platform::graph::DrawObserver {
 public:
  struct Page {
    std::vector<std::string> texts;
    std::vector<std::string> outside;
  };
  HelpPages() { Gfx().setObserver(this); }
  ~HelpPages() override { Gfx().setObserver(nullptr); }
  HelpPages(const HelpPages&) = delete;
  HelpPages& operator=(const HelpPages&) = delete;

  void before(const platform::graph::DrawOp& op) override {
    using Kind = platform::graph::DrawOp::Kind;
    if (op.kind == Kind::Clear) drawn_.emplace_back();
    if (op.kind != Kind::Text || drawn_.empty()) return;
    std::string text = platform::cp437ToUtf8(op.text);
    const WindowRect& w = Screen.window[Screen.currentWindowSlot];
    // The frame is the window's outermost pixels: letters stay inside it.
    if (op.x <= w.col1 * 8 || op.x + Gfx().textWidth(op.text) - 1 >= w.col2 * 8 + 7)
      drawn_.back().outside.push_back(text);
    drawn_.back().texts.push_back(text);
  }
  void after(const platform::graph::DrawOp&, const platform::graph::PixelRect&) override {}
  void imageTaken(int, int, int, int) override {}

  // The pages shown: the clearings followed by at least the key bar.
  std::vector<Page> pages() const {
    std::vector<Page> shown;
    for (const Page& page : drawn_)
      if (!page.texts.empty()) shown.push_back(page);
    return shown;
  }

 private:
  std::vector<Page> drawn_;
};

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Line `n` of the help file in the current folder, as drawn.
std::string HelpFileLine(int n) {
  std::vector<uint8_t> help = testing::ReadBytes(kHelpFile);
  size_t at = size_t(n) * kHelpRecordSize;
  if (at >= help.size()) return "";
  return platform::cp437ToUtf8(std::string(reinterpret_cast<const char*>(&help[at + 1]), help[at]));
}

using PagingCase = std::tuple<const char*, const char*, size_t>;  // language, adapter, topic

class HelpPaging : public ::testing::TestWithParam<PagingCase> {
 protected:
  void TearDown() override {
    SetTextLanguage(TextLanguage::Italian);
    HelpFile.Close();
    ProfileFile.Close();
  }
};

// From its topic a user pages down to the end of the file and back up to its
// first page: every page on the way shows some help, inside the window.
TEST_P(HelpPaging, EveryPageFromTheTopicShowsTextInsideTheWindow) {
  const auto& [language, adapter, topicIndex] = GetParam();
  const HelpTopic& topic = kHelpTopics[topicIndex];
  testing::TestFolder folder;
  folder.copyDelivered(language);
  SetTextLanguage(std::string(language) == "en" ? TextLanguage::English : TextLanguage::Italian);
  // More PgDn and PgUp than the file has pages: the extra ones only beep.
  ScreenFixture f(adapter, Repeat("PgDn", 60) + Repeat("PgUp", 60) + "F3");
  LoadProfile();
  InitScreen();
  ClearDataSet();
  std::vector<HelpPages::Page> pages;
  {
    HelpPages watch;
    ShowHelp(topic.key);
    pages = watch.pages();
  }
  ASSERT_GE(pages.size(), 3u);
  ASSERT_EQ(pages.front().texts.size(), 9u) << "eight lines and the key bar";
  EXPECT_EQ(pages.front().texts.front(), HelpFileLine(topic.firstLine)) << "the topic opens on its own line";
  bool reachedTheEnd = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    const HelpPages::Page& page = pages[p];
    ASSERT_EQ(page.texts.size(), 9u) << "page " << p;
    const std::string& bar = page.texts.back();
    reachedTheEnd = reachedTheEnd || bar == HelpBarLastPage();
    bool someText = false;
    for (size_t i = 0; i + 1 < page.texts.size(); ++i) someText = someText || !Blank(page.texts[i]);
    EXPECT_TRUE(someText) << "page " << p << " from topic \"" << topic.key << "\" is empty";
    for (const std::string& text : page.outside) ADD_FAILURE() << "page " << p << ": \"" << text << "\" leaves the window";
  }
  EXPECT_TRUE(reachedTheEnd) << "paging down reached the last page";
  EXPECT_EQ(pages.back().texts.back(), HelpBarFirstPage()) << "paging up reached the first page";
}

std::string PagingName(const ::testing::TestParamInfo<PagingCase>& info) {
  const auto& [language, adapter, topicIndex] = info.param;
  std::string key = kHelpTopics[topicIndex].key;
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return std::string(std::string(language) == "en" ? "English" : "Italian") + "_" + adapter + "_" + key;
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpPaging,
                         ::testing::Combine(::testing::Values("", "en"), ::testing::Values("vga", "cga"),
                                            ::testing::Range(size_t(0), kHelpTopics.size())),
                         PagingName);

}  // namespace
}  // namespace zetstat
