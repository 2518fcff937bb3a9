/*
 * Offers a two-item menu for new data and runs the entry the chosen item starts: samples for item
 * 1, a distribution for item 2. Item 2 first checks the data set and refuses with a message when a
 * sample is current or the load state is not '0'. The menu opens again only when the last result
 * is Esc; on leaving, the menu world returns to the key line.
 */
#include "zetstat/entry/new_data_menu.h"

#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/distribution_entry.h"
#include "zetstat/entry/sample_entry.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {

namespace {
}

Exit NewDataMenu() {
  SetTextScale();
  MenuItems items;
  items[1] = CommandText[kCmdNewDataFirst].view();
  items[2] = CommandText[kCmdNewDataFirst + 1].view();
  OpenArea(WindowSlot::NewDataMenu, DataMenuChooserRect(), WorldSlot::Menu, MenuWorld(57, 2));
  Exit exit = Exit::Done;
  // Esc from the menu itself breaks out at once; an Esc from an entry, or from a refused item 2,
  // sets `again` and offers the menu again.
  for (bool again = true; again;) {
    HelpContext = 3;
    SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
    const MenuChoice choice = ChooseFromMenu(items, 2, 57, WindowSlot::NewDataMenu, "SDD");
    exit = choice.exit;
    if (exit == Exit::Esc) break;
    if (exit == Exit::F3) {
      ClearWindow(WindowSlot::WorkArea);
      break;
    }
    if (choice.item == 1) {
      exit = EnterSamples();
    } else {
      // A current sample forbids a distribution; setting Esc keeps the menu open for another
      // choice.
      if (!(Data.currentSample == "0")) {
        ShowMessage("ZETE043");
        exit = Exit::Esc;
      } else if (Data.loadState == '0') {
        exit = EnterDistribution();
      } else {
        ShowMessage("ZETI027");
      }
      // When no sample is current and no class is stored, the strip band is cleared so nothing
      // typed or left over stays on screen.
      if (Data.classCount == 0 && Data.currentSample == "0") ClearStrips();
    }
    again = exit == Exit::Esc;
  }
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  return exit;
}

}  // namespace zetstat
