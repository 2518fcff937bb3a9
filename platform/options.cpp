/*
 * Turns the command line into Options, and builds the usage line and the --help text from a
 * program's ProgramInfo. parseOptions walks the arguments once. Each option's value comes after
 * '=' or as the next argument. The first bad argument stops the walk, with its message in `error`.
 * Defaults that depend on the program, such as the first adapter, are set before the walk, so a
 * later option replaces them.
 */
#include "platform/options.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

namespace {
// Only 1 to 10 decimal digits pass, so stoull cannot throw or overflow: ten digits stay below
// 10^10. Signs and spaces fail the digit test, while leading zeros pass ("007" is 7). The range
// check comes last: "4294967296" has ten digits, but with max 0xFFFFFFFF it fails.
bool parseNumber(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(text);
  return value <= max;
}
}  // namespace

// Names are joined with '|'. The --lang part appears only when the program lists languages, but
// --adapter always appears, even with no adapters to name.
std::string usageLine(const ProgramInfo& info) {
  std::string adapters, languages;
  for (const std::string& a : info.adapters) adapters += (adapters.empty() ? "" : "|") + a;
  for (const std::string& l : info.languages) languages += (languages.empty() ? "" : "|") + l;
  return "usage: " + info.name + " [--headless] [--keys FILE] [--record FILE] [--trace FILE] [--screenshot FILE] [--adapter " +
         adapters + "]" + (languages.empty() ? "" : " [--lang " + languages + "]") +
         " [--seed N] [--scale N] [--fullscreen] [--volume N] [--mute] [--help] [--version]";
}

