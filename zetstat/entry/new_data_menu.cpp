#include "zetstat/entry/new_data_menu.h"

#include "zetstat/data/data_set.h"
#include "zetstat/entry/distribution_entry.h"
#include "zetstat/entry/sample_entry.h"
#include "zetstat/entry/strips.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"

namespace zetstat {

namespace {
}

void NewDataMenu() {
  StatusCode = kStatusOk;
  SetTextScale();
  MenuItems items;
  items[1] = CommandText[kCmdNewDataFirst].view();
  items[2] = CommandText[kCmdNewDataFirst + 1].view();
  OpenArea(WindowSlot::NewDataMenu, DataMenuChooserRect(), WorldSlot::Menu, MenuWorld(57, 2));
  for (bool again = true; again;) {
    HelpContext = 3;
    SetWorld(WorldSlot::Menu, MenuWorld(57, 2));
    int16_t choice = 0;
    ChooseFromMenu(items, 2, 57, WindowSlot::NewDataMenu, choice, "SDD");
    if (StatusCode == kStatusEsc) break;
    if (StatusCode == kStatusF3) {
      ClearWindow(WindowSlot::WorkArea);
      break;
    }
    if (choice == 1) {
      EnterSamples();
    } else {
      if (!(Data.currentSample == "0")) {
        ShowMessage("ZETE043");
        StatusCode = kStatusEsc;
      } else if (Data.loadState == '0') {
        EnterDistribution();
      } else {
        ShowMessage("ZETI027");
      }
      if (Data.classCount == 0 && Data.currentSample == "0") ClearStrips();
    }
    again = StatusCode == kStatusEsc;
  }
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
}

}  // namespace zetstat
