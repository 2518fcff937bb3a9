/*
 * Runs the analysis menu. It opens and saves the menu window, offers three command texts as
 * choices, and dispatches to the bar chart, the frequency table or regression until one of them
 * completes. The shared Data set decides when regression is possible and when the menu window is
 * cleared. On return, the Menu world is set back to the key line.
 */
#include "zetstat/analysis/analysis_menu.h"

#include "zetstat/analysis/frequency_bar_chart.h"
#include "zetstat/analysis/frequency_table.h"
#include "zetstat/analysis/regression.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {

namespace {
}

// Regression needs two numeric series of equal, non-zero length.
bool RegressionPossible() {
  return Data.kind1 == DataKind::Numeric && Data.kind2 == DataKind::Numeric && Data.count1 == Data.count2 &&
         Data.count1 != 0;
}

Exit ShowAnalysisMenu() {
  HelpContext = 10;
  OpenArea(WindowSlot::AnalysisMenu, {1, BarMenuTop(), Screen.barSlotWidth + 4, 9 * Screen.lineHeight + 6}, WorldSlot::Menu,
           MenuWorld(57, 3));
  SaveArea(WindowSlot::AnalysisMenu);
  MenuItems items;
  for (int i = 1; i <= 3; ++i) items[i] = CommandText[kCmdAnalysisFirst + i - 1].view();
  Exit exit = Exit::Done;
  for (bool leave = false; !leave;) {
    // Any exit other than Done, such as leaving the menu, ends the loop with that exit.
    const MenuChoice choice = OfferMenu(items, 3, 57, WindowSlot::AnalysisMenu, "SA");
    exit = choice.exit;
    if (exit != Exit::Done) break;
    switch (choice.item) {
      case 1:
        exit = ShowFrequencyBarChart();
        // Esc from the chart returns to the menu instead of leaving it.
        if (exit == Exit::Esc) continue;
        // With no classes, the menu window is cleared before leaving.
        if (Data.classCount == 0) ClearWindow(WindowSlot::AnalysisMenu);
        leave = true;
        break;
      case 2:
        exit = ShowFrequencyTable();
        if (exit == Exit::Esc) {
          // The work area is reframed before the menu is offered again.
          UseWindow(WindowSlot::WorkArea);
          FrameWindow();
          continue;
        }
        if (Data.classCount == 0) ClearWindow(WindowSlot::AnalysisMenu);
        leave = true;
        break;
      default:
        if (RegressionPossible()) {
          UseWindow(WindowSlot::WorkArea);
          ClearWindow(WindowSlot::WorkArea);
          FrameWindow();
          ShowRegression();
          leave = true;
        } else {
          // Otherwise message ZETE038 is shown and the menu stays open.
          ShowMessage("ZETE038");
        }
    }
  }
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  return exit;
}

}  // namespace zetstat
