#include "zetstat/shell/main_screen.h"

#include "zetstat/analysis/analysis_menu.h"
#include "zetstat/analysis/readings.h"
#include "zetstat/data/data_menu.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/messages.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {

constexpr int kTitleArea = 6, kMessageLine = 38, kWorkArea = 39, kKeyLine = 40;

struct MainScreenState {
  Text<255> title;
  BarLabels barLabels;
  int16_t barSelection = 1;
  bool exitProgram = false, leaveScreen = false, leaveBar = false;
};

void copyBarLabels(MainScreenState& s) {
  s.barLabels[1] = CommandText[kCmdBarData].str();
  s.barLabels[2] = CommandText[kCmdBarAnalysis].str();
}

void clearMessageLine() { ClearWindow(kMessageLine); }

void openWorkArea() { OpenArea(kWorkArea, 0, 5 * Screen.lineHeight + 8, Screen.maxColumn, 23 * Screen.lineHeight, 2, 0, 0, 240, 3); }

void clearAndFrameWorkArea() {
  UseWindow(kWorkArea);
  ClearWindow(kWorkArea);
  FrameWindow();
}

// Both menu-bar slots, cleared if asked, the selected one framed if asked, labels drawn.
void drawBar(MainScreenState& s, bool clear, bool frameSelection) {
  for (int slot = 1; slot <= 2; ++slot) {
    UseWorld(1);
    UseWindow(slot);
    if (clear) ClearWindow(slot);
    if (frameSelection && slot == s.barSelection) FrameWindow();
  }
  DrawBarLabels(s.barLabels, 1, 2);
}

void drawScreen(MainScreenState& s) {
  HelpContext = 1;
  copyBarLabels(s);
  const int bw = Screen.barSlotWidth, lh = Screen.lineHeight;
  OpenArea(1, 0, 0, bw - 1, lh + 3, 1, 0, 0, 48, 3);
  OpenArea(2, bw, 0, 2 * bw - 1, lh + 3, 1, 0, 0, 48, 3);
  drawBar(s, true, false);
  // Where the menu bar's second slot reaches the title's text (the wider
  // slots of a 90-column screen), the title stands below the bar, so that
  // neither the slot's clearing nor its frame touches it.
  const int titleX = 27 * 8 + 21 * (25 * 8 - 1) / 80, slotEnd = 2 * Screen.barSlotWidth * 8 - 1;
  const int titleTop = slotEnd >= titleX ? lh + 4 : lh - 3;
  OpenArea(kTitleArea, 27, titleTop, 51, 2 * lh - 3, 2, 0, 0, 80, 6);
  UseWorld(2);
  UseWindow(kTitleArea);
  DrawWorldText(21, 0, s.title.str(), kFontSmall, kHorizontal, 4, 4);
  SetDrawColor(15);
  SetWindow(kWorkArea, 0, 5 * lh + 8, Screen.maxColumn, 23 * lh);
  UseWindow(kWorkArea);
  FrameWindow();
  SetWorld(2, 0, 0, 240, 3);
  OpenArea(kKeyLine, 0, 23 * lh + 1, Screen.maxColumn, Screen.maxY, 4, 0, 0, 240, 6);
  SetDrawColor(15);
  auto key = [](Real x, const std::string& text) { DrawWorldText(x, 0.1, text, kFontSmall, kHorizontal, 4, 2); };
  key(4, CommandText[kCmdKeyLineFirst].str());
  key(43, "Esc=" + CommandText[kCmdBackKey].str());
  key(100, "F1=" + CommandText[kCmdHelpKey].str());
  key(148, "F3=" + CommandText[kCmdEndKey].str());
  key(196, "F10=" + CommandText[kCmdMenuKey].str());
}

void help() {
  ShowContextHelp();
  openWorkArea();
}

