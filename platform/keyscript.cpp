#include "platform/keyscript.h"

#include <cctype>

#include "platform/cp437.h"

namespace platform {

namespace {

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  // Next token; quoted tokens come back with their quotes and escapes undone and
  // `quoted` set. False at the end of the text or on an unterminated string.
  bool next(std::string& token, bool& quoted, int& line, std::string& error) {
    skipBlanks();
    if (pos_ >= text_.size()) return false;
    line = line_;
    token.clear();
    quoted = text_[pos_] == '"';
    if (!quoted) {
      while (pos_ < text_.size() && !std::isspace(uint8_t(text_[pos_]))) token += text_[pos_++];
      return true;
    }
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '"' || text_[pos_ + 1] == '\\'))
        ++pos_;
      token += text_[pos_++];
    }
    if (pos_ >= text_.size() || text_[pos_] != '"') {
      error = "unterminated text \"" + token;
      return false;
    }
    ++pos_;
    return true;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(uint8_t(c))) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::optional<std::vector<const KeyDef*>> keysOf(const std::string& token) {
  if (sameWord(token, "Ctrl-C")) return std::vector{findKey("LCtrl"), findKey("c")};
  if (sameWord(token, "Ctrl-Alt-Del")) return std::vector{findKey("LCtrl"), findKey("LAlt"), findKey("Del")};
  if (const KeyDef* k = findKey(token)) return std::vector{k};
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view text, ScriptError& error) {
  std::vector<ScriptStep> steps;
  Tokenizer tokens(text);
  std::string token, message;
  bool quoted;
  int line = 1;
  auto fail = [&](int at, std::string why) {
    error.line = at;
    error.message = std::move(why);
    return std::nullopt;
  };
  while (tokens.next(token, quoted, line, message)) {
    ScriptStep step{};
    step.line = line;
    if (quoted) {
      step.type = ScriptStep::Type::Text;
      step.text = token;
    } else if (token == "down" || token == "up" || token == "wait" || token == "shot") {
      // The commands are written in lower case; "Down" and "Up" are keys.
      std::string word = token;
      int argLine = line;
      if (!tokens.next(token, quoted, argLine, message))
        return fail(line, message.empty() ? "'" + word + "' needs an argument" : message);
      if (word == "shot") {
        step.type = ScriptStep::Type::Shot;
        step.text = token;
      } else if (word == "wait") {
        step.type = ScriptStep::Type::Wait;
        if (quoted || token.empty() || token.size() > 9 ||
            token.find_first_not_of("0123456789") != std::string::npos)
          return fail(argLine, "'wait' needs a whole number, not '" + token + "'");
        step.amount = std::stoull(token);
      } else {
        const KeyDef* key = quoted ? nullptr : findKey(token);
        if (!key) return fail(argLine, "unknown key '" + token + "'");
        step.type = word == "down" ? ScriptStep::Type::Down : ScriptStep::Type::Up;
        step.keys = {key};
      }
    } else if (auto keys = keysOf(token)) {
      step.type = ScriptStep::Type::Press;
      step.keys = *keys;
    } else {
      return fail(line, "unknown token '" + token + "'");
    }
    steps.push_back(std::move(step));
  }
  if (!message.empty()) return fail(line, message);
  return steps;
}

Schedule scheduleKeyScript(const std::vector<ScriptStep>& steps, Counts tickLength) {
  Schedule s;
  Counts t = 0;
  const Counts hold = 2 * tickLength;
  auto key = [&](const KeyDef* k, bool down) {
    InputEvent e;
    e.at = t;
    e.key = k;
    e.down = down;
    s.events.push_back(e);
  };
  auto press = [&](const std::vector<const KeyDef*>& keys) {
    for (const KeyDef* k : keys) key(k, true);
    t += hold;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) key(*it, false);
  };
  const KeyDef* shift = findKey("LShift");
  for (const ScriptStep& step : steps) {
    switch (step.type) {
      case ScriptStep::Type::Press: press(step.keys); break;
      case ScriptStep::Type::Down: key(step.keys[0], true); break;
      case ScriptStep::Type::Up: key(step.keys[0], false); break;
      case ScriptStep::Type::Wait: t += tickLength ? step.amount * tickLength : millisecondsToCounts(step.amount); break;
      case ScriptStep::Type::Shot: {
        InputEvent e;
        e.at = t;
        e.type = InputEvent::Type::Shot;
        e.path = step.text;
        s.events.push_back(e);
        break;
      }
      case ScriptStep::Type::Text:
        for (size_t pos = 0; pos < step.text.size();) {
          char32_t cp = nextUtf8(step.text, pos);
          bool needsShift = false;
          const KeyDef* k = cp < 0x80 ? keyForCharacter(char(cp), needsShift) : nullptr;
          if (k) {
            if (needsShift) key(shift, true);
            press({k});
            if (needsShift) key(shift, false);
            continue;
          }
          uint8_t code;
          if (!unicodeToCp437(cp, code)) code = '?';
          InputEvent e;
          e.at = t;
          e.type = InputEvent::Type::Character;
          e.character = code;
          s.events.push_back(e);
          t += hold;
        }
        break;
    }
  }
  s.end = t;
  return s;
}

}  // namespace platform
