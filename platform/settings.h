// A program's remembered settings: a small text file in the user's
// configuration folder, $XDG_CONFIG_HOME/PROGRAM/settings (default
// ~/.config/PROGRAM/settings), one "name = value" a line, "#" starting a
// comment:
//
//   scale = 2          window size, 1 to 8 times the picture's width
//   fullscreen = no    yes or no
//   volume = 50        0 to 100
//   mute = no          yes or no
//   screenshots = DIR  where PrintScreen saves pictures (default: the user's
//                      pictures folder, ~/Pictures/PROGRAM; "~/" is the home folder)
//   pad1.a = Space     the key a game controller's control stands for
//                      (pad1 or pad2; a, b, x, y, back, start, lb, rb, lt,
//                      rt, up, down, left, right; a key name of the key scripts)
//
// Options given on the command line win over the file. A file that cannot be
// read as such is reported in one line and ignored, and is written anew only
// when the user changes a setting in the window (full screen, mute).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/gamepad_map.h"

namespace platform {

struct Settings {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<std::string> screenshots;  // the folder for PrintScreen's pictures
  PadBindings pads;  // changes to the program's own controller bindings
};

inline constexpr int kDefaultVolume = 50;

// Reads settings from text; false with `error` naming the line and what is
// wrong ("line 3: volume must be a number from 0 to 100").
bool ParseSettings(const std::string& text, Settings& settings, std::string& error);
// The text of a file holding the settings that are set.
std::string FormatSettings(const Settings& settings);

// The settings file of a program; empty when there is no configuration folder.
std::filesystem::path SettingsPath(const std::string& program);

// Reads the program's settings: a missing file gives none and no complaint; a
// damaged one gives none and a one-line complaint.
Settings LoadSettings(const std::filesystem::path& path, std::string& complaint);
// Writes the file anew (its folder made when missing); false when it cannot.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings);

}  // namespace platform
