/*
 * Runs the archive's load and save dialogues on the shared Data, archiveNames and StatusCode.
 * LoadDialogue lists the archive, reads a record number and loads that record with
 * FindAndLoadRecord. For a sample going into an empty data set, it then asks for a slot and loads
 * the record again into that slot. SaveDialogue chooses which sample to save when two are held.
 * NameStep then reads a name and checks it under an exclusive file lock. It appends the record,
 * or, if the archive is full, asks which listed record to overwrite. Esc and F3 reach the callers
 * through StatusCode.
 */
#include "zetstat/data/archive_dialogues.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "zetstat/data/archive.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/strips.h"
#include "zetstat/entry/value_texts.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/file_lock.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


// Any failed lookup ends the program on the fatal error screen. The fourth character of the id
// chooses the result: 'S', as in "ZETS026", returns CatalogString, and any other letter returns
// CatalogMessage.
std::string LookupOrFail(std::string_view id) {
  LookupText(id);
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  return id[3] == 'S' ? CatalogString.str() : CatalogMessage.str();
}

// The two items of a sample chooser: "ZETS026" and "ZETS027".
void SampleItems(MenuItems& items) {
  items[1] = LookupOrFail("ZETS026");
  items[2] = LookupOrFail("ZETS027");
}

void EndOnFileFailure() {
  // Only file failure codes from kStatusNotOpen to kStatusInvalidHandle end the program; any other
  // status, Esc and F3 included, goes back to the caller.
  if (StatusCode >= kStatusNotOpen && StatusCode <= kStatusInvalidHandle) ShowFatalError(ErrorReport);
}

