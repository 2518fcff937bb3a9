/*
 * Groups one sample into classes. Numeric values are read, sorted and given a width through the
 * dialog, then counted in one pass over the sorted array that also settles the mode. Texts are
 * counted by distinct value, in order of first appearance. Both paths write Data's class tables
 * and the sample's class count and largest frequency.
 */
#include "zetstat/analysis/class_building.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/class_bounds.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"

namespace zetstat {

namespace {

// Finds a repeated text by a linear search over the labels found so far. One distinct text beyond
// kMaxClasses stops the grouping with classCount 0 and leaves groupCount and groupMaxFreq as they
// were.
void groupTexts(const Text<6>* values, int n, int s) {
  int k = 0;
  int counts[kMaxClasses + 1] = {};
  for (int i = 1; i <= n; ++i) {
    int found = 0;
    for (int j = 1; j <= k && !found; ++j)
      if (Data.classLabel[j] == values[i]) found = j;
    if (found) {
      ++counts[found];
      continue;
    }
    if (k == kMaxClasses) {
      Data.classCount = 0;
      return;
    }
    ++k;
    Data.classLabel[k] = values[i];
    counts[k] = 1;
  }
  int32_t largest = 0;
  for (int j = 1; j <= k; ++j) {
    Data.classFreq[j] = std::to_string(counts[j]);
    largest = std::max<int32_t>(largest, counts[j]);
  }
  Data.classCount = int16_t(k);
  (s == 1 ? Data.groupCount1 : Data.groupCount2) = int16_t(k);
  (s == 1 ? Analysis.groupMaxFreq1 : Analysis.groupMaxFreq2) = largest;
}

}  // namespace

double ProposedWidth(double maximum, double minimum) {
  const double spread = maximum - minimum;
  // A spread of 0, a negative spread, one of at least 1, or NaN lands here: a spread of 30 gives
  // trunc(2.5) + 1 = 3, and a spread of 0 gives 1.
  if (!(spread > 0 && spread < 1)) return std::trunc(spread / 12) + 1;
  const double twelfth = spread / 12;
  const double power = std::pow(10.0, std::floor(std::log10(twelfth)));
  // The 1e-9 keeps a twelfth that equals a step within rounding at that step rather than the next
  // one.
  for (const double step : {1.0, 2.0, 5.0})
    if (twelfth <= step * power * (1 + 1e-9)) return step * power;
  return 10 * power;
}

void GroupSortedValues(const double* v, int n, double width, int s) {
  const double lower = FirstLowerBound(v[1], width);
  const int k = std::min(ClassCountFor(v[n], v[1], width), int(kMaxClasses));
  for (int i = 1; i <= k + 1; ++i) Data.groupLower[i] = ClassBound(lower, width, i - 1);
  for (int i = 1; i <= k; ++i) Data.groupUpper[i] = ClassBound(lower, width, i);

  // Counting: the values below each upper bound, in order; the counts' ties
  // decide whether there is a single modal class.
  int j = 1, best = 0;
  bool tie = false;
  for (int i = 1; i <= k; ++i) {
    int c = 0;
    while (j + c <= n && BelowBound(v[j + c], Data.groupUpper[i], width)) ++c;
    Data.groupFreq[i] = int16_t(c);
    j += c;
    // best starts at 0, so an empty first class sets tie, and a larger count clears it: counts 3,
    // 5, 5 end tied, while 5, 5, 7 do not.
    if (c == best) tie = true;
    if (c > best) {
      best = c;
      tie = false;
    }
  }

  // The mode: the common value of the first modal class when its values are
  // all equal, else the class centre, an approximation, kept within the
  // class's values so that it never lies outside the data.
  int modeClass = 1, before = 0;
  while (Data.groupFreq[modeClass] != best) before += Data.groupFreq[modeClass++];
  if (tie) SetNoSingleMode();
  else if (v[before + 1] == v[before + best]) SetMode(v[before + 1]);
  else SetMode(std::clamp((Data.groupLower[modeClass] + Data.groupUpper[modeClass]) / 2, v[before + 1], v[before + best]), true);

  Data.classCount = int16_t(k);
  (s == 1 ? Data.groupCount1 : Data.groupCount2) = int16_t(k);
  (s == 1 ? Analysis.groupMaxFreq1 : Analysis.groupMaxFreq2) = best;
}

Exit BuildClasses(std::string_view s) {
  HelpContext = 1;
  const int sample = s == "2" ? 2 : 1;
  const int n = sample == 1 ? Data.count1 : Data.count2;
  const DataKind kind = sample == 1 ? Data.kind1 : Data.kind2;
  if (n == 0) return Exit::Done;
  if (kind == DataKind::Numeric) {
    static double v[kMaxValues + 1];
    const Text<6>* texts = sample == 1 ? Data.numeric1 : Data.numeric2;
    for (int i = 1; i <= n; ++i) v[i] = ValueOf(texts[i].view());
    std::sort(v + 1, v + n + 1);
    const WidthChoice chosen = AskClassWidth(v[n], v[1], ProposedWidth(v[n], v[1]));
    if (chosen.exit != Exit::Done) return chosen.exit;
    GroupSortedValues(v, n, chosen.width, sample);
  } else if (kind == DataKind::Alphanumeric) {
    groupTexts(sample == 1 ? Data.alpha1 : Data.alpha2, n, sample);
  }
  return Exit::Done;
}

}  // namespace zetstat
