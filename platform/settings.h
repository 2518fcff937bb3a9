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
// read as such (damaged, too long, not a regular file) is reported in one
// line and ignored, and never rewritten. When the user changes a setting in
// the window (full screen, mute) only that setting's line changes; every
// other line, comment and order stays.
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
// Makes the file say the settings that are set: the line of each one that
// differs from the file's is changed in place (appended when missing), the
// rest kept, the whole replaced only when written (through a symlink, its
// target). A missing file is made, with its folder. False with `why` when it
// cannot be written or was not read cleanly, which leaves it as it is.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings, std::string& why);

}  // namespace platform
