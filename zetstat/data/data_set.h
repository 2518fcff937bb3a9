// The one data set zetstat works on: up to two samples of at most 100 values
// each, or one distribution of at most 25 classes, never both. Values are held
// as the short texts the user typed; the analyses read them as numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

inline constexpr int kMaxValues = 100;
inline constexpr int kMaxClasses = 25;

// What a sample, or the data set as a whole, holds. The archive keeps it as
// a kind byte ('N', 'A' or 'D'); archive.cpp converts at the record.
enum class DataKind : uint8_t { None, Numeric, Alphanumeric, Distribution };

struct DataSet {
  int16_t pairCount = 0;    // pairs used by the last regression
  int16_t count1 = 0;       // values in sample 1
  int16_t count2 = 0;       // values in sample 2
  int16_t classCount = 0;   // classes of the distribution (or of a sample's table)
  int16_t groupCount1 = 0;  // classes of the last grouped table of sample 1
  int16_t groupCount2 = 0;
  Text<1> currentSample = "0";  // "0", "1" or "2"
  DataKind currentKind = DataKind::None;
  DataKind kind1 = DataKind::None;  // None, Numeric or Alphanumeric
  DataKind kind2 = DataKind::None;
  Text<6> numeric1[kMaxValues + 1];  // 1-based
  Text<6> numeric2[kMaxValues + 1];
  Text<6> alpha1[kMaxValues + 1];
  Text<6> alpha2[kMaxValues + 1];
  Text<6> classLabel[kMaxClasses + 1];
  Text<6> classFreq[kMaxClasses + 1];
  double groupLower[kMaxClasses + 2] = {};
  double groupUpper[kMaxClasses + 1] = {};
  int16_t groupFreq[kMaxClasses + 1] = {};
  bool classAlpha = false;
  char loadState = '0';  // '0', or the slot the first archived sample went into
};

extern DataSet Data;

// The text of code 255 that marks an empty value slot or an empty name-list entry.
inline constexpr std::string_view SlotEmpty = "\xFF";

// The names shown by the archive's list window (entries 1..8; 1..5 are filled).
extern Text<15> archiveNames[9];

// Empties the data set: no samples, no distribution, every archive name slot empty.
void ClearDataSet();

// True when no sample holds values and no distribution exists.
bool DataSetEmpty();
// The data set is a frequency distribution: classes and no sample. (The
// analyses of a sample leave its grouping in the class table too; a sample
// stays a sample for the data menu.)
bool HoldsDistribution();

}  // namespace zetstat
