/*
 * Turns key-script text into a list of steps, and those steps into timed input events. The
 * Tokenizer splits the text into bare words and quoted strings, skipping blanks and comments and
 * counting lines. parseKeyScript matches each token against the commands and key names and stops
 * at the first error, filling ScriptError with its line. scheduleKeyScript walks the steps with a
 * running time, expanding presses and text into key-down and key-up events. Times written with
 * `at` pass through scriptTimeToCounts, and formatScriptTime writes counts back in the same unit.
 */
#include "platform/keyscript.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"

namespace platform {

namespace {

// The same case-insensitive match as the key-name lookup, used here for the Ctrl-C and
// Ctrl-Alt-Del combinations.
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
    // '#' starts a comment only where a token could begin; inside a bare word or a string it is
    // part of the token.
    skipBlanks();
    if (pos_ >= text_.size()) return false;
    // The line reported is the one where the token starts; the tokenizer's own count moves on only
    // while blanks are skipped.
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
    // A string ends at its closing quote; reaching a newline or the end of text first is an error.
    // The false return carries the message, so the caller can tell it apart from the plain end of
    // text.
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
  // Lines count from 1 and grow only in skipBlanks, since no token can contain a newline.
  int line_ = 1;
};

// The two combinations are recognised by name before single keys; Ctrl-C becomes LCtrl then c,
// which a press holds in that order and releases in reverse.
std::optional<std::vector<const KeyDef*>> keysOf(const std::string& token) {
  if (sameWord(token, "Ctrl-C")) return std::vector{findKey("LCtrl"), findKey("c")};
  if (sameWord(token, "Ctrl-Alt-Del")) return std::vector{findKey("LCtrl"), findKey("LAlt"), findKey("Del")};
  if (const KeyDef* k = findKey(token)) return std::vector{k};
  return std::nullopt;
}

bool wholeNumber(const std::string& token, uint64_t max, uint64_t& value) {
  // At most ten digits, so std::stoull can neither overflow nor throw; signs, blanks and empty
  // text are refused before the conversion.
  if (token.empty() || token.size() > 10 || token.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(token);
  return value <= max;
}

// "12" or "12.345678": millionths of the unit.
bool decimalTime(const std::string& token, uint64_t& millionths) {
  size_t dot = token.find('.');
  // "12.5" splits into "12" and "5"; the fraction is padded to "500000", giving 12,500,000
  // millionths. "12.", ".5" and a seventh decimal are all refused.
  std::string whole = token.substr(0, dot), fraction = dot == std::string::npos ? "" : token.substr(dot + 1);
  uint64_t w = 0;
  if (!wholeNumber(whole, 9999999999ull, w)) return false;
  if (dot != std::string::npos &&
      (fraction.empty() || fraction.size() > 6 || fraction.find_first_not_of("0123456789") != std::string::npos))
    return false;
  fraction.resize(6, '0');
  millionths = w * 1000000 + std::stoull(fraction);
  return true;
}

constexpr uint64_t kMillion = 1000000;

// The length of the script's unit as a fraction of counts: a tick, or a millisecond.
std::pair<unsigned __int128, unsigned __int128> unitCounts(Counts tickLength) {
  // A tick unit is tickLength counts; a millisecond unit is kPitHz/1000 counts, kept as a fraction
  // so nothing is rounded here.
  if (tickLength) return {tickLength, 1};
  return {kPitHz, 1000};
}

}  // namespace

Counts scriptTimeToCounts(uint64_t millionths, Counts tickLength) {
  auto [num, den] = unitCounts(tickLength);
  // 128-bit arithmetic holds millionths times counts per unit, and adding half the divisor rounds
  // to the nearest count. With tickLength 1000, 12,500,000 millionths give
  // 12,500,000×1000/1,000,000 = 12,500 counts.
  unsigned __int128 d = den * kMillion;
  return Counts((millionths * num + d / 2) / d);
}

std::string formatScriptTime(Counts at, Counts tickLength) {
  auto [num, den] = unitCounts(tickLength);
  // The nearest millionth of the unit; a millionth is less than a count for
  // any unit up to a million counts, so it reads back as the same count.
  unsigned __int128 m = (unsigned __int128)at * den * kMillion;
  // With tickLength 1000, 12,500 counts give 12,500,000 millionths, which is written as "12.5".
  uint64_t millionths = uint64_t((m + num / 2) / num);
  std::string text = std::to_string(millionths / kMillion);
  if (uint64_t f = millionths % kMillion) {
    std::string fraction = std::to_string(f);
    // The remainder is padded to six digits before the trailing zeros go, so 5 millionths read
    // ".000005", not ".5".
    fraction.insert(0, 6 - fraction.size(), '0');
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view text, ScriptError& error) {
  std::vector<ScriptStep> steps;
  Tokenizer tokens(text);
  std::string token, message;
  bool quoted;
  int line = 1;
  // Every error path returns through here; the std::nullopt it returns converts to the empty
  // result.
  auto fail = [&](int at, std::string why) {
    error.line = at;
    error.message = std::move(why);
    return std::nullopt;
  };
  // A false return ends the loop both at the end of the text and on an unterminated string; the
  // check after the loop tells the two apart by the message.
  while (tokens.next(token, quoted, line, message)) {
    ScriptStep step{};
    step.line = line;
    if (quoted) {
      step.type = ScriptStep::Type::Text;
      step.text = token;
    } else if (token == "quit") {
      step.type = ScriptStep::Type::Quit;
    } else if (token == "char") {
      step.type = ScriptStep::Type::Char;
      uint64_t values[2];
      for (uint64_t& v : values) {
        // A bad argument is reported on its own line, but a missing one on the command's line.
        int argLine = line;
        if (!tokens.next(token, quoted, argLine, message))
          return fail(line, message.empty() ? "'char' needs a character code and a scan code" : message);
        if (quoted || !wholeNumber(token, 255, v))
          return fail(argLine, "'char' needs numbers from 0 to 255, not '" + token + "'");
      }
      // The first number is the character and the second the scan code.
      step.amount = values[0];
      step.scan = uint8_t(values[1]);
    } else if (token == "at" || token == "typed" || token == "numlock" || token == "seed" || token == "clock") {
      std::string word = token;
      int argLine = line;
      if (!tokens.next(token, quoted, argLine, message))
        return fail(line, message.empty() ? "'" + word + "' needs an argument" : message);
      if (word == "at") {
        step.type = ScriptStep::Type::At;
        if (quoted || !decimalTime(token, step.amount))
          return fail(argLine, "'at' needs a time such as 12 or 12.5, not '" + token + "'");
      } else if (word == "typed") {
        const KeyDef* key = quoted ? nullptr : findKey(token);
        if (!key) return fail(argLine, "unknown key '" + token + "'");
        step.type = ScriptStep::Type::Typed;
        step.keys = {key};
      } else if (word == "numlock") {
        step.type = ScriptStep::Type::NumLock;
        if (quoted || (token != "on" && token != "off"))
          return fail(argLine, "'numlock' needs on or off, not '" + token + "'");
        // 1 for on, 0 for off.
        step.amount = token == "on";
      } else {
        step.type = word == "seed" ? ScriptStep::Type::Seed : ScriptStep::Type::Clock;
        // Seed and clock share one parser and differ only in the step type.
        if (quoted || !wholeNumber(token, 0xFFFFFFFFull, step.amount))
          return fail(argLine, "'" + word + "' needs a number from 0 to 4294967295, not '" + token + "'");
      }
    } else if (token == "down" || token == "up" || token == "wait" || token == "shot") {
      // The commands are written in lower case; "Down" and "Up" are keys.
      std::string word = token;
      int argLine = line;
      if (!tokens.next(token, quoted, argLine, message))
        return fail(line, message.empty() ? "'" + word + "' needs an argument" : message);
      if (word == "shot") {
        step.type = ScriptStep::Type::Shot;
        // Any token is taken as the file, quoted or not, so a quoted path may contain blanks.
        step.text = token;
      } else if (word == "wait") {
        step.type = ScriptStep::Type::Wait;
        // At most nine digits, so the amount stays below a billion units.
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
  // A message is set here only when the tokenizer stopped on an unterminated string, and `line`
  // then holds that string's starting line.
  if (!message.empty()) return fail(line, message);
  return steps;
}

// Time starts at 0 and only moves forward. Each event is stamped with the current time and with
// whether an `at` step has been seen before it.
Schedule scheduleKeyScript(const std::vector<ScriptStep>& steps, Counts tickLength) {
  Schedule s;
  Counts t = 0;
  // A press holds its keys for two timer periods; with tickLength 0 that is no time at all, so the
  // release comes at the same moment.
  const Counts hold = 2 * tickLength;
  bool timed = false;
  auto add = [&](InputEvent e) {
    e.at = t;
    e.timed = timed;
    s.events.push_back(std::move(e));
  };
  auto key = [&](const KeyDef* k, bool down, bool biosFromText = false) {
    InputEvent e;
    e.key = k;
    e.down = down;
    e.biosFromText = biosFromText;
    add(e);
  };
  auto press = [&](const std::vector<const KeyDef*>& keys) {
    for (const KeyDef* k : keys) key(k, true);
    t += hold;
    // Released in reverse: Ctrl-Alt-Del goes down LCtrl, LAlt, Del and comes up Del, LAlt, LCtrl.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) key(*it, false);
  };
  const KeyDef* shift = findKey("LShift");
  for (const ScriptStep& step : steps) {
    switch (step.type) {
      case ScriptStep::Type::Press: press(step.keys); break;
      case ScriptStep::Type::Down: key(step.keys[0], true); break;
      case ScriptStep::Type::Up: key(step.keys[0], false); break;
      // With a timer, `wait 3` advances three periods; without one, the amount is in milliseconds.
      case ScriptStep::Type::Wait: t += tickLength ? step.amount * tickLength : millisecondsToCounts(step.amount); break;
      case ScriptStep::Type::Shot: {
        InputEvent e;
        e.type = InputEvent::Type::Shot;
        e.path = step.text;
        add(e);
        break;
      }
      case ScriptStep::Type::At:
        timed = s.timed = true;
        // An `at` earlier than the current time does not move time back; the events keep their
        // order and the later time.
        t = std::max(t, scriptTimeToCounts(step.amount, tickLength));
        break;
      // Only the key-down is scheduled, marked so that the BIOS key comes from a Character event
      // rather than from the key table.
      case ScriptStep::Type::Typed: key(step.keys[0], true, true); break;
      case ScriptStep::Type::Char: {
        InputEvent e;
        e.type = InputEvent::Type::Character;
        e.character = uint8_t(step.amount);
        e.scan = step.scan;
        add(e);
        break;
      }
      case ScriptStep::Type::Quit: {
        InputEvent e;
        e.type = InputEvent::Type::Quit;
        add(e);
        break;
      }
      case ScriptStep::Type::NumLock: {
        // A Num Lock step given before any event, while time is still 0, sets the starting state
        // instead of becoming an event.
        if (s.events.empty() && t == 0) {  // before anything happens: the state the session starts in
          s.numLock = step.amount != 0;
          break;
        }
        InputEvent e;
        e.type = InputEvent::Type::NumLock;
        e.numLock = int8_t(step.amount);
        add(e);
        break;
      }
      // A later seed or clock step overrides an earlier one.
      case ScriptStep::Type::Seed: s.seed = uint32_t(step.amount); break;
      case ScriptStep::Type::Clock: s.clock = uint32_t(step.amount); break;
      case ScriptStep::Type::Text:
        for (size_t pos = 0; pos < step.text.size();) {
          char32_t cp = nextUtf8(step.text, pos);
          bool needsShift = false;
          // An ASCII character that a key types is pressed with that key, wrapped in LShift when
          // the shifted character is needed. Shift goes down at the same moment as the key and
          // comes up just after the key's release.
          const KeyDef* k = cp < 0x80 ? keyForCharacter(char(cp), needsShift) : nullptr;
          if (k) {
            if (needsShift) key(shift, true);
            press({k});
            if (needsShift) key(shift, false);
            continue;
          }
          uint8_t code;
          // Other characters go straight to the BIOS buffer as their CP437 code, or as '?' when
          // CP437 lacks them, and take the same hold time as a key press.
          if (!unicodeToCp437(cp, code)) code = '?';
          InputEvent e;
          e.type = InputEvent::Type::Character;
          e.character = code;
          add(e);
          t += hold;
        }
        break;
    }
  }
  // The end is the time after the last step, including any trailing waits.
  s.end = t;
  return s;
}

}  // namespace platform
