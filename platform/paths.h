// Where a program installed on Linux finds its files, and the language of the
// user's environment.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable; empty when it cannot be known.
std::filesystem::path ExecutableFolder();

// The user's data folder for `program`: $XDG_DATA_HOME/program, or
// $HOME/.local/share/program; empty when neither is set.
std::filesystem::path UserDataFolder(const std::string& program);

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
