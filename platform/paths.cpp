/*
 * Works out a Linux program's folders and language from the environment and the XDG rules: the
 * executable's folder from /proc/self/exe, the data folder from XDG_DATA_HOME or HOME, the
 * pictures folder from a setting or user-dirs.dirs, and the language from the locale variables.
 * Environment lookups go through a helper that turns an unset variable into "", so an empty result
 * means "cannot be known" throughout. PicturesFolder builds on UserPicturesFolder, which parses
 * the file with PicturesDirInUserDirs, and UserDataFolderProblem checks the path UserDataFolder
 * gives.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/files.h"

namespace platform {

namespace {
// A user-dirs.dirs file is a few lines.
constexpr size_t kUserDirsLimit = 64u << 10;

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A failed read gives an empty path, never the current folder.
  return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path UserDataFolder(const std::string& program) {
  const std::string data = variable("XDG_DATA_HOME");
  // The XDG rule: a relative path is not a data home.
  if (!data.empty() && data.front() == '/') return std::filesystem::path(data) / program;
  const std::string home = variable("HOME");
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".local" / "share" / program;
}

std::string PicturesDirInUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  const std::string blanks = " \t\r";
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(blanks);
    // The 16 is the length of XDG_PICTURES_DIR; a longer name such as XDG_PICTURES_DIRS passes
    // here but fails the next test, which allows only blanks between the name and '='.
    if (start == std::string::npos || line.compare(start, 16, "XDG_PICTURES_DIR") != 0) continue;
    const size_t eq = line.find('=', start);
    if (eq == std::string::npos || line.find_first_not_of(blanks, start + 16) != eq) continue;
    std::string value = line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(blanks));
    value.erase(value.find_last_not_of(blanks) + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Only a leading $HOME is replaced: "$HOME/Bilder" with home /home/u gives /home/u/Bilder,
    // while any other variable stays and fails the absolute-path test below.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    found = value;  // the last line that sets it counts, as the shell reads the file
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  std::string homeFolder = home;
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  // "$HOME/" therefore names no folder of its own and gives "", as does a relative value.
  if (found.empty() || found.front() != '/' || found == homeFolder) return "";
  return found;
}

std::filesystem::path UserPicturesFolder() {
  const std::string home = variable("HOME");
  if (home.empty()) return {};
  std::string config = variable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as a relative XDG_DATA_HOME is.
  if (config.empty() || config.front() != '/') config = home + "/.config";
  // Read as every other file the programs read: a regular file, without
  // waiting, of a sane size; anything else names no folder.
  std::string text, why;
  // A missing, odd or oversized file leaves the text empty, so the parse finds nothing and
  // ~/Pictures is used.
  if (readRegularFile((std::filesystem::path(config) / "user-dirs.dirs").string(), kUserDirsLimit, text, why) !=
      ReadStatus::Ok)
    text.clear();
  const std::string named = PicturesDirInUserDirs(text, home);
  return named.empty() ? std::filesystem::path(home) / "Pictures" : std::filesystem::path(named);
}

std::filesystem::path PicturesFolder(const std::string& program, const std::optional<std::string>& setting) {
  const std::string home = variable("HOME");
  if (setting && !setting->empty()) {
    if (setting->front() == '/') return *setting;
    if (home.empty()) return {};
    // "~/shots" and "shots" both become $HOME/shots.
    const std::string rest = setting->rfind("~/", 0) == 0 ? setting->substr(2) : *setting;
    return std::filesystem::path(home) / rest;
  }
  const std::filesystem::path pictures = UserPicturesFolder();
  // No pictures folder gives an empty path, not a bare relative folder named after the program.
  return pictures.empty() ? pictures : pictures / program;
}

std::string UserDataFolderProblem(const std::string& program) {
  const std::filesystem::path folder = UserDataFolder(program);
  if (folder.empty()) return "";
  const std::string data = variable("XDG_DATA_HOME");
  // The same test UserDataFolder makes, so the message names the variable the path really came
  // from.
  const std::string name = !data.empty() && data.front() == '/' ? "XDG_DATA_HOME" : "HOME";
  // The nearest part of the path that exists must be a folder.
  std::error_code ec;
  // Walks up from the folder; the error_code keeps status from throwing, and the first part that
  // exists decides.
  for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) {
      // The root does not exist either: stop rather than loop.
      if (p == p.parent_path()) break;
      continue;
    }
    if (std::filesystem::is_directory(status)) return "";
    return name + "=" + variable(name.c_str()) + ": " + p.string() + " is not a folder, so " + folder.string() +
           " cannot be made";
  }
  return "";
}

std::string EnvironmentLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = variable(name);
    if (!value.empty()) return value;
  }
  return "";
}

std::string DefaultLanguage(const std::vector<std::string>& languages) {
  if (languages.empty()) return "";
  const std::string environment = EnvironmentLanguage();
  // "en_GB.UTF-8", "en", or a LANGUAGE list such as "en:it": the first two letters.
  const std::string wanted = environment.substr(0, 2);
  // The prefix counts only when the value is two letters or its third character is not a letter:
  // "en_GB.UTF-8" and "en:it" give "en", but "eng" gives no match and the program's first language
  // is used.
  if (environment.size() >= 2 && (environment.size() == 2 || !std::isalpha(static_cast<unsigned char>(environment[2]))) &&
      std::find(languages.begin(), languages.end(), wanted) != languages.end())
    return wanted;
  return languages.front();
}

}  // namespace platform
