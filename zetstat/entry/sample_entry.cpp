#include "zetstat/entry/sample_entry.h"

#include <algorithm>
#include <cctype>

#include "zetstat/data/data_set.h"
#include "zetstat/data/value_texts.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/loop_keys.h"
#include "zetstat/entry/strips.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/number_checks.h"

namespace zetstat {

namespace {

// What has been typed so far; nothing reaches the data set before both
// samples are closed.
struct Typing {
  Text<6> entered[3][kMaxValues + 2];  // [sample][1..100], and the place after
  int next[3] = {0, 1, 1};             // the place of the next value
  int sample = 1;                      // the sample being typed
};

bool IsValueKey(uint8_t key) {
  return std::isalnum(key) || key == '+' || key == '-' || key == '.' || key == '/';
}

int RowOf(int sample) { return sample == 1 ? kUpperRow : kLowerRow; }

// The column of the cursor: the strip scrolls so that the cursor stays in
// the eleventh place once ten values stand before it.
int CursorColumn(const Typing& t) {
  int next = t.next[t.sample];
  return kSampleColumn + kPlaceColumns * (next - FirstShown(next, kSamplePlaces));
}

// Both strips while typing: the strip being typed up to the cursor; while
// sample 2 is typed, sample 1 runs level with it once it fills its strip.
void DrawTyping(const Typing& t) {
  StripShown upper, lower;
  int next = t.next[t.sample];
  StripShown typing{t.sample == 1 ? StripLabel::Sample1 : StripLabel::Sample2, t.entered[t.sample],
                    FirstShown(next, kSamplePlaces), next - 1};
  if (t.sample == 1) {
    upper = typing;
  } else {
    const int count1 = t.next[1] - 1;
    int first = 1, last = std::min(count1, kSamplePlaces);
    if (count1 >= kSamplePlaces && next > kSamplePlaces) {
      first = next - (kSamplePlaces - 1);
      last = std::min(count1, next);
    }
    if (count1 > 0) upper = {StripLabel::Sample1, t.entered[1], first, last};
    lower = typing;
  }
  DrawStrips(upper, lower, kSampleColumn);
}

// Opens the input field at the cursor with `lead` as its first key. A value
// is stored and the cursor moves on; a field left with Esc, or left with no
// value in it, leaves the cursor where it was.
void TypeValue(Typing& t, char lead) {
  const Exit field = EditField(CursorColumn(t), RowOf(t.sample), kValueLength, EditText, lead);
  StripBlanks();
  if (field == Exit::Esc || IsBlankText(EditText.view())) return;
  t.entered[t.sample][t.next[t.sample]] = EditText.view();
  ++t.next[t.sample];
}

// One sample's values, up to Enter (Done), Esc or F3.
Exit TypeSample(Typing& t) {
  const int row = RowOf(t.sample);
  for (;;) {
    DrawTyping(t);
    EditText = "";
    SetDrawColor(15);
    DrawStripCells(CursorColumn(t), row, "_");
    const LoopKey key = ReadLoopKey();
    if (key.kind == LoopKey::kEsc) {
      ClearStrips();
      return Exit::Esc;
    }
    if (key.is(kKeyEnter)) return Exit::Done;
    if (key.kind == LoopKey::kF3) {
      ClearWindow(WindowSlot::WorkArea);
      ClearStrips();
      return Exit::F3;
    }
    if (key.isScan(kScanRight)) {
      TypeValue(t, ' ');  // an empty field, for a value that starts with any character
    } else if (key.kind == LoopKey::kCharacter && IsValueKey(key.code)) {
      TypeValue(t, char(key.code));
    } else if (key.kind != LoopKey::kHelp) {
      ShowMessage("ZETE020");
    }
    if (t.next[t.sample] > kMaxValues) {  // a sample holds 100 values
      ShowMessage("ZETI007");
      return Exit::Done;
    }
  }
}

// Decides the kind of one sample and stores it: numeric when every value
// reads as a number (fractions become their quotient), else alphanumeric.
void StoreSample(Typing& t, int sample) {
  const int count = t.next[sample] - 1;
  Text<6>* typed = t.entered[sample];
  bool numeric = true;
  for (int i = 1; i <= count && numeric; ++i) numeric = NumericValue(typed[i].view(), typed[i]);
  (sample == 1 ? Data.count1 : Data.count2) = int16_t(count);
  if (count == 0) return;
  (sample == 1 ? Data.kind1 : Data.kind2) = numeric ? DataKind::Numeric : DataKind::Alphanumeric;
  Text<6>* values = sample == 1 ? (numeric ? Data.numeric1 : Data.alpha1) : (numeric ? Data.numeric2 : Data.alpha2);
  for (int i = 1; i <= kMaxValues; ++i) values[i] = i <= count ? typed[i] : Text<6>("      ");
}

}  // namespace

Exit EnterSamples() {
  HelpContext = 4;
  Data.currentKind = DataKind::None;
  Data.loadState = '0';
  Typing t;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= kMaxValues + 1; ++i) t.entered[s][i] = " ";
  for (t.sample = 1; t.sample <= 2; ++t.sample)
    if (const Exit phase = TypeSample(t); phase != Exit::Done) return phase;
  StoreSample(t, 2);
  StoreSample(t, 1);
  Data.currentSample = Data.count1 == 0 && Data.count2 == 0 ? "0" : "1";
  ClearWindow(WindowSlot::DataMenu);
  ClearWindow(WindowSlot::NewDataMenu);
  DrawDataSetStrips();
  return Exit::Done;
}

}  // namespace zetstat
