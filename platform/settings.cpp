/*
 * Reads, writes and locates a program's settings file of "name = value" lines. ParseSettings
 * checks every line and fills its result only when all of them are good; LoadSettings wraps it
 * with the file read, turning a missing file into no settings and a bad one into none plus a
 * complaint. SaveSettings rereads the file, refuses to touch one it cannot read or parse, and
 * rewrites through withSetting only the lines whose value differs, so comments, order and
 * unrelated lines survive.
 */
#include "platform/settings.h"

#include "platform/files.h"
#include "platform/keys.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool readNumber(const std::string& text, int low, int high, int& value) {
  // At most three digits keep std::stoi far from overflow and reject signs and spaces; "007" still
  // reads as 7.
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

// A settings file is a few lines; anything much longer is not one.
constexpr size_t kSettingsLimit = 64 * 1024;

std::string yesNo(bool b) { return b ? "yes" : "no"; }

// `text` with the line of setting `name` (the last, as the last one counts)
// saying `value`, its comment kept; appended when there is none.
std::string withSetting(const std::string& text, const std::string& name, const std::string& value) {
  // The loop keeps the last matching line, so a repeated name changes the one that counts when
  // read; on a line with no "#", find returns npos and any "=" qualifies, while in "a # b = c" the
  // "=" sits inside a comment and never matches.
  size_t found = std::string::npos, foundEnd = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const size_t eq = line.find('=');
    if (eq != std::string::npos && eq < line.find('#') && trimmed(line.substr(0, eq)) == name) {
      found = at;
      foundEnd = end;
    }
    at = end + 1;
  }
  const std::string setting = name + " = " + value;
  if (found == std::string::npos)
    return text + (text.empty() || text.back() == '\n' ? "" : "\n") + setting + "\n";
  std::string line = text.substr(found, foundEnd - found);
  const size_t hash = line.find('#');
  // A CRLF line keeps its carriage return at the very end, after the comment, so "volume = 40 #
  // quiet\r" set to 60 becomes "volume = 60 # quiet\r".
  const bool crlf = !line.empty() && line.back() == '\r';
  std::string rewritten = setting;
  if (hash != std::string::npos) rewritten += " " + line.substr(hash, line.size() - hash - (crlf ? 1 : 0));
  if (crlf) rewritten += '\r';
  return text.substr(0, found) + rewritten + text.substr(foundEnd);
}

// The key a file's bindings give a control, or "" when it names none.
std::string boundKey(const PadBindings& pads, int pad, PadControl control) {
  std::string key;
  for (const PadBinding& b : pads)
    if (b.pad == pad && b.control == control) key = b.key;
  return key;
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
    } else if (name == "screenshots") {
      if (value.empty()) return error = where + "screenshots must name a folder", false;
      read.screenshots = value;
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
  // Assigned only after every line has passed, so a failing parse leaves the caller's settings
  // untouched; a later line for the same name overwrites an earlier one, while pad lines
  // accumulate.
  settings = read;
  return true;
}

std::string FormatSettings(const Settings& s) {
  std::string text;
  // Only fields that hold a value are written, in a fixed order, so an empty Settings gives empty
  // text.
  if (s.scale) text += "scale = " + std::to_string(*s.scale) + "\n";
  if (s.fullscreen) text += "fullscreen = " + yesNo(*s.fullscreen) + "\n";
  if (s.volume) text += "volume = " + std::to_string(*s.volume) + "\n";
  if (s.mute) text += "mute = " + yesNo(*s.mute) + "\n";
  if (s.screenshots) text += "screenshots = " + *s.screenshots + "\n";
  for (const PadBinding& b : s.pads)
    text += "pad" + std::to_string(b.pad) + "." + padControlName(b.control) + " = " + b.key + "\n";
  return text;
}

std::filesystem::path SettingsPath(const std::string& program) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME; with neither set, the empty path
  // makes loading give defaults and saving fail.
  if (config && config[0] == '/') return std::filesystem::path(config) / program / "settings";
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".config" / program / "settings";
}

Settings LoadSettings(const std::filesystem::path& path, std::string& complaint) {
  complaint.clear();
  Settings settings;
  if (path.empty()) return settings;
  std::string text, why;
  const ReadStatus read = readRegularFile(path.string(), kSettingsLimit, text, why);
  if (read == ReadStatus::Missing) return settings;
  std::string error;
  if (read != ReadStatus::Ok || !ParseSettings(text, settings, error)) {
    // The parse error is named when there is one; otherwise the read's own reason explains the
    // failure.
    complaint = "settings file " + path.string() + " ignored: " + (error.empty() ? why : error);
    return Settings{};
  }
  return settings;
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings, std::string& why) {
  if (path.empty()) return why = "no configuration folder", false;
  std::string text;
  const ReadStatus read = readRegularFile(path.string(), kSettingsLimit, text, why);
  Settings file;
  std::string error;
  // Only a file read whole and understood is rewritten: the user's lines
  // stay theirs to mend.
  if (read == ReadStatus::Refused) return why = "cannot be read (" + why + "), so it is not rewritten", false;
  if (read == ReadStatus::Ok && !ParseSettings(text, file, error))
    return why = error + ", so it is not rewritten", false;
  if (read == ReadStatus::Missing) {
    // A missing file counts as empty and its parsed settings as default, so every set value is
    // appended as a new line.
    text.clear();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  // Each setting that differs from the file's changes its own line.
  std::string updated = text;
  // Unset fields never touch the file; a set field equal to the file's value, such as volume 50
  // against "volume = 50", leaves its line alone.
  if (settings.scale && settings.scale != file.scale)
    updated = withSetting(updated, "scale", std::to_string(*settings.scale));
  if (settings.fullscreen && settings.fullscreen != file.fullscreen)
    updated = withSetting(updated, "fullscreen", yesNo(*settings.fullscreen));
  if (settings.volume && settings.volume != file.volume)
    updated = withSetting(updated, "volume", std::to_string(*settings.volume));
  if (settings.mute && settings.mute != file.mute) updated = withSetting(updated, "mute", yesNo(*settings.mute));
  for (const PadBinding& b : settings.pads)
    if (boundKey(file.pads, b.pad, b.control) != b.key)
      updated = withSetting(updated, "pad" + std::to_string(b.pad) + "." + padControlName(b.control), b.key);
  // An existing file with nothing changed is not rewritten at all; a missing one is always
  // written, even when the text is empty.
  if (read == ReadStatus::Ok && updated == text) return true;
  return replaceFile(path.string(), updated, why);
}

}  // namespace platform
