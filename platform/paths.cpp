#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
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

std::string UserDataFolderProblem(const std::string& program) {
  const std::filesystem::path folder = UserDataFolder(program);
  if (folder.empty()) return "";
  const std::string data = variable("XDG_DATA_HOME");
  const std::string name = !data.empty() && data.front() == '/' ? "XDG_DATA_HOME" : "HOME";
  // The nearest part of the path that exists must be a folder.
  std::error_code ec;
  for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) {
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
  if (environment.size() >= 2 && (environment.size() == 2 || !std::isalpha(static_cast<unsigned char>(environment[2]))) &&
      std::find(languages.begin(), languages.end(), wanted) != languages.end())
    return wanted;
  return languages.front();
}

}  // namespace platform
