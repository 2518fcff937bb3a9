#include "zetstat/entry/distribution_entry.h"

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
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {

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
  Data.currentKind = DataKind::None;
}

// Reads a key at the cursor; the keys both phases share are answered here:
// Esc and F3 end the entry, throwing away what was typed.
LoopKey ReadEntryKey(const Typing& t) {
  DrawTyping(t);
  EditText = "";
  SetDrawColor(15);
  DrawStripCells(CursorColumn(t), CursorRow(t), "_");
  const LoopKey key = ReadLoopKey();
  if (key.kind == LoopKey::kEsc) {
    ClearStrips();
    ThrowAway();
  }
  if (key.kind == LoopKey::kF3) {
    ClearWindow(WindowSlot::WorkArea);
    ClearStrips();
    ThrowAway();
  }
  return key;
}

// The way out a key read by ReadEntryKey means: Esc, F3, or Done to go on.
Exit EntryExit(const LoopKey& key) {
  if (key.kind == LoopKey::kEsc) return Exit::Esc;
  return key.kind == LoopKey::kF3 ? Exit::F3 : Exit::Done;
}

// A class value typed into the field at the cursor; a field left with Esc or
// empty leaves the cursor where it was.
void TypeClassValue(Typing& t, char lead) {
  const Exit field = EditField(CursorColumn(t), kUpperRow, kValueLength, EditText, lead);
  StripBlanks();
  if (field == Exit::Esc || IsBlankText(EditText.view())) return;
  Data.classLabel[t.next] = EditText.view();
  ++t.next;
}

Exit TypeClassValues(Typing& t) {
  for (;;) {
    Data.classLabel[t.next] = "";
    const LoopKey key = ReadEntryKey(t);
    if (const Exit exit = EntryExit(key); exit != Exit::Done) return exit;
    if (key.kind == LoopKey::kHelp) continue;
    if (key.is(kKeyEnter)) {
      return Exit::Done;
    } else if (key.isScan(kScanRight)) {
      TypeClassValue(t, ' ');  // an empty field, for a value that starts with any character
    } else if (key.kind == LoopKey::kCharacter && IsClassKey(key.code)) {
      TypeClassValue(t, char(key.code));
    } else {
      ShowMessage("ZETE020");
    }
    if (t.next > kMaxClasses) {  // a distribution holds 25 classes
      ShowMessage("ZETI008");
      return Exit::Done;
    }
  }
}

// A frequency typed or changed in the field at the cursor: a whole number
// moves the cursor on; anything else is refused and stays at the cursor, for
// the next frequency typed to replace it.
void TypeFrequency(Typing& t, char lead) {
  if (EditField(CursorColumn(t), kLowerRow, kValueLength, EditText, lead) == Exit::Esc) return;
  StripBlanks();
  if (FrequencyValue(EditText.view(), Data.classFreq[t.next])) {
    ++t.next;
  } else {
    Data.classFreq[t.next] = EditText.view();
    ShowMessage("ZETE036");
  }
}

Exit TypeFrequencies(Typing& t) {
  while (t.next <= Data.classCount) {
    const LoopKey key = ReadEntryKey(t);
    if (const Exit exit = EntryExit(key); exit != Exit::Done) return exit;
    if (key.kind == LoopKey::kHelp) continue;
    if (key.is(kKeyEnter)) {
      // The classes from the cursor on are left without a frequency.
      ShowMessage("ZETE032");
      Delay(500);
      return Exit::Done;
    } else if (key.isScan(kScanRight)) {
      EditText = Data.classFreq[t.next].view();
      TypeFrequency(t, EditText.empty() ? ' ' : EditText.at(0));
    } else if (key.kind == LoopKey::kCharacter && IsFrequencyKey(key.code)) {
      TypeFrequency(t, char(key.code));
    } else {
      ShowMessage("ZETE036");
    }
  }
  return Exit::Done;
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

Exit EnterDistribution() {
  HelpContext = 5;
  ThrowAway();  // no class value or frequency of an earlier data set shows through
  Data.currentKind = DataKind::Distribution;
  Typing t;
  if (const Exit exit = TypeClassValues(t); exit != Exit::Done) return exit;
  CloseClassValues(t.next - 1);
  if (Data.classCount == 0) {
    ThrowAway();  // nothing typed: nothing stored
    ClearStrips();
  } else {
    t.next = 1;
    t.frequencies = true;
    if (const Exit exit = TypeFrequencies(t); exit != Exit::Done) return exit;
  }
  ClearWindow(WindowSlot::DataMenu);
  ClearWindow(WindowSlot::NewDataMenu);
  if (Data.classCount > 0) {
    DrawDataSetStrips();
    Data.classAlpha = !AllNumbers(Data.classLabel, Data.classCount);
  }
  return Exit::Done;
}

}  // namespace zetstat
