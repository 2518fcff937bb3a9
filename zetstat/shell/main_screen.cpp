/*
 * Runs the main screen that zetstat shows between its menus. MainScreen resets the run state,
 * opens the screen and the message line, and reads the title from catalogue text ZETS020; a failed
 * lookup goes to the fatal error screen. It then alternates between drawScreen and screenLoop
 * until exitProgram is set. The two loops share one MainScreenState. screenLoop handles the idle
 * keys, and F10 enters menuBarLoop, which moves between the data slot and the analysis slot and
 * opens DataMenu or ShowAnalysisMenu. Leaving the bar other than by staying on it sets
 * leaveScreen, so the whole screen is drawn again.
 */
#include "zetstat/shell/main_screen.h"

#include "zetstat/analysis/analysis_menu.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/data_menu.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/run_state.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


// The state both key loops share. barLabels is filled at indices 1 and 2. barSelection is 1 for
// the data slot and 2 for the analysis slot. leaveBar ends menuBarLoop, leaveScreen ends
// screenLoop, and exitProgram ends MainScreen's redraw loop.
struct MainScreenState {
  Text<255> title;
  BarLabels barLabels;
  int16_t barSelection = 1;
  bool exitProgram = false, leaveScreen = false, leaveBar = false;
};

// Runs again after each submenu returns, so the bar always draws what CommandText holds at that
// moment.
void copyBarLabels(MainScreenState& s) {
  s.barLabels[1] = CommandText[kCmdBarData].str();
  s.barLabels[2] = CommandText[kCmdBarAnalysis].str();
}

void clearMessageLine() { ClearWindow(WindowSlot::MessageLine); }

void openWorkArea() { OpenArea(WindowSlot::WorkArea, WorkAreaRect(), WorldSlot::Lines, kTextLineWorld); }

void clearAndFrameWorkArea() {
  UseWindow(WindowSlot::WorkArea);
  ClearWindow(WindowSlot::WorkArea);
  FrameWindow();
}

// Both menu-bar slots, cleared if asked, the selected one framed if asked, labels drawn.
void drawBar(MainScreenState& s, bool clear, bool frameSelection) {
  // The world and window are chosen again for each slot because FrameWindow draws in the current
  // window, and only the selected slot gets a frame.
  for (int entry = 1; entry <= 2; ++entry) {
    UseWorld(WorldSlot::Panel);
    UseWindow(MenuBarSlot(entry));
    if (clear) ClearWindow(MenuBarSlot(entry));
    if (frameSelection && entry == s.barSelection) FrameWindow();
  }
  DrawBarLabels(s.barLabels, 1, 2);
}

void drawScreen(MainScreenState& s) {
  // Puts the help topic back to the main screen's, since a submenu may have changed it (the
  // analysis menu leaves 10).
  HelpContext = 1;
  copyBarLabels(s);
  OpenArea(WindowSlot::MenuBarData, MenuBarRect(1), WorldSlot::Panel, kMenuBarWorld);
  OpenArea(WindowSlot::MenuBarAnalysis, MenuBarRect(2), WorldSlot::Panel, kMenuBarWorld);
  drawBar(s, true, false);
  // Where the menu bar's second slot reaches the title's text (the wider
  // slots of a 90-column screen), the title stands below the bar, so that
  // neither the slot's clearing nor its frame touches it.
  const int titleX = 27 * 8 + 21 * (25 * 8 - 1) / 80, slotEnd = 2 * Screen.barSlotWidth * 8 - 1;
  const int titleTop = slotEnd >= titleX ? MenuBarBottom() + 1 : Screen.lineHeight - 3;
  OpenArea(WindowSlot::TitleArea, {27, titleTop, 51, MessageLineTop()}, WorldSlot::Lines, {0, 0, 80, 6});
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::TitleArea);
  DrawWorldText(21, 0, s.title.str(), kFontSmall, kHorizontal, 4, 4);
  SetDrawColor(15);
  // The work-area window is set again before it is framed, because OpenArea is not called for it
  // here.
  SetWindow(WindowSlot::WorkArea, WorkAreaRect());
  UseWindow(WindowSlot::WorkArea);
  FrameWindow();
  SetWorld(WorldSlot::Lines, kTextLineWorld);
  OpenArea(WindowSlot::KeyLine, KeyLineRect(), WorldSlot::Menu, kKeyLineWorld);
  SetDrawColor(15);
  // Each key label is drawn at world y 0.1 and an x of its own in the key-line world; the x values
  // 4, 43, 100, 148 and 196 space the five labels along the line.
  auto key = [](Real x, const std::string& text) { DrawWorldText(x, 0.1, text, kFontSmall, kHorizontal, 4, 2); };
  key(4, CommandText[kCmdKeyLineFirst].str());
  key(43, "Esc=" + CommandText[kCmdBackKey].str());
  key(100, "F1=" + CommandText[kCmdHelpKey].str());
  key(148, "F3=" + CommandText[kCmdEndKey].str());
  key(196, "F10=" + CommandText[kCmdMenuKey].str());
}

