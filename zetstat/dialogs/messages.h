// The small pieces of screen text many screens share: the message line, the
// context help key, the sample chooser and the labels of the value strips.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

// The screen the user is in (1..13); F1 opens its help topic.
extern int16_t HelpContext;

// Menu items: entries 1..10 of up to 32 characters.
using MenuItems = Text<32>[11];

// Shows an I or E message on the message line; an E message in light red with
// a 3000 Hz beep of 250 ms. A text that cannot be fetched ends
// the program through the fatal error screen.
void ShowMessage(std::string_view id);
// The help topic of HelpContext; nothing for a context outside 1..13.
void ShowContextHelp();
// The four-character topic key of a help context, or an empty view.
std::string_view HelpTopicKey(int context);
// Opens and saves the sample chooser's window and fills its two items.
void PrepareSampleChoice(MenuItems& items);

void DrawSampleStripLabel1();
void DrawSampleStripLabel2();
void DrawClassStripLabel();
void DrawFrequencyStripLabel();

}  // namespace zetstat
