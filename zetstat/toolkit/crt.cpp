/*
 * Gives console-style keyboard, tone and text-screen calls over the machine. An extended key
 * arrives from the machine as character 0 with a scan code. ReadKey returns the 0 at once and
 * keeps the scan code in one pending slot for the next read. KeyPressed and WaitForKey take that
 * slot into account, and ResetKeyboard empties it.
 */
#include "zetstat/toolkit/crt.h"

#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {
bool scanPending = false;
uint8_t pendingScan = 0;
}  // namespace

// Pressing F1 (scan 59): the first call returns 0, and the second returns 59 without reading the
// machine.
uint8_t ReadKey() {
  if (scanPending) {
    scanPending = false;
    return pendingScan;
  }
  platform::BiosKey key = TheMachine().readKey();
  if (key.ch == 0) {
    scanPending = true;
    pendingScan = key.scan;
  }
  return key.ch;
}

// A pending scan code counts as a key even when the machine has none.
bool KeyPressed() { return scanPending || TheMachine().keyAvailable(); }

void WaitForKey() {
  // The machine is not waited on while a scan code is pending, since that already counts as a key.
  if (!scanPending) TheMachine().peekKey();
}

void ResetKeyboard() {
  scanPending = false;
  pendingScan = 0;
}

void Sound(int hz) { TheMachine().speaker().sound(hz); }
void NoSound() { TheMachine().speaker().noSound(); }
void Delay(int ms) {
  // Zero or negative times make no call to the machine.
  if (ms > 0) TheMachine().delayMs(uint64_t(ms));
}

void TextMode() {
  platform::Machine& m = TheMachine();
  m.enterTextMode();
  // The text screen is reset after entering text mode, so it starts cleared with the full window.
  m.textScreen().reset();
}

void ClrScr() { TheMachine().textScreen().clrScr(); }
void ClrEol() { TheMachine().textScreen().clrEol(); }
void GotoXY(int column, int row) { TheMachine().textScreen().gotoXY(column, row); }
void Window(int column1, int row1, int column2, int row2) {
  TheMachine().textScreen().window(column1, row1, column2, row2);
}
void TextColor(int colour) { TheMachine().textScreen().textColor(colour); }
void TextBackground(int colour) { TheMachine().textScreen().textBackground(colour); }
void WriteText(std::string_view pcText) { TheMachine().textScreen().write(pcText); }

}  // namespace zetstat
