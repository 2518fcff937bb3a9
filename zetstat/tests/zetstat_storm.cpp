/*
 * Drives zetstat with long random key scripts and checks every run's outcome and what it did to
 * the archive. GenerateKeys turns a seed into a script of user-like actions through Keys and
 * Action. RunZetstatStorm copies the delivered files into a folder, sometimes makes that folder
 * hostile for one run, and runs the program headless under a timeout. After each run it counts
 * which landmark texts the trace reached and then puts the folder back. A timeout, a signal, an
 * unexpected exit code, a sanitizer report or an archive change that CheckArchiveChange rejects
 * ends the storm, and the report keeps the failing script.
 */
#include "zetstat_storm.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/test_support/storm_support.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"

namespace zetstat::storm {
namespace fs = std::filesystem;
namespace {

using Bytes = std::vector<uint8_t>;
// A record as RecordProblem reads it: the kind at byte 0, the name length at 1, name bytes up to
// 16, 100 slots of 7 bytes from 17 to 716, 0A 0D at 717 and 718, and a class kind at 719.
constexpr size_t kRecord = 720;

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A record as WriteRecord writes it.
std::string RecordProblem(const uint8_t* r) {
  // Returns "" for a well-formed record, otherwise the first rule it breaks.
  if (r[0] != 'N' && r[0] != 'A' && r[0] != 'D') return "a kind that is none of N, A, D";
  if (r[1] > 15) return "a name longer than 15";
  for (int i = 2 + r[1]; i < 17; ++i)
    if (r[i] != ' ') return "the name is not followed by blanks";
  bool ended = false;
  for (int s = 0; s < 100; ++s) {
    const uint8_t* slot = r + 17 + 7 * s;
    // An empty slot has length 1 and the byte FF. Once one is seen, every later slot must be empty
    // too.
    const bool empty = slot[0] == 1 && slot[1] == 0xFF;
    if (slot[0] > 6) return "a value longer than 6";
    if (ended && !empty) return "a value after the empty slots";
    ended = ended || empty;
  }
  if (r[717] != 0x0A || r[718] != 0x0D) return "bytes 717 and 718 are not 0A 0D";
  if (r[0] == 'D' && r[719] != 'N' && r[719] != 'A') return "a distribution's class kind is neither N nor A";
  return "";
}

}  // namespace

// Returns "" when the change is acceptable. The archive may only stay the same size or grow by
// whole records. Example: before = 1500 bytes is 2 whole records and a 60-byte fragment, so
// wholeBefore = 2. After may be 2160 bytes (3 records written over the fragment) but not 2200. It
// may hold at most max(5, 3) = 5 records.
std::string CheckArchiveChange(const Bytes& before, const Bytes& after) {
  if (after == before) return "";
  if (after.size() < before.size()) return "the archive became shorter";
  const size_t wholeBefore = before.size() / kRecord;
  if (after.size() != before.size()) {
    // Records appended after the last whole one (over a fragment, if any).
    if (after.size() % kRecord) return "the archive grew by part of a record (" + std::to_string(after.size()) + " bytes)";
    // Saves append while fewer than five records are listed.
    if (after.size() / kRecord > std::max<size_t>(5, wholeBefore + 1)) return "the archive grew beyond five records";
  } else if (!std::equal(before.begin() + long(wholeBefore * kRecord), before.end(), after.begin() + long(wholeBefore * kRecord))) {
    return "the fragment after the last whole record changed";
  }
  for (size_t k = 0; k < after.size() / kRecord; ++k) {
    const uint8_t* a = after.data() + k * kRecord;
    // Whole records that are unchanged are skipped, so only records that are new or rewritten have
    // to be well formed.
    if (k < wholeBefore && std::equal(a, a + kRecord, before.data() + k * kRecord)) continue;
    std::string problem = RecordProblem(a);
    if (!problem.empty()) return "record " + std::to_string(k) + " written with " + problem;
  }
  return "";
}

// Catalogue ids whose texts are looked for in each run's trace; each one's count in the report
// tells in how many runs that text appeared.
const std::vector<std::pair<const char*, const char*>> kLandmarks = {
    {"ZETI032", "a record saved"},
    {"ZETI006", "a name already in the archive"},
    {"ZETE083", "a full archive: a record replaced"},
    {"ZETS056", "the archive's list (load or replace)"},
    {"ZETE018", "a number outside the list"},
    {"ZETS026", "a sample strip or the sample chooser"},
    {"ZETS028", "a distribution's strips"},
    {"ZETI007", "a sample of 100 values"},
    {"ZETE020", "a key refused"},
    {"ZETS011", "the fatal error screen"},
};

// --- the keys -------------------------------------------------------------------

namespace {

// Builds a key script. count counts every named key and every typed character.
class Keys {
 public:
  Keys(uint64_t seed) : r_(seed) {}
  std::string text;
  long count = 0;

