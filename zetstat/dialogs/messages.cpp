/*
 * Puts catalogue texts in the shared places on the screen: the message line, the sample chooser's
 * items and the labels of the value strips. Each text is fetched with LookupText before drawing,
 * and a failed fetch through lookupOrFail ends the program. HelpContext holds the current screen's
 * number, which HelpTopicKey maps to a four-character help topic key.
 */
#include "zetstat/toolkit/layout.h"
#include "zetstat/dialogs/messages.h"

#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/help_viewer.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

// Starts at context 1, whose topic key is "S   ".
int16_t HelpContext = 1;

namespace {

// Fetches a catalogue text or ends the program through the error screen.
void lookupOrFail(std::string_view id) {
  LookupText(id);
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
}

void drawStripLabel(WindowSlot window, int firstRow, int lastRow, bool clear, std::string_view id, Real y) {
  // Each strip spans the full screen width between its two rows and uses the text-line world.
  OpenArea(window, {0, firstRow, Screen.maxColumn, lastRow}, WorldSlot::Lines, kTextLineWorld);
  if (clear) ClearWindow(window);
  lookupOrFail(id);
  DrawWorldText(4, y, CatalogString.str(), kFontSmall, kHorizontal, 4, 2);
}

}  // namespace

void ShowMessage(std::string_view id) {
  SetDrawColor(15);
  lookupOrFail(id);
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::MessageLine);
  // The fourth character marks the kind: "ZETE020" is drawn in colour 12 with a beep, while an "I"
  // message is drawn in colour 15.
  if (id.size() > 3 && id[3] == 'E') {
    SetDrawColor(12);
    Sound(3000);
    Delay(250);
    NoSound();
  }
  DrawWorldText(4, -0.5, CatalogMessage.str(), kFontSmall, kHorizontal, 4, 2);
  SetDrawColor(15);
}

std::string_view HelpTopicKey(int context) {
  static const char* const kKeys[] = {"S   ", "SD  ", "SDD ", "SDDS", "SDDD", "SDR ", "SDM ",
                                      "SDS ", "SDC ", "SA  ", "SAI ", "SAA ", "SAC "};
  // An empty view outside 1..13 makes ShowContextHelp return without showing anything.
  if (context < 1 || context > 13) return {};
  // Keys are padded to four characters: context 1 gives "S   ", and context 13 gives "SAC ".
  return kKeys[context - 1];
}

void ShowContextHelp() {
  std::string_view key = HelpTopicKey(HelpContext);
  if (key.empty()) return;
  ShowHelp(key);
}

void PrepareSampleChoice(MenuItems& items) {
  // The menu world is sized for two items 57 wide, and the area is saved before anything is drawn,
  // so a later RestoreArea can put back the pixels.
  OpenArea(WindowSlot::SampleChooser, {2, 10 * Screen.lineHeight + 3, Screen.barSlotWidth + 6, 12 * Screen.lineHeight + 6}, WorldSlot::Menu,
           MenuWorld(57, 2));
  SaveArea(WindowSlot::SampleChooser);
  LookupText("ZETS026");
  items[1] = CatalogString.view();
  LookupText("ZETS027");
  items[2] = CatalogString.view();
}

void DrawSampleStripLabel1() {
  // The sample labels clear their strip first; the class and frequency labels draw over what is
  // there. The frequency label sits at y 0.2 and ends at FrequencyStripBottom.
  drawStripLabel(WindowSlot::UpperStrip, UpperStripTop(), LowerStripTop(), true, "ZETS026", 0.1);
}
void DrawSampleStripLabel2() {
  drawStripLabel(WindowSlot::LowerStrip, LowerStripTop(), StripsBottom(), true, "ZETS027", 0.1);
}
void DrawClassStripLabel() {
  drawStripLabel(WindowSlot::UpperStrip, UpperStripTop(), LowerStripTop(), false, "ZETS028", 0.1);
}
void DrawFrequencyStripLabel() {
  drawStripLabel(WindowSlot::LowerStrip, LowerStripTop(), FrequencyStripBottom(), false, "ZETS029", 0.2);
}

}  // namespace zetstat
