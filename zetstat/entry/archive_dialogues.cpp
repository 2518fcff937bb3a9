#include "zetstat/entry/archive_dialogues.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "zetstat/data/archive.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/value_texts.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/loop_keys.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/file_lock.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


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
  if (StatusCode >= kStatusNotOpen && StatusCode <= kStatusInvalidHandle) ShowFatalError(ErrorReport);
}

// Shows the loaded record on the strips. False for a distribution that cannot
// join a sample that came from the archive: it is refused and forgotten.
bool ShowLoaded() {
  if (Data.currentKind == DataKind::Distribution) {
    if (Data.loadState != '0') {
      ShowMessage("ZETE043");
      for (int i = 1; i <= kMaxClasses; ++i) Data.classLabel[i] = Data.classFreq[i] = "      ";
      Data.classCount = 0;
      Data.currentKind = DataKind::None;
      return false;
    }
  } else {
    (Data.currentSample == "1" ? Data.kind1 : Data.kind2) = Data.currentKind;
  }
  DrawDataSetStrips();
  return true;
}

// The slot chooser (LoadSlotChooser) for a sample loaded into an empty data set:
// Done with the slot chosen, or Esc or F3.
Exit ChooseSlot() {
  const int lh = Screen.lineHeight;
  OpenArea(WindowSlot::LoadSlotChooser, {11, 20 * lh + 3, Screen.barSlotWidth + 15, 22 * lh + 6}, WorldSlot::Menu,
           MenuWorld(57, 2));
  SaveArea(WindowSlot::LoadSlotChooser);
  MenuItems items;
  SampleItems(items);
  const MenuChoice choice = ChooseFromMenu(items, 2, 57, WindowSlot::LoadSlotChooser, "SDR");
  if (choice.exit == Exit::Esc) RestoreArea(WindowSlot::LoadSlotChooser);
  if (choice.exit == Exit::F3) ClearWindow(WindowSlot::WorkArea);
  if (choice.exit != Exit::Done) return choice.exit;
  Data.loadState = choice.item == 1 ? '1' : '2';
  Data.currentSample = choice.item == 1 ? "1" : "2";
  return Exit::Done;
}

// The kind of what is saved: the current sample's, or the distribution.
void SetKindToSave() {
  if (Data.count1 == 0 && Data.count2 == 0) Data.currentKind = DataKind::Distribution;
  else Data.currentKind = Data.currentSample == "2" ? Data.kind2 : Data.kind1;
}

// The name step of the save dialogue: Esc, F3, or Done once the record is written.
Exit NameStep(bool twoSamples) {
  const std::string prompt = LookupOrFail("ZETS039");
  const int lh = Screen.lineHeight, bw = Screen.barSlotWidth;
  SetWindow(WindowSlot::ArchiveList, bw + 8, 12 * lh - 3, 2 * bw + 10, 22 * lh);
  SetWorld(WorldSlot::Panel, 0, 0, 57, 30);
  SetWindow(WindowSlot::ArchiveNameDialog, 3, 15 * lh + 3, bw + 6, 18 * lh + 3);
  SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
  auto close = [&] {
    ClearWindow(WindowSlot::ArchiveNameDialog);
    if (twoSamples) ClearWindow(WindowSlot::SaveSampleChooser);
  };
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
    const LoopKey key = ReadLoopKey();
    if (key.kind == LoopKey::kEsc) {
      if (!replace) {
        close();
        return Exit::Esc;
      }
      replace = false;  // back to the name
      ClearWindow(WindowSlot::ArchiveList);
      ClearWindow(WindowSlot::MessageLine);
      continue;
    }
    if (key.kind == LoopKey::kHelp) {
      SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
      continue;
    }
    if (key.kind == LoopKey::kF3) {
      close();
      return Exit::F3;
    }
    if (key.kind == LoopKey::kScan || !std::isalnum(key.code)) {
      ShowMessage("ZETE020");
      continue;
    }
    EditText = "";
    if (EditField(column, row, width, EditText, char(key.code)) == Exit::Esc) {
      if (replace) ShowArchiveList();
      continue;
    }
    if (replace) {
      int32_t number = 0;
      double unused = 0;
      int16_t status = 0;
      CheckNumber(EditText.view(), 'i', number, unused, status);
      if (status != kNumberReads || number < 1 || number > kArchiveListed) {
        ShowMessage(status != kNumberReads ? "ZETE014" : "ZETE018");
        ClearWindow(WindowSlot::ArchiveList);
        ShowArchiveList();
        continue;
      }
      SetKindToSave();
      if (!WriteRecord(name.view(), 'V', number - 1)) {
        // Another program saved a record of this name meanwhile: back to
        // the name, the typed data kept.
        replace = false;
        ClearWindow(WindowSlot::ArchiveList);
        ShowMessage("ZETI006");
        continue;
      }
      EndOnFileFailure();
      close();
      return Exit::Done;
    }
    name = EditText.view();
    if (IsBlankText(name.view())) continue;  // no name typed: ask again
    ClearWindow(WindowSlot::MessageLine);
    // Another zetstat on the same archive must not write between the check
    // that finds room for a new record and the append that takes it.
    FileLock lock(kArchiveName, LockKind::Exclusive);
    const NameCheck check = CheckNameInArchive(name.view());
    if (check.result == NameCheck::kFull) {
      lock.Release();
      ShowMessage("ZETE083");
      replace = true;
      ShowArchiveList();
      continue;
    }
    if (check.result == NameCheck::kFound) {
      lock.Release();
      ShowMessage("ZETI006");
      continue;
    }
    SetKindToSave();
    const bool written = WriteRecord(name.view(), 'N', 0);
    lock.Release();
    if (!written) {
      ShowMessage("ZETI006");
      continue;
    }
    EndOnFileFailure();
    close();
    return Exit::Done;
  }
}

}  // namespace

