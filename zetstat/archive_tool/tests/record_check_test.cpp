// The check's rule on a distribution's frequencies: zetstat writes a
// frequency as the digits of its count, so a count with leading zeros ("007"
// where zetstat writes "7") is a byte zetstat never writes, while "0" and
// counts ending in zeros are sound.
#include <gtest/gtest.h>

#include "data_support.h"
#include "zetstat/archive_tool/record_check.h"
#include "zetstat/data/value_texts.h"

namespace zetstat::archive_tool {
namespace {

struct FrequencyCase {
  const char* frequency;
  bool sound;
};
void PrintTo(const FrequencyCase& c, std::ostream* out) { *out << '"' << c.frequency << '"'; }

class CheckedFrequency : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(CheckedFrequency, IsSoundOnlyAsZetstatWritesIt) {
  const FrequencyCase& c = GetParam();
  const testing::Bytes record = testing::DistributionRecord("d", {"a", "b"}, {"3", c.frequency}, 'A');
  const std::vector<std::string> expected =
      c.sound ? std::vector<std::string>{}
              : std::vector<std::string>{std::string("class 2: frequency \"") + c.frequency +
                                         "\", not a whole number of at least 0"};
  EXPECT_EQ(RecordDamage(record.data()), expected);
}

INSTANTIATE_TEST_SUITE_P(, CheckedFrequency,
                         ::testing::Values(FrequencyCase{"0", true}, FrequencyCase{"7", true},
                                           FrequencyCase{"10", true}, FrequencyCase{"100000", true},
                                           FrequencyCase{"00", false}, FrequencyCase{"007", false},
                                           FrequencyCase{"010", false}, FrequencyCase{"000000", false},
                                           FrequencyCase{"+5", false}, FrequencyCase{"5 ", false}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.frequency; *p; ++p)
                             name += (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

// Whatever zetstat stores for a typed frequency, leading zeros and a sign
// included, passes the check.
TEST(StoredFrequency, WhatZetstatStoresForATypedCountIsSound) {
  for (const char* typed : {"0", "00", "007", "+5", "010", "999999", "000000"}) {
    Text<6> stored;
    ASSERT_TRUE(FrequencyValue(typed, stored)) << typed;
    const testing::Bytes record = testing::DistributionRecord("d", {"1", "2"}, {stored.str(), "1"}, 'N');
    EXPECT_EQ(RecordDamage(record.data()), std::vector<std::string>{}) << typed << " stored as " << stored.str();
  }
}

}  // namespace
}  // namespace zetstat::archive_tool