// Shows the loaded record on the strips. False for a distribution that cannot
// join a sample that came from the archive: it is refused and forgotten.
bool ShowLoaded() {
  // A distribution may only join a data set with nothing loaded from the archive (loadState '0');
  // otherwise its classes are blanked and classCount reset, so only the sample already there
  // remains. A sample's kind is copied into kind1 or kind2 by the slot currentSample names.
  if (Data.currentKind == 'D') {
    if (Data.loadState != '0') {
      ShowMessage("ZETE043");
      for (int i = 1; i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
      Data.classCount = 0;
      Data.currentKind = ' ';
      return false;
    }
  } else {
    (Data.currentSample == "1" ? Data.kind1 : Data.kind2) = Data.currentKind;
  }
  DrawDataSetStrips();
  return true;
}

enum class SlotChoice { Chosen, Esc, F3 };

// The slot chooser (LoadSlotChooser) for a sample loaded into an empty data set.
SlotChoice ChooseSlot() {
  const int lh = LineHeight;
  OpenArea(WindowSlot::LoadSlotChooser, {11, 20 * lh + 3, BarSlotWidth + 15, 22 * lh + 6}, WorldSlot::Menu,
           MenuWorld(57, 2));
  SaveArea(WindowSlot::LoadSlotChooser);
  MenuItems items;
  SampleItems(items);
  // Item 1 is preselected; choice 1 picks sample 1, and any other choice picks sample 2.
  int16_t choice = 1;
  ChooseFromMenu(items, 2, 57, WindowSlot::LoadSlotChooser, choice, "SDR");
  // Esc restores the screen saved under the chooser so the list can be shown again; F3 clears the
  // whole work area instead, as the dialogue is left.
  if (StatusCode == kStatusEsc) {
    RestoreArea(WindowSlot::LoadSlotChooser);
    return SlotChoice::Esc;
  }
  if (StatusCode == kStatusF3) {
    ClearWindow(WindowSlot::WorkArea);
    return SlotChoice::F3;
  }
  // loadState keeps the slot of the first archived sample; the data menu's Load reads it to send
  // the next sample into the other slot.
  Data.loadState = choice == 1 ? '1' : '2';
  Data.currentSample = choice == 1 ? "1" : "2";
  return SlotChoice::Chosen;
}

// The kind of what is saved: the current sample's, or the distribution.
void SetKindToSave() {
  // With no sample values the data set holds a distribution, so 'D' is saved; otherwise the kind
  // is that of the sample currentSample names, and any value but "2" means sample 1.
  if (Data.count1 == 0 && Data.count2 == 0) Data.currentKind = 'D';
  else Data.currentKind = Data.currentSample == "2" ? Data.kind2 : Data.kind1;
}

// The name step of the save dialogue. Returns with StatusCode 50 after Esc,
// 51 after F3, 0 once the record is written.
void NameStep(bool twoSamples) {
  const std::string prompt = LookupOrFail("ZETS039");
  const int lh = LineHeight, bw = BarSlotWidth;
  // The list window sits right of the name dialog; both are only placed here and drawn inside the
  // loop.
  SetWindow(WindowSlot::ArchiveList, bw + 8, 12 * lh - 3, 2 * bw + 10, 22 * lh);
  SetWorld(WorldSlot::Panel, 0, 0, 57, 30);
  SetWindow(WindowSlot::ArchiveNameDialog, 3, 15 * lh + 3, bw + 6, 18 * lh + 3);
  SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
  // Clears the name dialog and, when SaveDialogue opened a chooser for two samples, that chooser
  // too.
  auto close = [&] {
    ClearWindow(WindowSlot::ArchiveNameDialog);
    if (twoSamples) ClearWindow(WindowSlot::SaveSampleChooser);
  };
  // replace switches the loop from reading a name to reading the number of the record to
  // overwrite. It is set once the archive proved full, and it moves the field from column 11, row
  // 18, width 15 to column 42, row 22, width 1.
  bool replace = false;
  Text<kArchiveNameLength> name;
  for (;;) {
    UseWorld(WorldSlot::Menu);
    UseWindow(WindowSlot::ArchiveNameDialog);
    const int column = replace ? 42 : 11, row = replace ? 22 : 18, width = replace ? 1 : kArchiveNameLength;
    if (!replace) {
      ClearWindow(WindowSlot::ArchiveNameDialog);
      FrameWindow();
      DrawWorldText(4, 0.6, prompt, kFontSmall, kHorizontal, 4, 2);
    }
    SetDrawColor(15);
    DrawCells(column, row, "_");
    uint8_t key = ReadKeyClearingMessage();
    // Esc at the record number goes back to the name prompt and clears the list; Esc at the name
    // prompt ends the step.
    if (key == kKeyEsc) {
      StatusCode = kStatusEsc;
      if (!replace) {
        close();
        return;
      }
      replace = false;  // back to the name
      ClearWindow(WindowSlot::ArchiveList);
      ClearWindow(WindowSlot::MessageLine);
      continue;
    }
    if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      // After help the menu world and work area are set up again before the prompt is redrawn.
      if (scan == kScanF1) {
        ShowContextHelp();
        SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
        SetUpWorkArea();
      } else if (scan == kScanF3) {
        close();
        StatusCode = kStatusF3;
        return;
      } else {
        ShowMessage("ZETE020");
      }
      continue;
    }
    // The first key must be a letter or digit; EditField starts the field with it.
    if (!std::isalnum(key)) {
      ShowMessage("ZETE020");
      continue;
    }
    EditText = "";
    EditField(column, row, width, EditText, char(key));
    // Esc inside the field asks again; when asking for a record number, the list is redrawn first.
    if (StatusCode == kStatusEsc) {
      if (replace) ShowArchiveList();
      continue;
    }
    if (replace) {
      int32_t number = 0;
      double unused = 0;
      int16_t status = 0;
      // Example: typing 3 reads as 3 and overwrites record 2 (from 0). Typing 7 reads as a number
      // but is out of range and gets ZETE018, while text that is no integer gets ZETE014.
      CheckNumber(EditText.view(), 'i', number, unused, status);
      if (status != kNumberReads || number < 1 || number > kArchiveListed) {
        ShowMessage(status != kNumberReads ? "ZETE014" : "ZETE018");
        ClearWindow(WindowSlot::ArchiveList);
        ShowArchiveList();
        continue;
      }
      SetKindToSave();
      // The record is written under the name kept from the name step.
      WriteRecord(name.view(), 'V', number - 1);
      EndOnFileFailure();
      close();
      return;
    }
    name = EditText.view();
    if (IsBlankText(name.view())) continue;  // no name typed: ask again
    ClearWindow(WindowSlot::MessageLine);
    int index = -1;
    // Another zetstat on the same archive must not write between the check
    // that finds room for a new record and the append that takes it.
    FileLock lock(kArchiveName, LockKind::Exclusive);
    CheckNameInArchive(name.view(), index);
    // The lock is released before any message or further prompt, so other programs are not kept
    // waiting on the user.
    if (StatusCode == kStatusArchiveFull) {
      lock.Release();
      ShowMessage("ZETE083");
      replace = true;
      ShowArchiveList();
      continue;
    }
    // A name already listed is refused, and the user types another.
    if (StatusCode == kStatusNameFound) {
      lock.Release();
      ShowMessage("ZETI006");
      continue;
    }
    SetKindToSave();
    // The lock is still held, so the check and the append cannot be split by another writer.
    WriteRecord(name.view(), 'N', 0);
    lock.Release();
    EndOnFileFailure();
    close();
    return;
  }
}

}  // namespace

void ShowArchiveList() {
  UseWorld(WorldSlot::Panel);
  UseWindow(WindowSlot::ArchiveList);
  ClearWindow(WindowSlot::ArchiveList);
  SetDrawColor(15);
  FrameWindow();
  // Entries are drawn up to the first SlotEmpty, at most 8. Entry i fills world rows 3(i-1) to 3i,
  // so entry 2 sits in rows 3..6 under the label " 2)  ".
  for (int i = 1; i <= 8 && !(archiveNames[i] == SlotEmpty); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d)  ", i);
    DrawWorldTextInBand(4, 3 * (i - 1) + 0.1, number + archiveNames[i].str(), kFontSmall, kHorizontal, 4, 2,
                        3 * (i - 1), 3 * i);
  }
  // A line at row 25 divides the names from the prompt below them.
  DrawWorldLine(0, 25, 57, 25, 0);
  DrawWorldText(4, 25.5, LookupOrFail("ZETS056"), kFontSmall, kHorizontal, 4, 2);
}