void ShowArchiveList() {
  UseWorld(WorldSlot::Panel);
  UseWindow(WindowSlot::ArchiveList);
  ClearWindow(WindowSlot::ArchiveList);
  SetDrawColor(15);
  FrameWindow();
  for (int i = 1; i <= 8 && !(archiveNames[i] == SlotEmpty); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d)  ", i);
    DrawWorldTextInBand(4, 3 * (i - 1) + 0.1, number + archiveNames[i].str(), kFontSmall, kHorizontal, 4, 2,
                        3 * (i - 1), 3 * i);
  }
  DrawWorldLine(0, 25, 57, 25, 0);
  DrawWorldText(4, 25.5, LookupOrFail("ZETS056"), kFontSmall, kHorizontal, 4, 2);
}

Exit LoadDialogue() {
  HelpContext = 6;
  const int lh = Screen.lineHeight;
  OpenArea(WindowSlot::ArchiveList, {6, 9 * lh + 3, Screen.barSlotWidth + 9, 19 * lh + 6}, WorldSlot::Panel, {0, 0, 57, 30});
  SaveArea(WindowSlot::ArchiveList);
  // A missing or unreadable archive leaves the list empty: there is nothing
  // to load, and no failure to report.
  ListArchive();
  StatusCode = kStatusOk;
  // Into an empty data set the record's kind comes first, the slot afterwards.
  if (Data.loadState == '0') Data.currentSample = "0";
  for (;;) {
    ShowArchiveList();
    SetDrawColor(15);
    DrawCells(21, 19, "_");
    const LoopKey key = ReadLoopKey();
    if (key.kind == LoopKey::kEsc) {
      ClearWindow(WindowSlot::ArchiveList);
      if (Data.loadState == '1') Data.currentSample = "1";
      if (Data.loadState == '2') Data.currentSample = "2";
      return Exit::Esc;
    }
    if (key.kind == LoopKey::kHelp) continue;
    if (key.kind == LoopKey::kF3) {
      ClearWindow(WindowSlot::ArchiveList);
      ClearWindow(WindowSlot::DataMenu);
      return Exit::F3;
    }
    if (key.kind == LoopKey::kScan || !std::isdigit(key.code)) {
      ShowMessage("ZETE020");
      continue;
    }
    EditText = "";
    if (EditField(21, 19, 1, EditText, char(key.code)) == Exit::Esc) continue;
    const char typed = EditText.at(0);
    const int n = EditText.size() == 1 && std::isdigit(uint8_t(typed)) ? typed - '0' : 0;
    if (n < 1 || n > ListedNames()) {
      ClearWindow(WindowSlot::MessageLine);
      ShowMessage("ZETE018");
      continue;
    }
    const Text<kArchiveNameLength> name = archiveNames[n];
    // A record that cannot be read, or of no kind the program knows, loads nothing.
    if (!FindAndLoadRecord(name.view())) {
      ShowMessage("ZETE018");
      continue;
    }
    bool slotChosen = false;
    if (Data.loadState == '0' && Data.currentKind != DataKind::Distribution) {
      const Exit slot = ChooseSlot();
      if (slot == Exit::Esc) continue;
      if (slot == Exit::F3) return Exit::F3;
      slotChosen = true;
      if (!FindAndLoadRecord(name.view())) {  // the file changed under the dialogue
        ClearWindow(WindowSlot::LoadSlotChooser);
        ShowMessage("ZETE018");
        continue;
      }
    }
    if (!ShowLoaded()) continue;
    if (slotChosen) ClearWindow(WindowSlot::LoadSlotChooser);
    return Exit::Done;
  }
}

Exit SaveDialogue() {
  HelpContext = 8;
  Exit exit = Exit::Done;
  const bool twoSamples =
      Data.count1 > 0 && Data.count2 > 0 && Data.kind1 != DataKind::None && Data.kind2 != DataKind::None;
  if (twoSamples) {
    OpenArea(WindowSlot::SaveSampleChooser, DataMenuChooserRect(), WorldSlot::Menu, MenuWorld(57, 2));
    SaveArea(WindowSlot::SaveSampleChooser);
    MenuItems items;
    SampleItems(items);
    for (;;) {
      HelpContext = 8;
      const MenuChoice choice = OfferMenu(items, 2, 57, WindowSlot::SaveSampleChooser, "SDS");
      exit = choice.exit;
      if (exit != Exit::Done) break;
      Data.currentSample = choice.item == 1 ? "1" : "2";
      exit = NameStep(true);
      ClearWindow(WindowSlot::ArchiveList);
      if (exit != Exit::Esc) break;
    }
  } else {
    exit = NameStep(false);
    ClearWindow(WindowSlot::ArchiveList);
  }
  if (exit == Exit::Done) ShowMessage("ZETI032");
  ClearWindow(WindowSlot::DataMenu);
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  return exit;
}

}  // namespace zetstat
