// The summary-indices screen: where each index is written and how, the notices
// of large distributions, the refusal over 1000 observations, and the status
// that tells an approximate mode.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/data/data_set.h"

namespace zetstat {
namespace {

using testing::AnalysisScreen;
using testing::Catalogue;
using testing::HasText;
using testing::SetDistribution;
using testing::SetSample;

// A text at a pixel position, in any colour.
bool TextAt(const std::string& trace, int x, int y, const std::string& text) {
  // Builds the prefix "text x y " and, at each place it occurs, compares everything from the first
  // quote to the line's end with the quoted text. The colour between the position and the quote is
  // skipped, so any colour matches. Searching again from at + 1 tries every text drawn at that
  // position.
  const std::string head = "text " + std::to_string(x) + " " + std::to_string(y) + " ";
  for (size_t at = trace.find(head); at != std::string::npos; at = trace.find(head, at + 1)) {
    size_t quote = trace.find('"', at);
    size_t end = trace.find('\n', at);
    if (trace.substr(quote, end - quote) == "\"" + text + "\"") return true;
  }
  return false;
}

// VGA: World 2 over the work area, 639 pixels for 240 units across and
// 334 rows for 3 units down from row 103.
int Row(double y) { return int(103 + y * 334 / 3); }
// Example: column 220 is int(220 * 639 / 240) = int(585.75) = 585, and row 0.6 is int(103 + 66.8)
// = 169.
int Column(double x) { return int(x * 639 / 240); }

// Sample 1, 2, 3, 10: the mean is 16 / 4 = 4, and the squared deviations 9 + 4 + 1 + 36 = 50 over
// 4 give 12.5, whose root is 3.5355, so the deviation is over n. The range is 10 - 1 = 9, and the
// middle pair gives (2 + 3) / 2 = 2.5. Each ZETS051 row, at column 160, holds the row above
// divided by the mean: 9 / 4 = 2.25, 3 / 4 = 0.75, 3.536 / 4 = 0.884.
TEST(SummaryScreen, WritesEachIndexBesideItsLabel) {
  AnalysisScreen s;
  SetSample(1, {"1", "2", "3", "10"});
  // The mode 2.5 is set with the flag that comes back as result.approximateMode.
  SetMode(2.5, true);
  Analysis.summaryDisplayMode = kShowSummary;
  const SummaryResult result = ComputeSummaryIndices("1");
  EXPECT_TRUE(result.approximateMode) << "the mode shown is a class centre";
  EXPECT_DOUBLE_EQ(result.mean, 4);
  EXPECT_NEAR(result.stdDev, 3.5355339, 1e-6);
  const std::string t = s.trace();
  const struct {
    double y;
    const char* id;
    double labelX;
    const char* value;
  } rows[] = {{0.6, "ZETS049", 150, "4.000"},  {0.8, "ZETS052", 150, "2.500"}, {1.0, "ZETS053", 150, "2.500"},
              {1.2, "ZETS054", 150, "9.000"},  {1.4, "ZETS051", 160, "2.250"}, {1.6, "ZETS055", 150, "3.000"},
              {1.8, "ZETS051", 160, "0.750"},  {2.0, "ZETS050", 150, "3.536"}, {2.2, "ZETS051", 160, "0.884"}};
  for (const auto& r : rows) {
    EXPECT_TRUE(TextAt(t, Column(r.labelX), Row(r.y), Catalogue(r.id))) << r.id << " at " << r.y << "\n" << t;
    EXPECT_TRUE(TextAt(t, Column(220), Row(r.y), r.value)) << r.value << " at " << r.y << "\n" << t;
  }
}

// The mean of -1 and 0 is -0.5, and the range 1 over that mean is -2.
TEST(SummaryScreen, NegativeValuesKeepTheirSign) {
  AnalysisScreen s;
  SetSample(1, {"-1", "0"});
  SetMode(-1);
  Analysis.summaryDisplayMode = kShowSummary;
  const SummaryResult result = ComputeSummaryIndices("1");
  EXPECT_FALSE(result.approximateMode) << "an exact mode";
  const std::string t = s.trace();
  EXPECT_TRUE(TextAt(t, Column(220), Row(0.6), "-0.500")) << t;
  EXPECT_TRUE(TextAt(t, Column(220), Row(0.8), "-1.000")) << "a true mode of -1 is shown as it is\n" << t;
  EXPECT_TRUE(TextAt(t, Column(220), Row(1.4), "-2.000")) << "range / mean\n" << t;
}

// Two classes, -1 and 1, of frequency 2 each: the ZETS073 text stands in place of a mode, and the
// ratio rows become five blanks because the mean is 0. Each value lies 1 from the mean, so the
// deviation is 1.
TEST(SummaryScreen, NoSingleModeAndAZeroMean) {
  AnalysisScreen s;
  SetDistribution({{"-1", "2"}, {"1", "2"}});
  ComputeDistributionMode();
  Analysis.summaryDisplayMode = kShowSummary;
  const SummaryResult result = ComputeSummaryIndices("0");
  const std::string t = s.trace();
  EXPECT_TRUE(TextAt(t, Column(210), Row(0.8), Catalogue("ZETS073"))) << t;
  for (double y : {1.4, 1.8, 2.2}) EXPECT_TRUE(TextAt(t, Column(220), Row(y), "     ")) << "blanks at " << y << "\n" << t;
  EXPECT_DOUBLE_EQ(result.mean, 0);
  EXPECT_DOUBLE_EQ(result.stdDev, 1);
}

// In kSummaryOnly the indices of {2, 4} are still computed, a mean of 3 and a deviation of 1, but
// the trace does not grow.
TEST(SummaryScreen, OnlyComputesInTheSecondMode) {
  AnalysisScreen s;
  SetSample(2, {"2", "4"});
  Analysis.summaryDisplayMode = kSummaryOnly;
  const size_t before = s.trace().size();
  const SummaryResult result = ComputeSummaryIndices("2");
  EXPECT_DOUBLE_EQ(result.mean, 3);
  EXPECT_DOUBLE_EQ(result.stdDev, 1);
  EXPECT_EQ(s.trace().size(), before) << "nothing drawn";
}

// A sample of letters gives computed == false and draws nothing.
TEST(SummaryScreen, AnAlphanumericSampleLeavesTheResultsAlone) {
  AnalysisScreen s;
  SetSample(1, {"a", "b"});
  Analysis.summaryDisplayMode = kShowSummary;
  const size_t before = s.trace().size();
  const SummaryResult result = ComputeSummaryIndices("1");
  EXPECT_FALSE(result.computed);
  EXPECT_EQ(s.trace().size(), before);
}

// 600 ones and 400 twos make exactly 1000 observations, the largest accepted: the mean is (600 +
// 800) / 1000 = 1.4. The ZETI031 notice must come in the trace before the first index label.
TEST(SummaryScreen, ALargeDistributionGetsTheNoticeWhileComputing) {
  AnalysisScreen s;
  SetDistribution({{"1", "600"}, {"2", "400"}});
  ComputeDistributionMode();
  Analysis.summaryDisplayMode = kShowSummary;
  const SummaryResult result = ComputeSummaryIndices("0");
  const std::string t = s.trace();
  const size_t notice = t.find("\"" + Catalogue("ZETI031") + "\"");
  ASSERT_NE(notice, std::string::npos) << t;
  EXPECT_LT(notice, t.find("\"" + Catalogue("ZETS049") + "\"")) << "before the indices";
  EXPECT_DOUBLE_EQ(result.mean, 1.4);
  // The message line is clear again afterwards.
  EXPECT_EQ(s.machine().lit(0, 2 * 19 - 3, 639, 3 * 19), 0);
}

// 1001 observations bring the ZETI013 refusal instead, with neither the notice nor any index.
TEST(SummaryScreen, MoreThan1000ObservationsAreRefused) {
  AnalysisScreen s;
  SetDistribution({{"1", "600"}, {"2", "401"}});
  ComputeDistributionMode();
  Analysis.summaryDisplayMode = kShowSummary;
  const SummaryResult result = ComputeSummaryIndices("0");
  const std::string t = s.trace();
  EXPECT_TRUE(HasText(t, Catalogue("ZETI013"))) << t;
  EXPECT_FALSE(HasText(t, Catalogue("ZETI031"))) << t;
  EXPECT_FALSE(HasText(t, Catalogue("ZETS049"))) << "no indices\n" << t;
  EXPECT_FALSE(result.computed);
}

// 299 observations draw no notice, and the mode of 200 ones appears as 1.000.
TEST(SummaryScreen, ASmallDistributionGetsNoNotice) {
  AnalysisScreen s;
  SetDistribution({{"1", "200"}, {"2", "99"}});
  ComputeDistributionMode();
  Analysis.summaryDisplayMode = kShowSummary;
  ComputeSummaryIndices("0");
  EXPECT_FALSE(HasText(s.trace(), Catalogue("ZETI031")));
  EXPECT_TRUE(HasText(s.trace(), "1.000")) << "mode of 200 ones";
}

TEST(SummaryScreen, LongValuesEndInsideTheWorkArea) {
  AnalysisScreen s;
  SetSample(1, {"999999", "-99999"});
  SetMode(999999);
  Analysis.summaryDisplayMode = kShowSummary;
  ComputeSummaryIndices("1");
  // "999999.000" is 80 pixels wide: it ends before the frame at 639.
  EXPECT_TRUE(TextAt(s.trace(), 638 - 80, Row(0.8), "999999.000")) << s.trace();
}

}  // namespace
}  // namespace zetstat
