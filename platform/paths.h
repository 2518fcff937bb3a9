// Where a program installed on Linux finds its files, and the language of the
// user's environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable; empty when it cannot be known.
std::filesystem::path ExecutableFolder();

// The user's data folder for `program`: $XDG_DATA_HOME/program, or
// $HOME/.local/share/program; empty when neither is set.
std::filesystem::path UserDataFolder(const std::string& program);

// The user's pictures folder, as `xdg-user-dir PICTURES` names it:
// XDG_PICTURES_DIR in user-dirs.dirs of the configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), else ~/Pictures; empty without a home.
std::filesystem::path UserPicturesFolder();

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, "$HOME"
// replaced by `home`; empty when the file does not set it to a folder of its
// own (unset, the home folder itself, or not an absolute path).
std::string PicturesDirInUserDirs(const std::string& text, const std::string& home);

// Where PrintScreen saves a program's pictures: the folder `setting` names
// (the settings file's "screenshots"; "~/" and a relative path start at the
// home folder), else a folder named after the program in the user's pictures
// folder; empty when neither can be known.
std::filesystem::path PicturesFolder(const std::string& program, const std::optional<std::string>& setting);

// What stands in the way of the user's data folder for `program`, naming the
// variable it comes from ("XDG_DATA_HOME=/home/u/notes is a file, not a
// folder"): a file where it or a folder above it should be. "" when it is a
// folder or can be made.
std::string UserDataFolderProblem(const std::string& program);

// The first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not
// empty ("en_GB.UTF-8"), or "".
std::string EnvironmentLanguage();

// The language a program with these languages starts in when none is asked
// for: the environment's when the program has it ("en" for "en_GB.UTF-8"),
// else the first; "" for a program without languages.
std::string DefaultLanguage(const std::vector<std::string>& languages);

}  // namespace platform
