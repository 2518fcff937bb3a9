#include "zetstat/entry/distribution_entry.h"

#include <algorithm>
#include <cctype>

#include "zetstat/data/data_set.h"
#include "zetstat/entry/strips.h"
#include "zetstat/entry/value_texts.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {

enum class Outcome { Closed, Esc, F3 };

// The place of the next class value, then of the next frequency.
struct Typing {
  int next = 1;
  bool frequencies = false;
};

bool IsClassKey(uint8_t key) { return std::isalnum(key) || key == '+' || key == '-' || key == '.'; }
bool IsFrequencyKey(uint8_t key) { return std::isdigit(key) || key == '+' || key == '.'; }

int CursorColumn(const Typing& t) { return kClassColumn + kPlaceColumns * (t.next - FirstShown(t.next, kClassPlaces)); }
int CursorRow(const Typing& t) { return t.frequencies ? kLowerRow : kUpperRow; }

// Both strips while typing. The class values scroll with the cursor; while
// the frequencies are typed the class values run level with them. The place
// at the cursor shows what it holds (a refused frequency stays visible).
void DrawTyping(const Typing& t) {
  const int first = FirstShown(t.next, kClassPlaces);
  StripShown upper{StripLabel::Classes, Data.classLabel, first, t.next};
  StripShown lower{StripLabel::Frequencies, Data.classFreq, 1, 0};
  if (t.frequencies) {
    upper.last = std::min<int>(Data.classCount, first + kClassPlaces - 1);
    lower.first = first;
    lower.last = t.next;
  }
  DrawStrips(upper, lower, kClassColumn);
}

// Everything typed is thrown away: the lists blanked, no classes, no kind.
void ThrowAway() {
  for (int i = 1; i <= kMaxClasses; ++i) {
    Data.classLabel[i] = "     ";
    Data.classFreq[i] = "      ";
  }
  Data.classCount = 0;
  Data.currentKind = ' ';
}

// Reads a key at the cursor; the keys both phases share are handled here.
// Returns false when the key was one of them; `outcome` then tells whether
// the entry ends.
bool ReadEntryKey(const Typing& t, uint8_t& key, uint8_t& scan, Outcome& outcome) {
  DrawTyping(t);
  EditText = "";
  SetDrawColor(15);
  DrawStripCells(CursorColumn(t), CursorRow(t), "_");
  key = ReadKeyClearingMessage();
  scan = key == kExtendedKey ? ReadKey() : 0;
  outcome = Outcome::Closed;
  if (key == kKeyEsc) {
    StatusCode = kStatusEsc;
    ClearStrips();
    ThrowAway();
    outcome = Outcome::Esc;
    return false;
  }
  if (key == kExtendedKey && scan == kScanF1) {
    ShowContextHelp();
    SetUpWorkArea();
    return false;
  }
  if (key == kExtendedKey && scan == kScanF3) {
    StatusCode = kStatusF3;
    ClearWindow(WindowSlot::WorkArea);
    ClearStrips();
    ThrowAway();
    outcome = Outcome::F3;
    return false;
  }
  return true;
}

// A class value typed into the field at the cursor; a field left with Esc or
// empty leaves the cursor where it was.
void TypeClassValue(Typing& t, char lead) {
  EditField(CursorColumn(t), kUpperRow, kValueLength, EditText, lead);
  StripBlanks();
  if (StatusCode == kStatusEsc || IsBlankText(EditText.view())) {
    StatusCode = kStatusOk;
    return;
  }
  Data.classLabel[t.next] = EditText.view();
  ++t.next;
}

Outcome TypeClassValues(Typing& t) {
  for (;;) {
    Data.classLabel[t.next] = "";
    uint8_t key, scan;
    Outcome outcome;
    if (!ReadEntryKey(t, key, scan, outcome)) {
      if (outcome != Outcome::Closed) return outcome;
    } else if (key == kKeyEnter) {
      return Outcome::Closed;
    } else if (key == kExtendedKey && scan == kScanRight) {
      TypeClassValue(t, ' ');  // an empty field, for a value that starts with any character
    } else if (key != kExtendedKey && IsClassKey(key)) {
      TypeClassValue(t, char(key));
    } else {
      ShowMessage("ZETE020");
    }
    if (t.next > kMaxClasses) {  // a distribution holds 25 classes
      ShowMessage("ZETI008");
      return Outcome::Closed;
    }
  }
}

// A frequency typed or changed in the field at the cursor: a whole number
// moves the cursor on; anything else is refused and stays at the cursor, for
// the next frequency typed to replace it.
void TypeFrequency(Typing& t, char lead) {
  EditField(CursorColumn(t), kLowerRow, kValueLength, EditText, lead);
  if (StatusCode == kStatusEsc) {
    StatusCode = kStatusOk;
    return;
  }
  StripBlanks();
  if (FrequencyValue(EditText.view(), Data.classFreq[t.next])) {
    ++t.next;
  } else {
    Data.classFreq[t.next] = EditText.view();
    ShowMessage("ZETE036");
  }
}

Outcome TypeFrequencies(Typing& t) {
  while (t.next <= Data.classCount) {
    uint8_t key, scan;
    Outcome outcome;
    if (!ReadEntryKey(t, key, scan, outcome)) {
      if (outcome != Outcome::Closed) return outcome;
    } else if (key == kKeyEnter) {
      // The classes from the cursor on are left without a frequency.
      ShowMessage("ZETE032");
      Delay(500);
      return Outcome::Closed;
    } else if (key == kExtendedKey && scan == kScanRight) {
      EditText = Data.classFreq[t.next].view();
      TypeFrequency(t, EditText.empty() ? ' ' : EditText.at(0));
    } else if (key != kExtendedKey && IsFrequencyKey(key)) {
      TypeFrequency(t, char(key));
    } else {
      ShowMessage("ZETE036");
    }
  }
  return Outcome::Closed;
}

// Drops the places left empty, keeping the others in their typed order.
void CloseClassValues(int typed) {
  int count = 0;
  for (int i = 1; i <= typed; ++i)
    if (!IsBlankText(Data.classLabel[i].view())) Data.classLabel[++count] = Data.classLabel[i];
  for (int i = count + 1; i <= kMaxClasses; ++i) Data.classLabel[i] = "     ";
  Data.classCount = int16_t(count);
}

}  // namespace

void EnterDistribution() {
  HelpContext = 5;
  StatusCode = kStatusOk;
  ThrowAway();  // no class value or frequency of an earlier data set shows through
  Data.currentKind = 'D';
  Typing t;
  if (TypeClassValues(t) != Outcome::Closed) return;
  CloseClassValues(t.next - 1);
  if (Data.classCount == 0) {
    ThrowAway();  // nothing typed: nothing stored
    ClearStrips();
  } else {
    t.next = 1;
    t.frequencies = true;
    if (TypeFrequencies(t) != Outcome::Closed) return;
  }
  StatusCode = kStatusOk;
  ClearWindow(WindowSlot::DataMenu);
  ClearWindow(WindowSlot::NewDataMenu);
  if (Data.classCount > 0) {
    DrawDataSetStrips();
    Data.classAlpha = !AllNumbers(Data.classLabel, Data.classCount);
  }
}

}  // namespace zetstat
