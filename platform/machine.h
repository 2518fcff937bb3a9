// The emulated PC that the programs run on: time, the periodic timer tick,
// keyboard (scan codes and the BIOS key buffer), display, text screen, speaker,
// trace and the end of the program. A host (a window, or nothing at all when
// headless) supplies real time and input and shows the picture.
//
// Interrupt handlers do not interrupt: the program's timer and keyboard handlers
// run at service points of the foreground code, that is whenever the program
// lets time pass (advance, delay, waitTick) or waits for a key.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/exit_codes.h"
#include "platform/gamepad_map.h"
#include "platform/input_schedule.h"
#include "platform/keys.h"
#include "platform/keyscript.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "platform/trace.h"

namespace platform {

class Machine;
class ScriptRecorder;

// Thrown by Machine::exit to end the program from wherever it is; only the
// platform's entry catches it.
struct ProgramExit {
  int code;
};

// A key that stands in for another on keyboards that lack it.
struct KeyAlias {
  const char* key;        // the key pressed, by script name
  const char* standsFor;  // the key the program sees, by script name
};

// What the platform needs to know about the program it runs.
// An exit code and what it means, as --help lists it.
struct ExitCodeMeaning {
  int code;
  std::string meaning;
};

struct ProgramInfo {
  std::string name;
  std::string version;
  std::string summary;                // one line for --help
  std::vector<std::string> adapters;  // accepted --adapter names; the first is the default
  // The program's timer period, in which key scripts count `wait` and hold keys;
  // 0 for a program that counts script time in milliseconds.
  Counts scriptTick = 0;
  // True: the program reads keys one at a time; each scripted event comes when
  // it waits for a key with none left to read (and not before its time), and a
  // used-up script ends the session at the next such wait. False: scripted
  // events come at their time, and a used-up script ends the session as soon
  // as the script's time has passed.
  bool scriptEndsAtKeyWait = false;
  std::vector<KeyAlias> aliases;
  // Languages of a program whose texts come in several sets (--lang); the
  // first is the default. Empty: no --lang.
  std::vector<std::string> languages = {};
  // For --help: the program's keys and where it looks for its files, each a
  // few indented lines ending in a newline; empty: none.
  std::string keysHelp = {}, filesHelp = {};
  // For --help: the program's own exit codes besides the platform's.
  std::vector<ExitCodeMeaning> exitCodes = {};
  // What --seed sets, for --help, when the program reads it itself (Machine::seed);
  // empty: only the headless time of day.
  std::string seedHelp = {};
  // Which key each control of a game controller stands for (pad 1, pad 2).
  PadBindings padBindings = {};
};

struct MachineOptions {
  bool headless = true;
  std::string adapter;   // one of ProgramInfo::adapters
  uint32_t seed = 0;     // --seed; headless, the time of day unless `clock` is given
  std::optional<uint32_t> clock;  // the time of day the session starts at (a window's, a recording's)
  std::string language;  // one of ProgramInfo::languages, or empty
  bool languageChosen = false;  // given with --lang rather than taken by default
  bool scripted = true;  // a used-up key script ends the session
  Schedule script;
  // Where PrintScreen saves pictures, made when missing; empty: the current folder.
  std::filesystem::path screenshotFolder;
};

// Supplies real time and input, and shows the picture. The default is headless:
// virtual time runs as fast as the program does and no input arrives.
class Host {
 public:
  virtual ~Host() = default;
  virtual bool realTime() const { return false; }
  // Virtual time is about to move on from machine.now() to `until` (the next
  // tick, input event or end of a span the program lets pass): a real-time host
  // waits for the wall clock to come near `until`, posting input that arrives
  // meanwhile. Input stamped before `until` comes before it, so a timer tick
  // at `until` reads a key that arrived while its moment was awaited.
  virtual void waitForClock(Machine&, Counts /*until*/) {}
  // Virtual time has reached machine.now(): a real-time host waits for the wall
  // clock to catch up, posts arrived input and shows the picture when due.
  virtual void sync(Machine&) {}
  // Waits until input arrives or `deadline` (kNever: no deadline) comes; returns
  // the virtual time it woke at.
  virtual Counts waitForInput(Machine& m, Counts deadline);
  // The machine's time of day in 18.2 Hz ticks since midnight, for a real clock.
  virtual uint32_t realTimeOfDay() const { return 0; }
  // A word about the program's state shown beside the picture, never in it
  // (a window shows it in its title); empty: nothing.
  virtual void showStatus(const std::string&) {}
  // A passing word, such as where a picture was saved: a window shows it in
  // its title for a few seconds.
  virtual void showNotice(const std::string&) {}
};

class Machine {
 public:
  static constexpr size_t kBiosBufferSize = 15;