  void key(const std::string& k) {
    text += k + " ";
    ++count;
  }
  void keys(std::initializer_list<const char*> ks) {
    for (const char* k : ks) key(k);
  }
  void type(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    text += q + "\" ";
    count += long(s.size());
  }
  platform::storm::Random& r() { return r_; }

  // Cases 6 and 7 both fall to the default, so small whole numbers come up in a quarter of the
  // draws.
  std::string value() {
    static const char* const words[] = {"abc", "x1", "rosso", "Z", "??", "a b", "è", "1,5", "--", "++1"};
    switch (r_.below(8)) {
      case 0: return std::to_string(int(r_.below(2000)) - 500);
      case 1: return std::to_string(r_.below(100)) + "." + std::to_string(r_.below(100));
      case 2: return std::to_string(1 + r_.below(9)) + "/" + std::to_string(r_.below(10));
      case 3: return std::to_string(r_.below(9)) + "e" + std::to_string(r_.below(40));
      case 4: return r_.pick(words);
      case 5: return std::string(1 + r_.below(9), char('0' + r_.below(10)));  // up to 9 digits: longer than a value
      default: return std::to_string(r_.below(50));
    }
  }
  std::string name() {
    static const char* const names[] = {"uno", "due", "Alfa", "alfa", "dati", "x", "campione1", "distribuzione15c"};
    // One name in four is a letter and a number below 1000, such as "K417"; the rest come from the
    // list, which holds names that differ only in case.
    return r_.oneIn(4) ? std::string(1, char('A' + r_.below(26))) + std::to_string(r_.below(1000)) : r_.pick(names);
  }

