#include "zetstat/analysis/sample_choice.h"

#include "zetstat/analysis/class_building.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/messages.h"

namespace zetstat {

namespace {

void select(int s) {
  Data.currentSample = s == 1 ? "1" : "2";
  Data.currentKind = s == 1 ? Data.kind1 : Data.kind2;
}
}  // namespace

bool TwoSamples() { return Data.count1 != 0 && Data.count2 != 0; }

bool ChooseAndGroupSample(std::string_view helpTopic) {
  if (!TwoSamples()) {
    select(Data.count1 != 0 ? 1 : 2);
    BuildClasses(Data.currentSample.view());
    return StatusCode != kStatusEsc && StatusCode != kStatusF3;
  }
  MenuItems items;
  PrepareSampleChoice(items);
  for (;;) {
    int16_t choice = OfferMenu(items, 2, 57, WindowSlot::SampleChooser, helpTopic);
    if (choice == 0) return false;
    select(choice);
    BuildClasses(Data.currentSample.view());
    if (StatusCode == kStatusOk) {
      if (Data.currentKind == 'N') ClearWindow(WindowSlot::ClassWidthDialog);
      return true;
    }
    if (StatusCode == kStatusF3) return false;
  }
}

}  // namespace zetstat
