#include "zetstat/entry/data_viewer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "zetstat/data/data_set.h"
#include "zetstat/data/value_texts.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/loop_keys.h"
#include "zetstat/entry/strips.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


// The working copies the editor changes; the data set changes only when they
// are written back.
struct Viewer {
  Text<6> editedValues[kMaxValues + 2];
  Text<6> editedLabels[kMaxClasses + 2];
  Text<6> editedFreqs[kMaxClasses + 2];
  int editedSample = 1;  // the sample the working copy belongs to
  bool distribution = false;
  bool editDone = false;
} V;

int SampleCount(int sample) { return sample == 1 ? Data.count1 : Data.count2; }

bool IsValueKey(uint8_t key) { return std::isalnum(key) || key == '+' || key == '-' || key == '.'; }

// The strips while the editor runs: the list being edited from place `first`
// (with the places of a distribution level on both strips), the other
// sample as the data set holds it.
void DrawEditorView(int first, int count) {
  if (V.distribution) {
    int last = std::min(count, first + kClassPlaces - 1);
    DrawStrips({StripLabel::Classes, V.editedLabels, first, last}, {StripLabel::Frequencies, V.editedFreqs, first, last},
               kClassColumn);
    return;
  }
  StripShown strips[3];
  for (int sample = 1; sample <= 2; ++sample) {
    StripLabel label = sample == 1 ? StripLabel::Sample1 : StripLabel::Sample2;
    if (sample == V.editedSample)
      strips[sample] = {label, V.editedValues, first, std::min(count, first + kSamplePlaces - 1)};
    else if (SampleCount(sample) > 0)
      strips[sample] = {label, SampleList(sample), 1, std::min(SampleCount(sample), kSamplePlaces)};
  }
  DrawStrips(strips[1], strips[2], kSampleColumn);
}

// The value at place `p` through the input field, `lead` its first key.
// Returns true when the cursor moves on.
bool EditAt(Text<6>* work, int p, int& count, int column, int row, bool frequencies, char lead) {
  EditText = p <= count ? work[p].view() : std::string_view();
  if (EditField(column, row, kValueLength, EditText, lead) == Exit::Esc) return false;  // the value stays as it was
  StripBlanks();
  if (frequencies) {
    if (FrequencyValue(EditText.view(), work[p])) return true;
    ShowMessage("ZETE036");
    return false;
  }
  if (p > count) {  // the place after the last value: a value typed there is added
    if (IsBlankText(EditText.view())) return false;
    count = p;
  }
  work[p] = EditText.view();  // an emptied value is removed when written back
  return true;
}

void WriteBackSample(int count) {
  const int sample = V.editedSample;
  int kept = 0;
  for (int i = 1; i <= count; ++i)
    if (!IsBlankText(V.editedValues[i].view())) V.editedValues[++kept] = V.editedValues[i];
  const bool numeric = AllNumbers(V.editedValues, kept);
  Text<6>* numericList = sample == 1 ? Data.numeric1 : Data.numeric2;
  Text<6>* alphaList = sample == 1 ? Data.alpha1 : Data.alpha2;
  for (int i = 1; i <= kMaxValues; ++i) numericList[i] = alphaList[i] = "      ";
  Text<6>* values = numeric ? numericList : alphaList;
  for (int i = 1; i <= kept; ++i) values[i] = V.editedValues[i];
  (sample == 1 ? Data.count1 : Data.count2) = int16_t(kept);
  (sample == 1 ? Data.kind1 : Data.kind2) =
      kept == 0 ? DataKind::None : numeric ? DataKind::Numeric : DataKind::Alphanumeric;
}

