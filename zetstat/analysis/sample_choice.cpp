/*
 * Picks the sample to analyse and builds its classes. When only one sample holds values it is
 * taken without asking. When both do, a chooser menu is offered again and again until BuildClasses
 * finishes or the user leaves with Esc or F3.
 */
#include "zetstat/analysis/sample_choice.h"

#include "zetstat/analysis/class_building.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/areas.h"

namespace zetstat {

namespace {

void select(int s) {
  Data.currentSample = s == 1 ? "1" : "2";
  Data.currentKind = s == 1 ? Data.kind1 : Data.kind2;
}
}  // namespace

bool TwoSamples() { return Data.count1 != 0 && Data.count2 != 0; }

Exit ChooseAndGroupSample(std::string_view helpTopic) {
  if (!TwoSamples()) {
    // Sample 2 is taken whenever sample 1 is empty.
    select(Data.count1 != 0 ? 1 : 2);
    return BuildClasses(Data.currentSample.view());
  }
  MenuItems items;
  PrepareSampleChoice(items);
  for (;;) {
    const MenuChoice choice = OfferMenu(items, 2, 57, WindowSlot::SampleChooser, helpTopic);
    if (choice.exit != Exit::Done) return choice.exit;
    select(choice.item);
    const Exit grouping = BuildClasses(Data.currentSample.view());
    if (grouping == Exit::Done) {
      if (Data.currentKind == DataKind::Numeric) ClearWindow(WindowSlot::ClassWidthDialog);
      return Exit::Done;
    }
    // Any other exit from the grouping, such as Esc in the width dialog, goes round the loop and
    // offers the chooser again.
    if (grouping == Exit::F3) return Exit::F3;
  }
}

}  // namespace zetstat