// The analysis entry's answer: the data set can be analysed, or it cannot
// and the bar stays, or it cannot and the main screen is drawn again.
enum class AnalysisEntry { kAllowed, kRefused, kRefusedRedraw };

// The analysis entry's checks; a refusal shows its message.
AnalysisEntry analysisAllowed() {
  if (Data.currentKind == DataKind::Distribution) {
    if (Data.classCount == 0) {
      ShowMessage("ZETE013");
      return AnalysisEntry::kRefused;
    }
    // A frequency left blank, or one that does not read as a positive whole
    // number, holds no observations, like "0".
    int zero = 0;
    for (int i = 1; i <= Data.classCount; ++i) zero += FrequencyOf(Data.classFreq[i].view()) == 0;
    if (zero == Data.classCount) {
      ShowMessage("ZETI033");  // all frequencies "0"
      return AnalysisEntry::kRefusedRedraw;
    }
    return AnalysisEntry::kAllowed;
  }
  if (Data.count1 == 0 && Data.count2 == 0) {
    ShowMessage("ZETE013");
    return AnalysisEntry::kRefused;
  }
  return AnalysisEntry::kAllowed;
}

void menuBarLoop(MainScreenState& s) {
  UseWorld(2);
  UseWindow(kWorkArea);
  ClearWindow(kWorkArea);
  FrameWindow();
  s.barSelection = 1;
  drawBar(s, false, true);
  ShowMessage("ZETI036");
  s.leaveBar = false;
  while (!s.leaveBar) {
    const uint8_t key = ReadKey();
    clearMessageLine();
    if (key == kKeyEsc) {
      s.leaveBar = s.leaveScreen = true;
    } else if (key == kKeyEnter && s.barSelection == 1) {
      if (!DataSetEmpty() || Data.pairCount != 0) clearAndFrameWorkArea();
      const Exit exit = DataMenu();
      copyBarLabels(s);
      if (exit == Exit::Esc) SetWorld(1, 0, 0, 48, 3);  // the bar stays on the data entry
      else s.leaveBar = s.leaveScreen = true;
    } else if (key == kKeyEnter) {
      const AnalysisEntry entry = analysisAllowed();
      if (entry != AnalysisEntry::kAllowed) {
        if (entry == AnalysisEntry::kRefusedRedraw) s.leaveBar = s.leaveScreen = true;
        continue;
      }
      const Exit exit = ShowAnalysisMenu();
      copyBarLabels(s);
      if (exit == Exit::Esc) SetWorld(1, 0, 0, 48, 3);
      else s.leaveBar = s.leaveScreen = true;
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        help();
      } else if (scan == kScanF3) {
        s.leaveBar = s.leaveScreen = true;
      } else if (scan == kScanLeft || scan == kScanRight) {
        UseWorld(1);
        UseWindow(s.barSelection);
        ClearWindow(s.barSelection);
        s.barSelection = scan == kScanLeft ? int16_t(((s.barSelection + 2 - 2) % 2) + 1)
                                           : int16_t((s.barSelection % 2) + 1);
        drawBar(s, true, true);
      } else {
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
      ShowMessage("ZETI030");
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanF1) {
        help();
      } else if (scan == kScanF3) {
        s.leaveScreen = s.exitProgram = true;
        ClearScreen();
        ReleaseAllAreas();
      } else if (scan == kScanF10) {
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

void MainScreen() {
  MainScreenState s;
  InitScreen();
  ClearDataSet();
  ClearScreen();
  LookupText("ZETS020");
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  s.title = CatalogString.view();
  OpenArea(kMessageLine, 0, 2 * Screen.lineHeight - 3, Screen.maxColumn, 3 * Screen.lineHeight, 2, 0, 0, 240, 3);
  ClearWindow(kMessageLine);
  ShowMessage("ZETI030");
  while (!s.exitProgram) {
    drawScreen(s);
    screenLoop(s);
  }
  CloseGraphics();
}

}  // namespace zetstat