// Classes whose value was emptied are dropped with their frequency. True
// when every class left has a frequency.
bool WriteBackDistribution(int count) {
  int kept = 0;
  for (int i = 1; i <= count; ++i) {
    if (IsBlankText(V.editedLabels[i].view())) continue;
    ++kept;
    Data.classLabel[kept] = V.editedLabels[i];
    Data.classFreq[kept] = V.editedFreqs[i];
  }
  for (int i = kept + 1; i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
  Data.classCount = int16_t(kept);
  Data.classAlpha = !AllNumbers(Data.classLabel, kept);
  bool complete = true;
  for (int i = 1; i <= kept; ++i) complete = complete && !IsBlankText(Data.classFreq[i].view());
  return complete;
}

Exit ViewSamples() {
  MenuItems items;
  PrepareSampleChoice(items);
  int count = 0;
  Exit exit = Exit::Done;
  for (;;) {
    HelpContext = 7;
    const MenuChoice choice = OfferMenu(items, 2, 57, WindowSlot::SampleChooser, "SDM");
    if (choice.exit != Exit::Done) return choice.exit;
    // Each choice starts from the sample as the data set holds it; only the
    // sample whose editor ran to its end (or F3) is written back.
    const int sample = choice.item;
    V.editedSample = sample;
    count = SampleCount(sample);
    const Text<6>* values = SampleList(sample);
    for (int i = 1; i <= kMaxValues + 1; ++i) V.editedValues[i] = i <= count ? values[i] : Text<6>("      ");
    V.editDone = false;
    exit = EditValues(count, sample == 1 ? kUpperRow : kLowerRow);
    if (exit != Exit::F3) Data.currentSample = sample == 1 ? "1" : "2";
    if (exit == Exit::F3 || V.editDone) break;
  }
  ClearWindow(WindowSlot::DataMenu);
  ClearWindow(WindowSlot::SampleChooser);
  WriteBackSample(count);
  DrawDataSetStrips();
  return exit;
}

Exit ViewDistribution() {
  int count = Data.classCount;
  for (int i = 1; i <= kMaxClasses + 1; ++i) {
    V.editedLabels[i] = i <= count ? Data.classLabel[i] : Text<6>("      ");
    V.editedFreqs[i] = i <= count ? Data.classFreq[i] : Text<6>("      ");
  }
  V.editDone = false;
  Exit exit = EditValues(count, kUpperRow);
  if (exit == Exit::Esc) return exit;
  if (exit != Exit::F3) {
    int classes = count;
    exit = EditValues(classes, kLowerRow);
    if (exit == Exit::Esc) return exit;
  }
  ClearWindow(WindowSlot::DataMenu);
  bool complete = WriteBackDistribution(count);
  DrawDataSetStrips();
  if (!complete) ShowMessage("ZETE032");
  return exit;
}

}  // namespace

Exit EditValues(int& count, int row) {
  const bool frequencies = V.distribution && row == kLowerRow;
  Text<6>* work = V.distribution ? (frequencies ? V.editedFreqs : V.editedLabels) : V.editedValues;
  const Text<6>* source =
      V.distribution ? (frequencies ? Data.classFreq : Data.classLabel) : SampleList(V.editedSample);
  const int capacity = V.distribution ? kMaxClasses : kMaxValues;
  const int places = V.distribution ? kClassPlaces : kSamplePlaces;
  const int firstColumn = V.distribution ? kClassColumn : kSampleColumn;
  const int sourceCount = count;
  int p = 1;
  for (;;) {
    if (frequencies && p > count) {  // past the last class: every frequency was offered
      V.editDone = true;
      return Exit::Done;
    }
    if (p > capacity) {
      count = capacity;
      ShowMessage(V.distribution ? "ZETI008" : "ZETI007");
      V.editDone = true;
      return Exit::Done;
    }
    const int first = std::max(1, p - (places - 1));
    const int column = firstColumn + kPlaceColumns * (p - first);
    DrawEditorView(first, count);
    SetDrawColor(15);
    DrawStripCells(column, row, std::string(std::max<size_t>(1, p <= count ? work[p].size() : 0), '_'));
    const LoopKey key = ReadLoopKey();
    if (key.is(kKeyEnter)) {
      if (p > count) {  // the empty place after the last value: the list ends here
        count = p - 1;
        V.editDone = true;
        return Exit::Done;
      }
      ++p;
    } else if (key.kind == LoopKey::kEsc) {
      DrawDataSetStrips();  // the strips as they were: the changes are dropped
      return Exit::Esc;
    } else if (key.kind == LoopKey::kF3) {
      ClearWindow(WindowSlot::DataMenu);
      for (int i = p; i <= sourceCount; ++i) work[i] = source[i];
      V.editDone = true;
      return Exit::F3;
    } else if (key.isScan(kScanRight)) {
      char lead = p <= count && !work[p].empty() ? work[p].at(0) : ' ';
      DrawEditorView(first, count);  // the value without its underline, for the field
      if (EditAt(work, p, count, column, row, frequencies, lead)) ++p;
    } else if (key.kind == LoopKey::kCharacter && IsValueKey(key.code)) {
      DrawEditorView(first, count);
      if (EditAt(work, p, count, column, row, frequencies, char(key.code))) ++p;
    } else if (key.kind != LoopKey::kHelp) {
      ShowMessage("ZETE020");
    }
  }
}

Exit ViewModifyData() {
  HelpContext = 7;
  EditText = "";
  SetTextScale();
  V.distribution = Data.count1 == 0 && Data.count2 == 0;
  return V.distribution ? ViewDistribution() : ViewSamples();
}

}  // namespace zetstat
