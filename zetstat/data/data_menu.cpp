/*
 * Runs the data menu, and each item checks the data set before calling the entry, load, view, save
 * or discard routines. DataMenu repeats its offer when an item refused with a message or ended
 * with Esc, so only a finished item or leaving the menu closes it. Load and save set currentSample
 * and loadState in Data before the archive dialogues read them. Discarding blanks every sample and
 * class and resets them to "0" and '0'.
 */
#include "zetstat/data/data_menu.h"

#include "zetstat/data/archive_dialogues.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/data_viewer.h"
#include "zetstat/entry/new_data_menu.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"

namespace zetstat {

namespace {


bool BothSamples() { return Data.count1 > 0 && Data.count2 > 0; }

// Item 1: new data, only into an empty data set.
void NewData(bool& offerAgain) {
  // Refused when both samples are held or a distribution is: the menu is offered again.
  if (BothSamples() || HoldsDistribution()) {
    ShowMessage("ZETE019");
    offerAgain = true;
    return;
  }
  // With one sample held, new entry is refused with ZETE081 and treated as Esc, which also offers
  // the menu again.
  if (Data.count1 > 0 || Data.count2 > 0) {
    ShowMessage("ZETE081");
    StatusCode = kStatusEsc;
  } else {
    NewDataMenu();
  }
  // StatusCode is kept across the redraw so DataMenu still sees how the item ended.
  const int16_t status = StatusCode;
  SetUpWorkArea();
  FrameWindow();
  StatusCode = status;
}

// Item 2: load, into the slot the data set leaves free.
void Load(bool& offerAgain) {
  // With nothing loaded from the archive, two samples or a distribution leave no room.
  if (Data.loadState == '0' && (BothSamples() || HoldsDistribution())) {
    ShowMessage("ZETE019");
    offerAgain = true;
    return;
  }
  // The sample already present decides the target: with sample 1 held, or a first archived sample
  // in slot 1, the load goes to slot 2, and the other way round. loadState remembers the first
  // slot.
  if (Data.loadState == '1' || Data.count1 > 0) {
    if (Data.loadState == '0') Data.loadState = '1';
    Data.currentSample = "2";
  }
  if (Data.loadState == '2' || Data.count2 > 0) {
    if (Data.loadState == '0') Data.loadState = '2';
    Data.currentSample = "1";
  }
  if (BothSamples()) {
    ShowMessage("ZETE019");
    StatusCode = kStatusEsc;
    return;
  }
  LoadDialogue();
  if (Data.loadState != '0' || Data.currentKind == 'D') {
    ClearWindow(WindowSlot::ArchiveList);
    ClearWindow(WindowSlot::DataMenu);
  }
}

void DiscardAll() {
  ClearStrips();
  ClearWindow(WindowSlot::MessageLine);
  // Clears one sample by its kind; for a numeric sample it also clears its grouped table, up to
  // kMaxClasses classes.
  auto blankSample = [](char kind, int count, int groups, Text<6>* numeric, Text<6>* alpha) {
    if (kind == 'N') {
      for (int i = 1; i <= count; ++i) numeric[i] = "      ";
      for (int i = 1; i <= groups && i <= kMaxClasses; ++i) {
        Data.groupLower[i] = Data.groupUpper[i] = 0.0;
        Data.groupFreq[i] = 0;
      }
    } else if (kind == 'A') {
      for (int i = 1; i <= count; ++i) alpha[i] = "      ";
    }
  };
  blankSample(Data.kind1, Data.count1, Data.groupCount1, Data.numeric1, Data.alpha1);
  blankSample(Data.kind2, Data.count2, Data.groupCount2, Data.numeric2, Data.alpha2);
  for (int i = 1; i <= Data.classCount && i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
  Data.currentKind = Data.kind1 = Data.kind2 = ' ';
  Data.count1 = Data.count2 = Data.classCount = Data.groupCount1 = Data.groupCount2 = 0;
  Data.currentSample = "0";
  Data.loadState = '0';
}

}  // namespace

void DataMenu() {
  StatusCode = kStatusOk;
  const int lh = LineHeight;
  OpenArea(WindowSlot::DataMenu, {1, BarMenuTop(), BarSlotWidth + 4, 11 * lh + 9}, WorldSlot::Menu, MenuWorld(57, 5));
  SaveArea(WindowSlot::DataMenu);
  MenuItems items;
  // Items 1..5 are consecutive CommandText entries starting at kCmdDataMenuFirst.
  for (int i = 1; i <= 5; ++i) items[i] = CommandText[kCmdDataMenuFirst + i - 1].view();
  for (bool done = false; !done;) {
    done = true;
    HelpContext = 2;
    int16_t choice = OfferMenu(items, 5, 57, WindowSlot::DataMenu, "SD");
    if (choice == 0) break;
    bool offerAgain = false;
    switch (choice) {
      case 1: NewData(offerAgain); break;
      case 2: Load(offerAgain); break;
      case 3:
        if (DataSetEmpty()) {
          ShowMessage("ZETE063");
          offerAgain = true;
        } else {
          ViewModifyData();
        }
        break;
      case 4:
        if (DataSetEmpty()) {
          ShowMessage("ZETE082");
          offerAgain = true;
          break;
        }
        // With only one sample held, save targets it; with both, SaveDialogue asks which.
        if (Data.count1 > 0 && Data.count2 == 0) Data.currentSample = "1";
        if (Data.count2 > 0 && Data.count1 == 0) Data.currentSample = "2";
        SaveDialogue();
        break;
      default:
        if (DataSetEmpty()) {
          ShowMessage("ZETE064");
          offerAgain = true;
        } else {
          DiscardData();
        }
        break;
    }
    // Esc from an item returns to this menu rather than leaving it.
    if (offerAgain || StatusCode == kStatusEsc) done = false;
  }
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
}

void DiscardData() {
  HelpContext = 9;
  StatusCode = kStatusOk;
  ShowMessage("ZETI011");
  // Only Enter discards; Esc and F3 leave the data as it is, and F1 shows help and keeps waiting.
  for (bool done = false; !done;) {
    uint8_t key = ReadKeyClearingMessage();
    if (key == kKeyEsc) {
      StatusCode = kStatusEsc;
      done = true;
    } else if (key == kKeyEnter) {
      DiscardAll();
      done = true;
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        ShowContextHelp();
        SetUpWorkArea();
      } else if (scan == kScanF3) {
        StatusCode = kStatusF3;
        done = true;
      } else {
        ShowMessage("ZETE020");
      }
    } else {
      ShowMessage("ZETE020");
    }
  }
  ClearWindow(WindowSlot::DataMenu);
}

}  // namespace zetstat