void help() {
  ShowContextHelp();
  // After the context help, the work area is opened again so that later drawing has its window and
  // text-line world.
  openWorkArea();
}

// The analysis entry's answer: the data set can be analysed, or it cannot
// and the bar stays, or it cannot and the main screen is drawn again.
enum class AnalysisEntry { kAllowed, kRefused, kRefusedRedraw };

// The analysis entry's checks; a refusal shows its message.
AnalysisEntry analysisAllowed() {
  // For a distribution, the check is whether there are classes and whether any class holds
  // observations; sample counts do not matter here.
  if (Data.currentKind == DataKind::Distribution) {
    if (Data.classCount == 0) {
      ShowMessage("ZETE013");
      return AnalysisEntry::kRefused;
    }
    // A frequency left blank, or one that does not read as a positive whole
    // number, holds no observations, like "0".
    int zero = 0;
    // Each class whose frequency reads as 0 adds one. For example, classes "1" and "2" with
    // frequencies "0" and blank give zero = 2 = classCount, so ZETI033 is shown and the screen is
    // redrawn.
    for (int i = 1; i <= Data.classCount; ++i) zero += FrequencyOf(Data.classFreq[i].view()) == 0;
    if (zero == Data.classCount) {
      ShowMessage("ZETI033");  // all frequencies "0"
      return AnalysisEntry::kRefusedRedraw;
    }
    return AnalysisEntry::kAllowed;
  }
  // For samples, the entry is refused only when both samples are empty; one non-empty sample is
  // enough to open the menu.
  if (Data.count1 == 0 && Data.count2 == 0) {
    ShowMessage("ZETE013");
    return AnalysisEntry::kRefused;
  }
  return AnalysisEntry::kAllowed;
}

