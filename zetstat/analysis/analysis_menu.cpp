#include "zetstat/analysis/analysis_menu.h"

#include "zetstat/analysis/frequency_bar_chart.h"
#include "zetstat/analysis/frequency_table.h"
#include "zetstat/analysis/regression.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"

namespace zetstat {

namespace {
}

bool RegressionPossible() {
  return Data.kind1 == 'N' && Data.kind2 == 'N' && Data.count1 == Data.count2 && Data.count1 != 0;
}

void ShowAnalysisMenu() {
  HelpContext = 10;
  StatusCode = kStatusOk;
  OpenArea(WindowSlot::AnalysisMenu, {1, BarMenuTop(), BarSlotWidth + 4, 9 * LineHeight + 6}, WorldSlot::Menu,
           MenuWorld(57, 3));
  SaveArea(WindowSlot::AnalysisMenu);
  MenuItems items;
  for (int i = 1; i <= 3; ++i) items[i] = CommandText[kCmdAnalysisFirst + i - 1].view();
  for (bool leave = false; !leave;) {
    int16_t choice = OfferMenu(items, 3, 57, WindowSlot::AnalysisMenu, "SA");
    if (choice == 0) break;
    switch (choice) {
      case 1:
        ShowFrequencyBarChart();
        if (StatusCode == kStatusEsc) continue;
        if (Data.classCount == 0) ClearWindow(WindowSlot::AnalysisMenu);
        leave = true;
        break;
      case 2:
        ShowFrequencyTable();
        if (StatusCode == kStatusEsc) {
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
          ShowMessage("ZETE038");
        }
    }
  }
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
}

}  // namespace zetstat
