#include "platform/settings.h"

#include "platform/keys.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool readNumber(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(text);
  return value >= low && value <= high;
}

bool readYesNo(const std::string& text, bool& value) {
  if (text == "yes") value = true;
  else if (text == "no") value = false;
  else return false;
  return true;
}

}  // namespace

bool ParseSettings(const std::string& text, Settings& settings, std::string& error) {
  Settings read;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (eq == std::string::npos) {
      error = where + "not \"name = value\"";
      return false;
    }
    const std::string name = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
    int n = 0;
    bool b = false;
    if (name == "scale") {
      if (!readNumber(value, 1, 8, n)) return error = where + "scale must be a number from 1 to 8", false;
      read.scale = n;
    } else if (name == "volume") {
      if (!readNumber(value, 0, 100, n)) return error = where + "volume must be a number from 0 to 100", false;
      read.volume = n;
    } else if (name == "fullscreen" || name == "mute") {
      if (!readYesNo(value, b)) return error = where + name + " must be yes or no", false;
      (name == "mute" ? read.mute : read.fullscreen) = b;
    } else if ((name.rfind("pad1.", 0) == 0 || name.rfind("pad2.", 0) == 0)) {
      const auto control = padControlByName(name.substr(5));
      if (!control) return error = where + "a controller has no \"" + name.substr(5) + "\"", false;
      if (!findKey(value)) return error = where + "no key is called \"" + value + "\"", false;
      read.pads.push_back({name[3] - '0', *control, value});
    } else {
      error = where + "no setting is called \"" + name + "\"";
      return false;
    }
  }
  settings = read;
  return true;
}

std::string FormatSettings(const Settings& s) {
  std::string text;
  auto yesNo = [](bool b) { return b ? std::string("yes") : std::string("no"); };
  if (s.scale) text += "scale = " + std::to_string(*s.scale) + "\n";
  if (s.fullscreen) text += "fullscreen = " + yesNo(*s.fullscreen) + "\n";
  if (s.volume) text += "volume = " + std::to_string(*s.volume) + "\n";
  if (s.mute) text += "mute = " + yesNo(*s.mute) + "\n";
  for (const PadBinding& b : s.pads)
    text += "pad" + std::to_string(b.pad) + "." + padControlName(b.control) + " = " + b.key + "\n";
  return text;
}

std::filesystem::path SettingsPath(const std::string& program) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::filesystem::path(config) / program / "settings";
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".config" / program / "settings";
}

Settings LoadSettings(const std::filesystem::path& path, std::string& complaint) {
  complaint.clear();
  Settings settings;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return settings;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!in || !ParseSettings(text.str(), settings, error)) {
    complaint = "settings file " + path.string() + " ignored: " + (error.empty() ? "cannot be read" : error);
    return Settings{};
  }
  return settings;
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside and renamed into place, so a failed write leaves the old file.
  const std::filesystem::path fresh = path.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << FormatSettings(settings);
    if (!out.flush()) return false;
  }
  std::filesystem::rename(fresh, path, ec);
  return !ec;
}

}  // namespace platform
