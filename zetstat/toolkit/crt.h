// Keyboard, tone and text-screen operations in the manner of the PC's console
// library, over the machine: a key read returns its character, and for an
// extended key 0 first and the scan code on the next read.
#pragma once

#include <cstdint>
#include <string_view>

namespace zetstat {

// Characters and scan codes the key loops test.
inline constexpr uint8_t kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27;
inline constexpr uint8_t kExtendedKey = 0;
inline constexpr uint8_t kScanF1 = 59, kScanF3 = 61, kScanF10 = 68, kScanUp = 72, kScanPgUp = 73,
                         kScanLeft = 75, kScanRight = 77, kScanDown = 80, kScanPgDn = 81;

// Colours of the text screen.
inline constexpr int kBlack = 0, kRed = 4, kLightCyan = 11, kWhite = 15;

// Waits for a key and reads it: its character, or 0 and then its scan code.
uint8_t ReadKey();
// Is a key (or the second half of an extended one) waiting to be read.
bool KeyPressed();
// Waits until a key is pressed, without reading it.
void WaitForKey();
// Forgets the second half of an extended key (a new machine, a new run).
void ResetKeyboard();

// A tone of `hz` until NoSound; Delay lets `ms` milliseconds pass.
void Sound(int hz);
void NoSound();
void Delay(int ms);

// 80-column colour text mode: the text screen, cleared, full window.
void TextMode();
void ClrScr();
void ClrEol();
void GotoXY(int column, int row);
void Window(int column1, int row1, int column2, int row2);
void TextColor(int colour);
void TextBackground(int colour);
// Writes PC characters at the cursor.
void WriteText(std::string_view pcText);

}  // namespace zetstat