void LoadDialogue() {
  HelpContext = 6;
  StatusCode = kStatusOk;
  const int lh = LineHeight;
  OpenArea(WindowSlot::ArchiveList, {6, 9 * lh + 3, BarSlotWidth + 9, 19 * lh + 6}, WorldSlot::Panel, {0, 0, 57, 30});
  SaveArea(WindowSlot::ArchiveList);
  // A missing or unreadable archive leaves the list empty: there is nothing to load.
  ListArchive();
  StatusCode = kStatusOk;
  // Into an empty data set the record's kind comes first, the slot afterwards.
  if (Data.loadState == '0') Data.currentSample = "0";
  for (;;) {
    ShowArchiveList();
    SetDrawColor(15);
    // The underscore marks the one-character field at column 21, row 19 where the record number is
    // typed.
    DrawCells(21, 19, "_");
    uint8_t key = ReadKeyClearingMessage();
    if (key == kKeyEsc) {
      ClearWindow(WindowSlot::ArchiveList);
      StatusCode = kStatusEsc;
      // Esc restores currentSample from loadState, undoing the "0" set above for an empty data
      // set.
      if (Data.loadState == '1') Data.currentSample = "1";
      if (Data.loadState == '2') Data.currentSample = "2";
      return;
    }
    if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        ShowContextHelp();
        SetUpWorkArea();
      } else if (scan == kScanF3) {
        StatusCode = kStatusF3;
        ClearWindow(WindowSlot::ArchiveList);
        // F3 leaves the data menu as well, so its window is cleared too.
        ClearWindow(WindowSlot::DataMenu);
        return;
      } else {
        ShowMessage("ZETE020");
      }
      continue;
    }
    if (!std::isdigit(key)) {
      ShowMessage("ZETE020");
      continue;
    }
    EditText = "";
    EditField(21, 19, 1, EditText, char(key));
    if (StatusCode == kStatusEsc) continue;
    const char typed = EditText.at(0);
    // Only one digit counts: "3" gives 3, and anything else gives 0, which the range check below
    // refuses.
    const int n = EditText.size() == 1 && std::isdigit(uint8_t(typed)) ? typed - '0' : 0;
    // n must name a listed entry, 1..ListedNames(), so entries past the first empty one cannot be
    // chosen.
    if (n < 1 || n > ListedNames()) {
      ClearWindow(WindowSlot::MessageLine);
      ShowMessage("ZETE018");
      continue;
    }
    const Text<kArchiveNameLength> name = archiveNames[n];
    FindAndLoadRecord(name.view());
    // A record that cannot be read, or of no kind the program knows, loads nothing.
    if (StatusCode != kStatusOk) {
      ShowMessage("ZETE018");
      continue;
    }
    bool slotChosen = false;
    // A sample loaded into an empty data set went into no slot at first (currentSample "0"). Once
    // the user picks a slot, the record is loaded again, this time into that slot.
    if (Data.loadState == '0' && Data.currentKind != 'D') {
      SlotChoice slot = ChooseSlot();
      if (slot == SlotChoice::Esc) continue;
      if (slot == SlotChoice::F3) return;
      slotChosen = true;
      FindAndLoadRecord(name.view());
      if (StatusCode != kStatusOk) {  // the file changed under the dialogue
        ClearWindow(WindowSlot::LoadSlotChooser);
        ShowMessage("ZETE018");
        continue;
      }
    }
    // A refused distribution goes back to the list.
    if (!ShowLoaded()) continue;
    if (slotChosen) ClearWindow(WindowSlot::LoadSlotChooser);
    StatusCode = kStatusOk;
    return;
  }
}

void SaveDialogue() {
  HelpContext = 8;
  StatusCode = kStatusOk;
  // The chooser appears only when both samples hold values and have a kind; otherwise
  // currentSample, set by the data menu, names what is saved.
  const bool twoSamples = Data.count1 > 0 && Data.count2 > 0 && Data.kind1 != ' ' && Data.kind2 != ' ';
  if (twoSamples) {
    OpenArea(WindowSlot::SaveSampleChooser, DataMenuChooserRect(), WorldSlot::Menu, MenuWorld(57, 2));
    SaveArea(WindowSlot::SaveSampleChooser);
    MenuItems items;
    SampleItems(items);
    for (;;) {
      HelpContext = 8;
      int16_t choice = OfferMenu(items, 2, 57, WindowSlot::SaveSampleChooser, "SDS");
      if (choice == 0) break;
      Data.currentSample = choice == 1 ? "1" : "2";
      NameStep(true);
      ClearWindow(WindowSlot::ArchiveList);
      // Esc from the name step offers the chooser again; a write or F3 ends the dialogue.
      if (StatusCode != kStatusEsc) break;
    }
  } else {
    NameStep(false);
    ClearWindow(WindowSlot::ArchiveList);
  }
  // ZETI032 confirms a save only when the name step ended with a write.
  if (StatusCode == kStatusOk) ShowMessage("ZETI032");
  ClearWindow(WindowSlot::DataMenu);
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
}

}  // namespace zetstat
