/*
 * Draws text into the graphics-mode video memory as a teletype does, one 8 x 8 font glyph a cell.
 * Write hands each character to Put, which draws it or moves the cursor kept in Raiders, and
 * traces each unbroken run on one row as one text. The print and erase calls set the cursor from
 * the record first.
 */
#include "cometraiders/text.h"

#include <string>

#include "platform/cp437.h"
#include "platform/font_data.h"

namespace cometraiders {
namespace {

constexpr int kTextColumns = 80, kTextRows = 25, kCellHeight = 8;
constexpr uint8_t kBackspace = 0x08, kLineFeed = 0x0A, kCarriageReturn = 0x0D;

constexpr char kTitleText[] =
    "high score\r\n\n\n\n"
    "                     C O M E T    R A I D E R S    I I \r\n"
    "                                                           \r\n\n\n"
    "                  --------------Ship Controls-----------------\r\n\n"
    "                      CURSOR UP/DOWN    - SHIP UP/DOWN \r\n"
    "                      CURSOR LEFT/RIGHT - SHIP LEFT/RIGHT \r\n"
    "                      SPACE             - FIRE MISSILE \r\n\r\n\n"
    "                  --------------Game Controls------------------\r\n\n"
    "                      RETURN            - GAME START\r\n"
    "                      SCROLL LOCK/F12   - PAUSE/CONTINUE\r\n"
    "                      Q                 - QUIET (SOUND ON/OFF)\r\n"
    "                      ESC               - GAME END";

constexpr char kCongratulationText[] =
    "Congratulations!!!\r\n"
    "You are the new hi-scorer.\r\n"
    "Enter your initials, then press the RETURN key.\r\n";

// Scrolls the whole screen up one text row and blanks the last.
void ScrollUp(VideoMemory& video) {
  // 200 pixel rows; each takes the bytes 8 rows below it, and the last 8, having none below, are
  // zeroed. Going top down reads each source row before it is overwritten.
  constexpr int lines = kTextRows * kCellHeight;
  for (int y = 0; y < lines; ++y) {
    uint16_t to = ScreenAddress(y, 0);
    for (int x = 0; x < kBytesPerRow; ++x)
      video[to + x] = y + kCellHeight < lines ? video[ScreenAddress(y + kCellHeight, x)] : 0;
  }
}

void LineFeed(Raiders& g) {
  // On the last row the cursor stays where it is and the text moves up instead.
  if (g.cursor.row + 1 < kTextRows) ++g.cursor.row;
  else ScrollUp(g.video);
}

// Writes a character without tracing it.
void Put(Raiders& g, uint8_t ch) {
  switch (ch) {
    case kCarriageReturn: g.cursor.column = 0; return;
    case kLineFeed: LineFeed(g); return;
    case kBackspace:
      if (g.cursor.column > 0) --g.cursor.column;
      return;
    default: break;
  }
  const uint8_t* glyph = platform::fontdata::kBitmap8x8[ch];
  for (int i = 0; i < kCellHeight; ++i) g.video[ScreenAddress(g.cursor.row * kCellHeight + i, g.cursor.column)] = glyph[i];
  // Writing in column 79 moves the cursor to 80, which wraps to column 0 of the next row; on row
  // 24 that scrolls the screen.
  if (++g.cursor.column == kTextColumns) {
    g.cursor.column = 0;
    LineFeed(g);
  }
}

bool IsControl(uint8_t ch) { return ch == kCarriageReturn || ch == kLineFeed || ch == kBackspace; }

// Writes the characters, tracing each run written on one row as one text; a
// record ends at a 00h byte.
void Write(Raiders& g, uint8_t colour, std::string_view text, bool blanks, bool record) {
  std::string run;
  int runX = 0, runY = 0;
  auto flush = [&] {
    if (!run.empty()) g.machine.trace().text(runX, runY, colour, platform::cp437ToUtf8(run));
    run.clear();
  };
  for (char c : text) {
    uint8_t ch = uint8_t(c);
    // Only records stop at 00h; Teletype passes record false, so a zero draws glyph 0.
    if (record && ch == 0) break;
    // Control characters end the run, since the cursor jumps and the next character needs a new
    // trace position.
    if (IsControl(ch)) {
      flush();
      Put(g, ch);
      continue;
    }
    // Erasing keeps control characters and bytes up to 20h, so the cursor takes the same path as
    // printing: erasing "Hi there\r\nyou" from row 2, column 0 ends at row 3, column 3.
    if (blanks && ch > 0x20) ch = ' ';
    if (run.empty()) {
      // The trace is in pixels: column 70, row 5 starts at x 560, y 40.
      runX = g.cursor.column * 8;
      runY = g.cursor.row * kCellHeight;
    }
    run.push_back(char(ch));
    Put(g, ch);
    if (g.cursor.column == 0) flush();  // wrapped to the next row
  }
  flush();
}

}  // namespace

// sizeof counts the closing 00h, so one is taken off.
const TextRecord kTitleRecord{3, 2, 69, {kTitleText, sizeof kTitleText - 1}};
const TextRecord kCongratulationRecord{3, 2, 0, {kCongratulationText, sizeof kCongratulationText - 1}};
const TextRecord kBonusRecord{3, 2, 30, "BONUS"};

TextRecord InitialsRecord(const Raiders& g) {
  // Three bytes of initials; a zero among them ends the record early.
  return {3, 1, 76, {reinterpret_cast<const char*>(g.highScoreInitials), 3}};
}

void SetCursor(Raiders& g, uint8_t row, uint8_t column) {
  g.cursor.row = row;
  g.cursor.column = column;
}

void Teletype(Raiders& g, uint8_t character, uint8_t colour) {
  Write(g, colour, std::string_view(reinterpret_cast<const char*>(&character), 1), false, false);
}

void PrintTextRecord(Raiders& g, const TextRecord& record) {
  SetCursor(g, record.row, record.column);
  Write(g, record.colour, record.text, false, true);
}

void EraseTextRecord(Raiders& g, const TextRecord& record) {
  SetCursor(g, record.row, record.column);
  Write(g, record.colour, record.text, true, true);
}

}  // namespace cometraiders