void menuBarLoop(MainScreenState& s) {
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  ClearWindow(WindowSlot::WorkArea);
  FrameWindow();
  // Each visit to the bar starts on the data slot, framed, with hint ZETI036 in the message line.
  s.barSelection = 1;
  drawBar(s, false, true);
  ShowMessage("ZETI036");
  s.leaveBar = false;
  while (!s.leaveBar) {
    const uint8_t key = ReadKey();
    // Each key clears the message line, so a message stays until the next key press.
    clearMessageLine();
    if (key == kKeyEsc) {
      // Leaving the bar also leaves screenLoop, so MainScreen draws the whole screen again.
      s.leaveBar = s.leaveScreen = true;
    } else if (key == kKeyEnter && s.barSelection == 1) {
      // The work area is cleared and framed only when the data set has values or regression pairs;
      // otherwise it stays as drawn.
      if (!DataSetEmpty() || Data.pairCount != 0) clearAndFrameWorkArea();
      const Exit exit = DataMenu();
      copyBarLabels(s);
      // After Esc the bar's panel world is set back and the loop goes on with the data slot still
      // selected. Any other exit (Done or F3) leaves both loops and redraws the screen.
      if (exit == Exit::Esc) SetWorld(WorldSlot::Panel, kMenuBarWorld);  // the bar stays on the data entry
      else s.leaveBar = s.leaveScreen = true;
    } else if (key == kKeyEnter) {
      const AnalysisEntry entry = analysisAllowed();
      if (entry != AnalysisEntry::kAllowed) {
        // A plain refusal keeps the bar and waits for the next key. kRefusedRedraw leaves both
        // loops so the screen is drawn again.
        if (entry == AnalysisEntry::kRefusedRedraw) s.leaveBar = s.leaveScreen = true;
        continue;
      }
      const Exit exit = ShowAnalysisMenu();
      copyBarLabels(s);
      if (exit == Exit::Esc) SetWorld(WorldSlot::Panel, kMenuBarWorld);
      else s.leaveBar = s.leaveScreen = true;
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        help();
      } else if (scan == kScanF3) {
        s.leaveBar = s.leaveScreen = true;
      } else if (scan == kScanLeft || scan == kScanRight) {
        UseWorld(WorldSlot::Panel);
        UseWindow(MenuBarSlot(s.barSelection));
        // The old slot is cleared before the selection moves so its frame disappears; drawBar then
        // frames the new slot.
        ClearWindow(MenuBarSlot(s.barSelection));
        // With two slots, both arrows move to the other slot: Left from 1 gives ((1+2-2)%2)+1 = 2,
        // and Right from 2 gives (2%2)+1 = 1.
        s.barSelection = scan == kScanLeft ? int16_t(((s.barSelection + 2 - 2) % 2) + 1)
                                           : int16_t((s.barSelection % 2) + 1);
        drawBar(s, true, true);
      } else {
        // Any extended key other than F1, F3, Left and Right shows ZETE020, as does any unhandled
        // plain key below.
        ShowMessage("ZETE020");
      }
    } else {
      ShowMessage("ZETE020");
    }
  }
}

void screenLoop(MainScreenState& s) {
  s.leaveScreen = false;
  while (!s.leaveScreen) {
    const uint8_t key = ReadKey();
    clearMessageLine();
    if (key == kKeyEnter) {
      // Enter on the idle screen only repeats the hint that was shown when the screen opened.
      ShowMessage("ZETI030");
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        help();
      } else if (scan == kScanF3) {
        // F3 ends the run: the screen is cleared and every area released before MainScreen closes
        // graphics.
        s.leaveScreen = s.exitProgram = true;
        ClearScreen();
        ReleaseAllAreas();
      } else if (scan == kScanF10) {
        // menuBarLoop always returns with leaveScreen set, so this loop ends and the screen is
        // redrawn.
        menuBarLoop(s);
      } else {
        ShowMessage("ZETE020");
      }
    } else {
      ShowMessage("ZETE020");
    }
  }
}

}  // namespace

// Shows the main screen from a fresh run state until F3 on the idle screen, then closes graphics.
void MainScreen() {
  MainScreenState s;
  // The run state must be reset before InitScreen, because resetting replaces the Screen state
  // that InitScreen fills.
  ResetRunState();
  InitScreen();
  ClearScreen();
  LookupText("ZETS020");
  // A missing title is fatal: ShowFatalError receives the ErrorReport left by the lookup.
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  s.title = CatalogString.view();
  OpenArea(WindowSlot::MessageLine, MessageLineRect(), WorldSlot::Lines, kTextLineWorld);
  ClearWindow(WindowSlot::MessageLine);
  // The message line is not redrawn by drawScreen, so this first hint stays there until the first
  // key.
  ShowMessage("ZETI030");
  while (!s.exitProgram) {
    drawScreen(s);
    screenLoop(s);
  }
  CloseGraphics();
}

}  // namespace zetstat
