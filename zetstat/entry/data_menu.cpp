/*
 * Runs the data menu's five items over the shared data set Data. Each item returns an Exit; an Esc
 * from an item, including a refusal shown as a message, offers the menu again, while Done or F3
 * leave it. count1/count2 tell which samples hold values. loadState ('0', '1', '2') records which
 * slot was filled first, and currentSample names the slot the next action uses. DiscardData asks
 * for confirmation and then DiscardAll returns everything to the empty state.
 */
#include "zetstat/entry/data_menu.h"

#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/archive_dialogues.h"
#include "zetstat/entry/data_viewer.h"
#include "zetstat/entry/loop_keys.h"
#include "zetstat/entry/new_data_menu.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {

namespace {


// Only the counts are checked, not the samples' kinds.
bool BothSamples() { return Data.count1 > 0 && Data.count2 > 0; }

// Item 1: new data, only into an empty data set. Esc offers the menu again.
Exit NewData() {
  if (BothSamples() || HoldsDistribution()) {
    ShowMessage("ZETE019");
    return Exit::Esc;
  }
  Exit exit = Exit::Esc;
  // New data goes only into an empty data set: with one sample present, ZETE081 is shown and the
  // menu comes back.
  if (Data.count1 > 0 || Data.count2 > 0) ShowMessage("ZETE081");
  else exit = NewDataMenu();
  // The work area is set up and framed again on both branches.
  SetUpWorkArea();
  FrameWindow();
  return exit;
}

// Item 2: load, into the slot the data set leaves free. Esc offers the menu again.
Exit Load() {
  if (Data.loadState == '0' && (BothSamples() || HoldsDistribution())) {
    ShowMessage("ZETE019");
    return Exit::Esc;
  }
  // The free slot is chosen as the one opposite the filled one: count1 5, count2 0 and loadState
  // '0' give loadState '1' and currentSample "2".
  if (Data.loadState == '1' || Data.count1 > 0) {
    if (Data.loadState == '0') Data.loadState = '1';
    Data.currentSample = "2";
  }
  if (Data.loadState == '2' || Data.count2 > 0) {
    if (Data.loadState == '0') Data.loadState = '2';
    Data.currentSample = "1";
  }
  // This check comes after both slot assignments, so a data set that has since filled both samples
  // is refused here.
  if (BothSamples()) {
    ShowMessage("ZETE019");
    return Exit::Esc;
  }
  const Exit exit = LoadDialogue();
  if (Data.loadState != '0' || Data.currentKind == DataKind::Distribution) {
    ClearWindow(WindowSlot::ArchiveList);
    ClearWindow(WindowSlot::DataMenu);
  }
  return exit;
}

void DiscardAll() {
  ClearStrips();
  ClearWindow(WindowSlot::MessageLine);
  // A numeric sample also zeroes its group bounds and frequencies, capped at kMaxClasses; an
  // alphanumeric one blanks only its texts, and kind None touches nothing.
  auto blankSample = [](DataKind kind, int count, int groups, Text<6>* numeric, Text<6>* alpha) {
    if (kind == DataKind::Numeric) {
      for (int i = 1; i <= count; ++i) numeric[i] = "      ";
      for (int i = 1; i <= groups && i <= kMaxClasses; ++i) {
        Data.groupLower[i] = Data.groupUpper[i] = 0.0;
        Data.groupFreq[i] = 0;
      }
    } else if (kind == DataKind::Alphanumeric) {
      for (int i = 1; i <= count; ++i) alpha[i] = "      ";
    }
  };
  blankSample(Data.kind1, Data.count1, Data.groupCount1, Data.numeric1, Data.alpha1);
  blankSample(Data.kind2, Data.count2, Data.groupCount2, Data.numeric2, Data.alpha2);
  for (int i = 1; i <= Data.classCount && i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
  // These values are what NewData and Load read as an empty data set: no kinds, zero counts,
  // currentSample "0" and loadState '0'.
  Data.currentKind = Data.kind1 = Data.kind2 = DataKind::None;
  Data.count1 = Data.count2 = Data.classCount = Data.groupCount1 = Data.groupCount2 = 0;
  Data.currentSample = "0";
  Data.loadState = '0';
}

}  // namespace

Exit DataMenu() {
  const int lh = Screen.lineHeight;
  OpenArea(WindowSlot::DataMenu, {1, BarMenuTop(), Screen.barSlotWidth + 4, 11 * lh + 9}, WorldSlot::Menu, MenuWorld(57, 5));
  SaveArea(WindowSlot::DataMenu);
  MenuItems items;
  // The five items are consecutive CommandText entries starting at kCmdDataMenuFirst.
  for (int i = 1; i <= 5; ++i) items[i] = CommandText[kCmdDataMenuFirst + i - 1].view();
  // An item left with Esc, or refused with a message, offers the menu again.
  Exit exit = Exit::Esc;
  while (exit == Exit::Esc) {
    // This is reset on each pass because the items set their own help contexts.
    HelpContext = 2;
    const MenuChoice choice = OfferMenu(items, 5, 57, WindowSlot::DataMenu, "SD");
    exit = choice.exit;
    if (exit != Exit::Done) break;
    switch (choice.item) {
      case 1: exit = NewData(); break;
      case 2: exit = Load(); break;
      case 3:
        if (DataSetEmpty()) {
          ShowMessage("ZETE063");
          exit = Exit::Esc;
        } else {
          exit = ViewModifyData();
        }
        break;
      case 4:
        if (DataSetEmpty()) {
          ShowMessage("ZETE082");
          exit = Exit::Esc;
          break;
        }
        // With a single sample, that sample becomes the one saved; with two, SaveDialogue asks
        // which.
        if (Data.count1 > 0 && Data.count2 == 0) Data.currentSample = "1";
        if (Data.count2 > 0 && Data.count1 == 0) Data.currentSample = "2";
        exit = SaveDialogue();
        break;
      // Covers item 5, the last item the chooser can return.
      default:
        if (DataSetEmpty()) {
          ShowMessage("ZETE064");
          exit = Exit::Esc;
        } else {
          exit = DiscardData();
        }
        break;
    }
  }
  // The key-line world is restored whichever way the menu is left.
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  return exit;
}

Exit DiscardData() {
  HelpContext = 9;
  ShowMessage("ZETI011");
  Exit exit = Exit::Done;
  for (bool done = false; !done;) {
    const LoopKey key = ReadLoopKey();
    if (key.kind == LoopKey::kEsc) {
      exit = Exit::Esc;
      done = true;
    } else if (key.is(kKeyEnter)) {
      DiscardAll();
      done = true;
    } else if (key.kind == LoopKey::kF3) {
      exit = Exit::F3;
      done = true;
    } else if (key.kind != LoopKey::kHelp) {
      ShowMessage("ZETE020");
    }
  }
  // The data menu's window is cleared after confirmation, cancel and F3 alike.
  ClearWindow(WindowSlot::DataMenu);
  return exit;
}

}  // namespace zetstat
