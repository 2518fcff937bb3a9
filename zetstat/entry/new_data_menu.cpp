#include "zetstat/entry/new_data_menu.h"

#include "zetstat/data/data_set.h"
#include "zetstat/entry/distribution_entry.h"
#include "zetstat/entry/sample_entry.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"

namespace zetstat {

namespace {
constexpr int kNewDataWindow = 19;
}

Exit NewDataMenu() {
  SetTextScale();
  MenuItems items;
  items[1] = CommandText[kCmdNewDataFirst].view();
  items[2] = CommandText[kCmdNewDataFirst + 1].view();
  const int lh = Screen.lineHeight;
  OpenArea(kNewDataWindow, 2, 12 * lh + 3, Screen.barSlotWidth + 6, 14 * lh + 6, 4, 0, 0, 57, 6);
  Exit exit = Exit::Done;
  for (bool again = true; again;) {
    HelpContext = 3;
    SetWorld(4, 0, 0, 57, 6);
    const MenuChoice choice = ChooseFromMenu(items, 2, 57, kNewDataWindow, 'S', 'D', 'D', ' ');
    exit = choice.exit;
    if (exit == Exit::Esc) break;
    if (exit == Exit::F3) {
      ClearWindow(39);
      break;
    }
    if (choice.item == 1) {
      exit = EnterSamples();
    } else {
      if (!(Data.currentSample == "0")) {
        ShowMessage("ZETE043");
        exit = Exit::Esc;
      } else if (Data.loadState == '0') {
        exit = EnterDistribution();
      } else {
        ShowMessage("ZETI027");
      }
      if (Data.classCount == 0 && Data.currentSample == "0") ClearStrips();
    }
    again = exit == Exit::Esc;
  }
  SetWorld(4, 0, 0, 240, 6);
  return exit;
}

}  // namespace zetstat