 private:
  platform::storm::Random r_;
};

const char* const kAnyKeys[] = {"Enter", "Esc", "F1", "F3", "F10", "Up", "Down", "Left", "Right", "PgUp", "PgDn",
                                "Home", "End", "Backspace", "Tab", "Del", "Ins", "F2", "F5", "x", "7", "-", "/",
                                ".", "Space", "KP5", "a", "Z", "0"};

// F10 Enter opens the data menu.
void DataMenu(Keys& k) { k.keys({"F10", "Enter"}); }
// Item 1 is the first entry, reached with no Down.
void Item(Keys& k, int n) {
  DataMenu(k);
  for (int i = 1; i < n; ++i) k.key("Down");
  k.key("Enter");
}

// One stretch of work from the main screen, as a user would do it (give or
// take a slip of the finger).
void Action(Keys& k) {
  auto& r = k.r();
  switch (r.below(12)) {
    case 0:
    case 1: {  // samples typed
      Item(k, 1);
      k.key("Enter");
      for (int s = 0; s < 2; ++s) {
        // Now and then a full sample, of plain numbers so that no refused
        // key closes it early.
        const bool full = r.oneIn(8);
        // A full sample has 98 to 102 values, which can pass 100. A normal one has 0 to 13, and
        // one value in fifteen is left with Right instead of Enter.
        const uint32_t n = full ? 98 + r.below(5) : r.below(14);
        for (uint32_t i = 0; i < n; ++i) {
          k.type(full ? std::to_string(r.below(1000)) : k.value());
          k.key(!full && r.oneIn(15) ? "Right" : "Enter");
        }
        k.key("Enter");
      }
      break;
    }
    case 2: {  // a distribution typed
      Item(k, 1);
      k.keys({"Down", "Enter"});
      // One distribution in eight has 24 to 26 classes, the others up to 8. The same count of
      // frequencies follows, one in six of them any value.
      const uint32_t n = r.oneIn(8) ? 24 + r.below(3) : r.below(9);
      for (uint32_t i = 0; i < n; ++i) {
        k.type(k.value());
        k.key("Enter");
      }
      k.key("Enter");
      for (uint32_t i = 0; i < n; ++i) {
        k.type(r.oneIn(6) ? k.value() : std::to_string(r.below(30)));
        k.key("Enter");
      }
      break;
    }
    case 3:
    case 4: {  // saved
      Item(k, 4);
      if (r.oneIn(2)) k.key(r.oneIn(2) ? "Enter" : "Down");
      if (r.oneIn(3)) k.key("Enter");
      k.type(k.name());
      k.key("Enter");
      if (r.oneIn(2)) {  // the number of a record to replace, when five are listed
        // Numbers 0 to 6 include some that are outside the list of five.
        k.type(std::to_string(r.below(7)));
        k.key("Enter");
      }
      break;
    }
    case 5:
    case 6: {  // loaded
      Item(k, 2);
      // Record numbers 1 to 6, so one of them is past five records.
      k.type(std::to_string(1 + r.below(6)));
      k.key("Enter");
      if (r.oneIn(2)) k.key(r.oneIn(2) ? "Enter" : "Down");
      k.key("Enter");
      break;
    }
    case 7: {  // viewed and changed
      Item(k, 3);
      for (uint32_t i = 0, n = r.below(30); i < n; ++i) {
        switch (r.below(6)) {
          case 0: k.type(k.value()); k.key("Enter"); break;
          case 1: k.key("Right"); k.key("Backspace"); k.key("Enter"); break;
          case 2: k.key("Down"); break;
          default: k.key("Enter"); break;
        }
      }
      break;
    }
    case 8:  // discarded
      Item(k, 5);
      k.key(r.oneIn(3) ? "Esc" : "Enter");
      break;
    case 9:  // the analysis menu
      k.keys({"F10", "Right", "Enter"});
      for (uint32_t i = 0, n = r.below(8); i < n; ++i) k.key(r.pick(kAnyKeys));
      break;
    case 10:  // help, paged
      k.key("F1");
      for (uint32_t i = 0, n = r.below(12); i < n; ++i) k.key(r.oneIn(3) ? "PgUp" : "PgDn");
      k.key("F3");
      break;
    default:  // slips of the finger
      for (uint32_t i = 0, n = 1 + r.below(12); i < n; ++i) k.key(r.pick(kAnyKeys));
      break;
  }
  // Back towards the main screen, most of the time.
  if (!r.oneIn(4)) k.keys({"Esc", "Esc", "Esc"});
}

}  // namespace

// Actions are added until count reaches `keys`; the last one may pass it, and `counted` reports
// the true total.
std::string GenerateKeys(uint64_t seed, long keys, long& counted) {
  Keys k(seed);
  while (k.count < keys) Action(k);
  counted = k.count;
  return k.text;
}

// --- the runs -------------------------------------------------------------------

namespace {

// Runs the program in `folder` with `script`; the exit code, -1 for a signal,
// -2 when it had to be stopped after `timeout` seconds.
int RunProgram(const std::string& program, const fs::path& folder, const std::string& script, unsigned timeout,
               std::string& output, long& keysRead) {
  std::ofstream(folder / "keys.txt") << script;
  // A run without an archive keeps the user's own in the storm's folder.
  const std::string command = "cd '" + folder.string() + "' && XDG_DATA_HOME=\"$PWD/data\" timeout -s KILL " +
                              std::to_string(timeout) + " '" + program +
                              "' --headless --keys keys.txt --trace trace.txt >out.txt 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(folder / "out.txt");
  output.assign(std::istreambuf_iterator<char>(in), {});
  keysRead = 0;
  std::ifstream trace(folder / "trace.txt");
  // keysRead counts the trace lines that start with "key ".
  for (std::string line; std::getline(trace, line);) keysRead += line.rfind("key ", 0) == 0;
  if (!WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == 137 ? -2 : code;
}

// chattr needs root and a file system that supports the flag; false when the command failed.
bool Immutable(const fs::path& p, bool on) {
  const std::string command = std::string("chattr ") + (on ? "+i" : "-i") + " '" + p.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// What a hostile folder looks like for one run.
enum class Hostile { None, NoArchive, FolderInItsPlace, ReadOnly, CutShort, LogOnFullDisk };

}  // namespace

StormReport RunZetstatStorm(const StormOptions& o) {
  StormReport report;
  platform::storm::Random r(o.seed);
  const fs::path folder = o.folder;
  std::error_code ec;
  // The folder is wiped and refilled from filesDir at the start of every storm.
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(o.filesDir))
    if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename());
  const fs::path archive = folder / "DATISTAT.ZET", log = folder / "ERRORE.ZET";
  // The landmarks' texts as the trace writes them.
  std::vector<std::string> landmarks;
  {
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    // The current folder is switched because the catalogue is read from it. Ids with 'S' as their
    // fourth character are taken from CatalogString, the others from CatalogMessage. Each text is
    // converted from CP437 to UTF-8 and quoted to match the trace.
    for (const auto& [id, what] : kLandmarks) {
      LookupText(id);
      landmarks.push_back("\"" + platform::cp437ToUtf8(id[3] == 'S' ? CatalogString.str() : CatalogMessage.str()) + "\"");
      report.reached.emplace_back(std::string(id) + " " + what, 0);
    }
    fs::current_path(here);
  }

