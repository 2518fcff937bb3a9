// zetstat's key storm: its check of the archive tells whole records from
// anything else, its keys reach the screens, and a short storm holds.
#include "zetstat_storm.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data_support.h"

namespace zetstat {
namespace {

using storm::CheckArchiveChange;
using testing::Bytes;
using testing::Records;
using testing::SampleRecord;

// Two whole records, 1440 bytes, are the archive most cases start from.
const Bytes kTwo = Records({SampleRecord('N', "uno", {"1", "2"}), SampleRecord('A', "due", {"x"})});

TEST(ZetstatStormArchiveCheck, WholeRecordsAppendedOrWrittenOverPass) {
  // An unchanged archive passes.
  EXPECT_EQ(CheckArchiveChange(kTwo, kTwo), "");
  Bytes appended = kTwo;
  Bytes third = SampleRecord('N', "tre", {"3"});
  appended.insert(appended.end(), third.begin(), third.end());
  EXPECT_EQ(CheckArchiveChange(kTwo, appended), "");
  Bytes replaced = Records({SampleRecord('N', "uno", {"1", "2"}), third});
  EXPECT_EQ(CheckArchiveChange(kTwo, replaced), "");
  Bytes fragment = kTwo;
  fragment.resize(fragment.size() + 100, 7);
  // A 100-byte fragment after the two records is overwritten by the appended whole third record,
  // which also covers the fragment's bytes.
  EXPECT_EQ(CheckArchiveChange(fragment, appended), "") << "a whole record over the fragment";
}

// Each case here must give a non-empty reason.
TEST(ZetstatStormArchiveCheck, AnythingElseIsFound) {
  Bytes half = kTwo;
  // Half a record, 360 bytes, is not a whole record.
  half.resize(half.size() + 360, 0);
  EXPECT_NE(CheckArchiveChange(kTwo, half), "");
  Bytes scribbled = kTwo;
  // Offset 758 lies inside the second record (720 onward), so the change is not a whole record
  // written over it.
  scribbled[720 + 17 + 7 * 3] = 9;  // a value length beyond 6
  EXPECT_NE(CheckArchiveChange(kTwo, scribbled), "");
  Bytes noEnd = kTwo;
  noEnd[717] = 0;
  // A byte of the first record's last bytes is changed, which must be caught.
  EXPECT_NE(CheckArchiveChange(kTwo, noEnd), "");
  Bytes shorter(kTwo.begin(), kTwo.begin() + 720);
  // Cutting the archive back to one record is a shrink, not a write of whole records.
  EXPECT_NE(CheckArchiveChange(kTwo, shorter), "");
  Bytes fragment = kTwo;
  fragment.resize(fragment.size() + 100, 7);
  Bytes fragmentChanged = fragment;
  fragmentChanged.back() = 8;
  // The fragment changes but stays 100 bytes, never becoming a whole record.
  EXPECT_NE(CheckArchiveChange(fragment, fragmentChanged), "");
}

TEST(ZetstatStorm, TheKeysAreTheSameForTheSameSeed) {
  long a = 0, b = 0;
  // The same seed gives the same script, and the counted keys reach at least the number asked for.
  EXPECT_EQ(storm::GenerateKeys(42, 3000, a), storm::GenerateKeys(42, 3000, b));
  EXPECT_GE(a, 3000);
  EXPECT_NE(storm::GenerateKeys(43, 3000, b), storm::GenerateKeys(42, 3000, a));
}

// It runs the real program; `saves > 0` needs at least one run that changed the archive, and the
// folder is removed afterwards.
TEST(ZetstatStorm, AShortStormHoldsAndReachesTheArchive) {
  storm::StormOptions o;
  o.seed = 7;
  o.keys = 8000;
  o.program = ZETSTAT_PATH;
  o.filesDir = ZETSTAT_FILES_DIR;
  o.folder = ::testing::TempDir() + "zetstat_storm_test";
  const storm::StormReport r = storm::RunZetstatStorm(o);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.keys, 8000);
  EXPECT_GT(r.saves, 0);
  std::filesystem::remove_all(o.folder);
}

}  // namespace
}  // namespace zetstat