std::string helpText(const ProgramInfo& info) {
  // The adapters, the default first and named so once.
  std::string adapters;
  // The first adapter is marked as the default only when there are others to tell it from and it
  // is not itself named "default". For example, {"cga", "hercules"} gives "cga (default),
  // hercules", and a single adapter gives just its name.
  for (size_t i = 0; i < info.adapters.size(); ++i)
    adapters += (i ? ", " : "") + info.adapters[i] +
                (i == 0 && info.adapters.size() > 1 && info.adapters[i] != "default" ? " (default)" : "");
  std::string help = info.name + " " + info.version + ": " + info.summary + "\n" + usageLine(info) +
                     "\n"
                     "options:\n"
                     "  --headless         no window and no sound; time runs as fast as the program can\n"
                     "  --keys FILE        play the key script FILE ('-' for standard input); in a\n"
                     "                     window a demo: any key you press takes over from it\n"
                     "  --record FILE      write every key the program gets to FILE as a key script\n"
                     "                     that replays the session exactly (exit code 2 at once if\n"
                     "                     FILE cannot be written)\n"
                     "  --trace FILE       write texts, tones, keys read and the exit code to FILE\n"
                     "  --screenshot FILE  write the last picture as a PNG file when the program ends\n";
  if (!adapters.empty()) help += "  --adapter NAME     the emulated display: " + adapters + "\n";
  if (!info.languages.empty()) {
    std::string languages;
    for (const std::string& l : info.languages) languages += (languages.empty() ? "" : ", ") + l;
    help += "  --lang LANG        the language of the texts: " + languages +
            " (default: the environment's\n"
            "                     language when it is one of them, else " +
            info.languages.front() + ")\n";
  }
  help += "  --seed N           " +
          (info.seedHelp.empty() ? std::string("headless: the time of day the program reads") : info.seedHelp) +
          " (default 0)\n"
          "  --scale N          window size: N times the picture's width, at 4:3\n"
          "  --fullscreen       start in full screen (Alt+Enter switches)\n"
          "  --volume N         the sound's volume, 0 to 100 (default 50)\n"
          "  --mute             start without sound (Alt+M switches)\n"
          "  --help, --version  print this or the version and exit\n";
  if (!info.keysHelp.empty()) help += "keys:\n" + info.keysHelp;
  help += "window keys:\n"
          "  Alt+Enter full screen; Alt+M sound off and on; PrintScreen or Alt+S saves the\n"
          "  picture as seen (4:3) as " + info.name + "-NNN.png in the current folder, with\n"
          "  Shift the mode's own pixels; closing the window ends the program\n"
          "settings:\n"
          "  scale, fullscreen, volume, mute and controller keys (pad1.a = Space) are read from\n"
          "  $XDG_CONFIG_HOME/" + info.name + "/settings (~/.config/" + info.name +
          "/settings); options win over them\n";
  if (!info.padBindings.empty()) {
    help += "game controllers (the first is pad 1, the second pad 2):\n";
    std::string line;
    for (const PadBinding& b : info.padBindings) {
      const std::string item = "pad" + std::to_string(b.pad) + "." + padControlName(b.control) + "=" + b.key;
      // The +1 counts the space before the item. With a 70-character line, a 9-character item
      // would make 80 > 78, so the line is written out and the item starts the next one, after two
      // spaces.
      if (line.size() + item.size() + 1 > 78) {
        help += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "  " : " ") + item;
    }
    help += line + "\n";
  }
  if (!info.filesHelp.empty()) help += "files:\n" + info.filesHelp;
  help += "exit codes:\n" + info.exitCodesHelp + "  " + std::to_string(kExitNoWindow) +
          " no window could be opened (no display: use --headless),\n  " + std::to_string(kExitUsage) +
          " a usage error, " + std::to_string(kExitScriptUsedUp) + " the key script ran out\n";
  return help;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, const ProgramInfo& info,
                                    std::string& error) {
  Options o;
  // The first adapter is the default, or empty when the program names none.
  o.adapter = info.adapters.empty() ? "" : info.adapters.front();
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool hasValue = false;
    // Only arguments that begin with "--" are split at the first '='. So "--seed=5" gives "--seed"
    // and "5", while "x=1" stays whole and is an unknown option. Because hasValue is set, a flag
    // written with a value, such as "--mute=1", falls through to the unknown-option error.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Without the '=' form, this takes the next argument and advances i past it, so that argument
    // is not read as an option itself. For example, "--keys --mute" takes "--mute" as the file
    // name.
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    uint64_t number = 0;
    if (arg == "--headless" && !hasValue) o.headless = true;
    else if (arg == "--fullscreen" && !hasValue) o.fullscreen = true;
    else if (arg == "--mute" && !hasValue) o.mute = true;
    else if (arg == "--help" && !hasValue) o.help = true;
    else if (arg == "--version" && !hasValue) o.version = true;
    else if (arg == "--keys") { if (!needValue()) return std::nullopt; o.keysFile = value; }
    else if (arg == "--record") { if (!needValue()) return std::nullopt; o.recordFile = value; }
    else if (arg == "--trace") { if (!needValue()) return std::nullopt; o.traceFile = value; }
    else if (arg == "--screenshot") { if (!needValue()) return std::nullopt; o.screenshotFile = value; }
    else if (arg == "--adapter") {
      if (!needValue()) return std::nullopt;
      if (std::find(info.adapters.begin(), info.adapters.end(), value) == info.adapters.end()) {
        error = "unknown adapter '" + value + "'";
        return std::nullopt;
      }
      o.adapter = value;
    } else if (arg == "--lang" && !info.languages.empty()) {
      if (!needValue()) return std::nullopt;
      if (std::find(info.languages.begin(), info.languages.end(), value) == info.languages.end()) {
        error = "unknown language '" + value + "'";
        return std::nullopt;
      }
      o.language = value;
    } else if (arg == "--seed") {
      if (!needValue()) return std::nullopt;
      if (!parseNumber(value, 0xFFFFFFFFull, number)) { error = "--seed needs a number from 0 to 4294967295"; return std::nullopt; }
      // seedGiven tells an explicit --seed 0 apart from the default 0.
      o.seed = uint32_t(number);
      o.seedGiven = true;
    } else if (arg == "--volume") {
      if (!needValue()) return std::nullopt;
      if (!parseNumber(value, 100, number)) { error = "--volume needs a number from 0 to 100"; return std::nullopt; }
      o.volume = int(number);
    } else if (arg == "--scale") {
      if (!needValue()) return std::nullopt;
      // Zero is rejected because a scale of 0 in Options means fitting the desktop, which only the
      // absence of --scale selects.
      if (!parseNumber(value, 8, number) || number == 0) { error = "--scale needs a number from 1 to 8"; return std::nullopt; }
      o.scale = int(number);
    } else {
      // The message quotes the whole argument as given, including any "=value".
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
  }
  // When an option repeats, its last value wins. --help and --version only set flags, and the walk
  // goes on to check the arguments after them.
  return o;
}

}  // namespace platform