  while (report.keys < o.keys) {
    // Now and then the folder turns hostile for a run.
    Hostile hostile = Hostile::None;
    // One run in eight; 1 + below(5) picks one of the five hostile kinds after None.
    if (r.oneIn(8)) hostile = Hostile(1 + r.below(5));
    Bytes kept = ReadAll(archive);
    switch (hostile) {
      case Hostile::NoArchive: fs::remove(archive); break;
      case Hostile::FolderInItsPlace: fs::remove(archive); fs::create_directory(archive); break;
      // When immutability cannot be set, the run counts as a normal one.
      case Hostile::ReadOnly: if (!Immutable(archive, true)) hostile = Hostile::None; break;
      case Hostile::CutShort: {
        Bytes cut = kept;
        // CutShort appends 1 to 700 bytes of 0x5A. Nothing below undoes it, so the padding stays
        // in the archive for the runs that follow.
        cut.resize(cut.size() + 1 + r.below(700), 0x5A);
        WriteAll(archive, cut);
        kept = cut;
        break;
      }
      case Hostile::LogOnFullDisk: fs::remove(log, ec); fs::create_symlink("/dev/full", log); break;
      default: break;
    }
    if (hostile != Hostile::None) ++report.hostile;
    // The snapshot is taken after the folder turned hostile, so the check compares against what
    // the program found. It is empty when no regular archive is there.
    const Bytes before = fs::is_regular_file(archive) ? ReadAll(archive) : Bytes{};

    long counted = 0;
    // Every run's seed is drawn from the storm's random source, so one storm seed reproduces every
    // run.
    const std::string script = GenerateKeys(r.next(), o.keysPerRun, counted);
    std::string output;
    long keysRead = 0;
    const int code = RunProgram(o.program, folder, script, o.runTimeout, output, keysRead);
    // The storm's total counts the keys the program actually read, not those generated, so a run
    // that ends early adds only what it used.
    report.keys += keysRead;
    {
      std::ifstream in(folder / "trace.txt");
      const std::string trace((std::istreambuf_iterator<char>(in)), {});
      for (size_t i = 0; i < landmarks.size(); ++i) report.reached[i].second += trace.find(landmarks[i]) != std::string::npos;
    }
    ++report.runs;

    std::string problem;
    if (code == -2) problem = "the run did not end within " + std::to_string(o.runTimeout) + " s: it waited for ever";
    else if (code == -1) problem = "the run ended by a signal (a crash)";
    else if (code != 0 && code != 3 && code != 5) problem = "the run ended with exit code " + std::to_string(code);
    else ++report.exits[code];
    if (problem.empty() && output.find("runtime error") != std::string::npos) problem = "a sanitizer report";
    // The archive is checked only when it is a regular file after the run.
    if (problem.empty() && fs::is_regular_file(archive)) {
      const Bytes after = ReadAll(archive);
      problem = CheckArchiveChange(before, after);
      // saves counts the runs that changed the archive in an accepted way.
      if (problem.empty() && after != before) ++report.saves;
    }

    // The folder is made friendly again.
    switch (hostile) {
      case Hostile::NoArchive: WriteAll(archive, kept); break;
      // The folder that stood in for the archive is replaced by the bytes kept before the run.
      case Hostile::FolderInItsPlace: fs::remove_all(archive); WriteAll(archive, kept); break;
      case Hostile::ReadOnly: Immutable(archive, false); break;
      case Hostile::LogOnFullDisk: fs::remove(log, ec); break;
      default: break;
    }
    if (!problem.empty()) {
      // The first 2000 characters of the program's output go with the failure, and the script is
      // kept so the run can be replayed.
      report.failure = problem + " (run " + std::to_string(report.runs) + "; the program said: " + output.substr(0, 2000) + ")";
      report.failedScript = script;
      return report;
    }
  }
  return report;
}

}  // namespace zetstat::storm
