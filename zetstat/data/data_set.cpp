/*
 * Holds the one shared data set and archive name list, and answers whether the data set is empty
 * or a distribution.
 */
#include "zetstat/data/data_set.h"

namespace zetstat {

DataSet Data;
Text<15> archiveNames[9];

void ClearDataSet() {
  Data.loadState = '0';
  Data.pairCount = Data.count1 = Data.count2 = Data.classCount = Data.groupCount1 = Data.groupCount2 = 0;
  Data.currentSample = "0";
  Data.currentKind = Data.kind1 = Data.kind2 = DataKind::None;
  for (int i = 1; i <= kMaxValues; ++i) Data.numeric1[i] = Data.numeric2[i] = Data.alpha1[i] = Data.alpha2[i] = " ";
  for (int i = 1; i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
  // Entries 1..8 are reset so the archive list shows nothing until ListArchive fills it.
  for (int i = 1; i <= 8; ++i) archiveNames[i] = SlotEmpty;
}

bool DataSetEmpty() { return Data.count1 == 0 && Data.count2 == 0 && Data.classCount == 0; }

// For example, classCount 5 with both counts 0 is a distribution; with count1 above 0 the classes
// are a sample's table.
bool HoldsDistribution() { return Data.classCount > 0 && Data.count1 == 0 && Data.count2 == 0; }

}  // namespace zetstat
