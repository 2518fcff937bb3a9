// The graphics screen of zetstat: opening and closing the mode, the screen
// state every layout is computed from, and the two-level coordinates through
// which all drawing goes. Screen windows are given in 8-pixel columns and pixel
// rows; inside the current window, drawing uses Real world coordinates mapped
// linearly onto it.
#pragma once

#include <cstdint>
#include <string>

namespace zetstat {

using Real = double;

struct WorldRect {
  Real x1, y1, x2, y2;
};
struct WindowRect {
  int col1, row1, col2, row2;
};

inline constexpr int kWorldSlots = 4, kWindowSlots = 40;

// The window slots, named after what the program shows in them. The main
// screen's fixed areas keep their slots for the whole run; the pop-ups and
// charts define theirs each time they open.
enum class WindowSlot : int16_t {
  MenuBarData = 1,         // the menu bar's first entry: the data menu
  MenuBarAnalysis = 2,     // the menu bar's second entry: the analysis menu
  UpperStrip = 4,          // the strip of sample 1, or of the class values
  LowerStrip = 5,          // the strip of sample 2, or of the frequencies
  TitleArea = 6,
  DataMenu = 12,
  AnalysisMenu = 16,
  NewDataMenu = 19,        // samples or a distribution
  ClassWidthDialog = 21,
  SaveSampleChooser = 22,  // which sample to save in the archive
  LoadSlotChooser = 23,    // which sample slot an archive record loads into
  SampleChooser = 24,      // which sample an analysis runs on
  ArchiveNameDialog = 25,
  ArchiveList = 26,
  RegressionPlot = 30,
  ChartBars = 33,          // the bars of the frequency chart
  ChartArea = 37,          // a chart's frame, axes and captions, or the frequency table
  MessageLine = 38,
  WorkArea = 39,
  KeyLine = 40,            // the function-key line; the help viewer borrows it
};
// The slot of menu-bar entry 1 or 2.
constexpr WindowSlot MenuBarSlot(int entry) { return WindowSlot(entry); }

// The world slots, named after the kind of drawing that uses them.
enum class WorldSlot : int16_t {
  Panel = 1,  // the menu-bar labels, the archive list, the class dialogue, a chart's frame
  Lines = 2,  // lines of text 240 units wide: the message line, the work area, the strips
  Chart = 3,  // a chart's values
  Menu = 4,   // the menus and their dialogues, the key line, the help page
};

// The state of the graphics screen: its size and the metrics every layout is
// computed from, the drawing colour and modes, the world and window tables and
// the mapping of the current world onto the current window. The operations of
// this header own it and keep it consistent; the screens read it, and switch
// the pixel mode (and the pie chart the aspect factor) around their drawing.
struct ScreenState {
  int16_t maxX = 639, maxY = 479;
  int16_t maxColumn = 79;    // last 8-pixel column: 89 on Hercules, else 79
  int16_t drawColor = 15;
  int16_t lineHeight = 19;   // computed when the screen is initialised
  int16_t barSlotWidth = 16; // computed when the screen is initialised
  Real aspectFactor = 1.0;
  int16_t graphDriver = 0, graphMode = 0;
  bool graphicsActive = false;
  bool pixelMode = false;    // coordinates are pixels, no mapping
  bool clippingOn = true;    // drawing is limited to the current window

  WorldRect world[kWorldSlots + 1] = {};     // slots 1..4
  WindowRect window[kWindowSlots + 1] = {};  // slots 1..40
  int16_t currentWorldSlot = 1, currentWindowSlot = 1;

  // The mapping factors of the current world onto the current window.
  Real ax = 1, bx = 0, ay = 1, by = 0;
};

// The screen of the run.
extern ScreenState Screen;

// The adapter the profile asks for (the last field of its record 1): 2 forces
// the CGA adapter in 640 x 200, any other value leaves it to detection.
extern int16_t GraphicsSetting;
inline constexpr int16_t kForceCga = 2;

// The rectangle window `slot` was last given.
inline const WindowRect& WindowRectOf(WindowSlot slot) { return Screen.window[int(slot)]; }

// Font and direction numbers of the text operations.
inline constexpr int kFontDefault = 0, kFontSmall = 2;
inline constexpr int kHorizontal = 0, kVertical = 1;

// Line height and bar slot width from the screen's size (InitScreen calls it).
void ComputeScreenMetrics();

void OpenGraphics();
void InitScreen();
void CloseGraphics();
void SetDrawColor(int colour);
void ClearScreen();
void SetWorld(WorldSlot slot, Real x1, Real y1, Real x2, Real y2);
void SetWorld(WorldSlot slot, const WorldRect& extent);
void UseWorld(WorldSlot slot);
void SetWindow(WindowSlot slot, int col1, int row1, int col2, int row2);
void SetWindow(WindowSlot slot, const WindowRect& rect);
void UseWindow(WindowSlot slot);
void ClearWindow(WindowSlot slot);
void FrameWindow();
int16_t WorldX(Real x);
int16_t WorldY(Real y);
// Limits a pixel line to the current window; false when nothing of it is visible.
bool ClipToWindow(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
void DrawWorldPoint(Real x, Real y);
void DrawWorldLine(Real x1, Real y1, Real x2, Real y2, int lineStyle);
void DrawScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int lineStyle);
void DrawWorldBox(Real x1, Real y1, Real x2, Real y2, int lineStyle);
// Text of PC characters with its top-left corner at (x, y).
void DrawWorldText(Real x, Real y, const std::string& text, int font, int direction, Real width, Real height);
// The same for one line of a list: the text is kept within the band of world
// rows bandTop..bandBottom (and its window), clear of the lines above and below.
void DrawWorldTextInBand(Real x, Real y, const std::string& text, int font, int direction, Real width, Real height,
                         Real bandTop, Real bandBottom);
void DrawHLine(int16_t x1, int16_t x2, int16_t y);
void DrawMarkRight(Real x, Real y);
void DrawMarkUp(Real x, Real y);
void DrawMarkStar(Real x, Real y, int size, int colour);

// Codes -1 .. -11 end the program with a message (exit code 0); any other code
// returns at once and the caller abandons its operation.
void GraphicsError(int operation, int code);

}  // namespace zetstat