  Machine(const ProgramInfo& info, MachineOptions options, Host& host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const ProgramInfo& program() const { return info_; }
  const std::string& adapter() const { return options_.adapter; }
  // The language of the program's texts, and whether the user asked for it.
  const std::string& language() const { return options_.language; }
  bool languageChosen() const { return options_.languageChosen; }
  bool headless() const { return options_.headless; }
  // The --seed option as given (0 by default).
  uint32_t seed() const { return options_.seed; }

  // --- time -------------------------------------------------------------
  Counts now() const { return now_; }
  // Lets `duration` pass, running every tick and input event due meanwhile.
  void advance(Counts duration) { advanceTo(now_ + duration); }
  void advanceTo(Counts when);
  void delayMs(uint64_t ms) { advance(millisecondsToCounts(ms)); }
  // The PC clock's time of day in ticks of 65 536 counts: the time of day the
  // session started at (MachineOptions::clock, else --seed) plus the time passed.
  uint32_t timeOfDayTicks() const;

  // The periodic timer: `divisor` sets its rate (1 193 182 Hz / divisor), 0 stops it.
  // A `quiet` handler changes nothing that is seen or heard: while the program
  // waits for input in a window, its ticks are not waited for one by one but
  // run when the input arrives, all those due by then, each at its own time.
  void setTimer(uint32_t divisor, std::function<void()> handler, bool quiet = false);
  // Declares the handler quiet or not from now on (see setTimer).
  void setTimerQuiet(bool quiet) { quietTicks_ = quiet && tickHandler_; }
  // Lets time pass until just after the next timer tick has run.
  void waitTick();
  // Lets time pass until an input event may have come: in a window with a
  // quiet timer, until one comes (or the key script's next moment); otherwise
  // until just after the next tick. The caller tests what it waits for.
  void waitInput();
  // The same, but for at most `ticks` timer ticks (at least 1): for a quiet
  // timer whose handler changes what is seen only on some ticks, the wait
  // ends at the first such tick.
  void waitInput(uint64_t ticks);
  uint64_t tickCount() const { return ticks_; }

  // --- keyboard ---------------------------------------------------------
  // The program's own keyboard handler receives scan codes (set 1; bit 7 set on
  // release). With `chainToBios` the BIOS still fills its key buffer afterwards;
  // without a handler only the BIOS does.
  void setScanHandler(std::function<void(uint8_t)> handler, bool chainToBios);
  // BIOS key buffer: is a key waiting (without waiting for one).
  bool keyAvailable() const { return !biosBuffer_.empty(); }
  // Waits for a key and takes it out of the buffer.
  BiosKey readKey();
  // Waits for a key and leaves it in the buffer.
  BiosKey peekKey();
  const Modifiers& modifiers() const { return mods_; }
  // A window host tells the keyboard's Num Lock as the session starts; a key
  // script that names Num Lock as it started (a recording) keeps its own.
  void setKeyboardNumLock(bool on) {
    if (!schedule_.numLockAtStart()) mods_.numLock = on;
  }

  // Input from a host, at the virtual time it arrived (not before now). A
  // window stamps its input after now, so that it comes at a service point
  // still to come, and a replay of its time comes at the same one.
  void postInput(InputEvent event);
  // Every input event the program receives from now on goes to `recorder`
  // (nullptr: none), with the moment it came.
  void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
  // A key script played in a window is a demo until the user presses a key.
  bool playingDemo() const { return schedule_.demo(); }
  bool inputPending() const;

  // --- screen, sound, trace -----------------------------------------------
  Display& display() { return display_; }
  TextScreen& textScreen() { return text_; }
  // Shows the text screen in the 640 x 400 picture.
  void enterTextMode();
  Speaker& speaker() { return speaker_; }
  Trace& trace() { return trace_; }
  // The picture as the mode holds it, or as the window shows it (4:3).
  // False, after one line on standard error, when the picture cannot be written.
  bool saveScreenshot(const std::string& path, bool asSeen = false);
  // A picture the key script asked for could not be written.
  bool outputLost() const { return outputLost_; }
  // Writes UTF-8 text on standard output (the DOS console).
  void console(const std::string& text);
  // One line on standard error, after the program's name: what keeps the
  // program from running, said where the user started it.
  void errorLine(const std::string& text);
  // A word about the program's state shown beside the picture (Host::showStatus).
  void setStatus(const std::string& status);
  const std::string& status() const { return status_; }

  // --- the program's state ------------------------------------------------
  // Keeps the program's state for the rest of the session and returns it: the
  // display may still render from it after the entry has returned, for the
  // --screenshot of the last picture. A program keeps one; another replaces it.
  template <class State>
  State& keepState(std::unique_ptr<State> state) {
    State& kept = *state;
    programState_ = std::move(state);
    return kept;
  }

  // --- the end ----------------------------------------------------------
  [[noreturn]] void exit(int code);
  // Stops the sound, writes the trace's last lines; called once the program has ended.
  void finish(int code);

 private:
  Counts nextTickAt() const { return tickPeriod_ ? nextTick_ : kNever; }
  Counts nextInputAt() const { return schedule_.nextAt(now_, keyboardState()); }
  // What the input schedule needs to know of the keyboard.
  KeyboardState keyboardState() const;
  // Waits in the host for input until `deadline`; quiet ticks due meanwhile run afterwards.
  void waitInHost(Counts deadline);
  void dispatchNextInput();
  // Waits in the host, headless too: for a replayed recording, which waits as the window did.
  bool waitsLikeWindow() const { return host_.realTime() || schedule_.timed(); }
  void deliverKey(const KeyDef* key, bool down, bool biosFromText);
  void deliverCharacter(uint8_t ch, uint8_t scanCode);
  void pushBios(BiosKey key);
  void waitForKey();
  void checkScriptEnd();
  const KeyDef* alias(const KeyDef* key) const;
  std::filesystem::path nextScreenshotName() const;
  // PrintScreen: the picture into the screenshot folder, named in a notice.
  void savePrintScreen(bool asSeen);

  ProgramInfo info_;
  MachineOptions options_;
  Host& host_;
  Counts now_ = 0;

  Counts tickPeriod_ = 0;
  Counts nextTick_ = 0;
  uint64_t ticks_ = 0;
  std::function<void()> tickHandler_;
  bool quietTicks_ = false;
  bool catchingUp_ = false;  // running quiet ticks that are already due: the host is not synced
  bool inHandler_ = false;
  bool waitingForKey_ = false;

  InputSchedule schedule_;  // the key script, the demo and the host's input: when each comes
  bool outputLost_ = false;
  ScriptRecorder* recorder_ = nullptr;
  uint32_t clock_ = 0;  // the time of day at the start
  std::function<void(uint8_t)> scanHandler_;
  bool chainToBios_ = false;
  std::deque<BiosKey> biosBuffer_;
  Modifiers mods_;

  Trace trace_;
  Display display_;
  TextScreen text_;
  Speaker speaker_;
  std::string status_;
  std::shared_ptr<void> programState_;  // last, so gone before the display that shows it
};

}  // namespace platform
