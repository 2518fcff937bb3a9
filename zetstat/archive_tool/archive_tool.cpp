/*
 * Runs the zetstat-archive command line, which lists, checks, exports and imports the fixed-size
 * records of zetstat's archive. RunArchiveTool parses the arguments with ParseOptions and answers
 * help and version itself. Otherwise it hands the options to a Tool, which picks the archive (the
 * one named, or DefaultArchive's) and runs the command, writing results to out and messages to
 * err. Reading commands go through ReadArchive under a shared lock, one whole record at a time.
 * Import validates the CSV first, then takes an exclusive lock, chooses a slot with ImportPosition
 * and writes one record; a failed final flush of out turns success into a file error.
 */
#include "zetstat/archive_tool/archive_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <ostream>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "zetstat/archive_tool/record_check.h"
#include "zetstat/data/archive.h"
#include "zetstat/resources/file_places.h"
#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/file_lock.h"

namespace zetstat::archive_tool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "zetstat-archive";

struct Options {
  std::string command;
  std::vector<std::string> operands;
  std::string archive, output;
  int replace = 0;
  bool help = false, version = false;
  bool text = false, semicolons = false;
};

// Parses the command line; false with the reason for a line that is not one.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& why) {
  // Options may stand anywhere. The first bare word is the command and later bare words are its
  // operands. A word of two or more characters starting with '-' is an option, so a lone "-"
  // counts as a bare word.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it. An option at the very
    // end, with nothing after it, is refused.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        why = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--text") {
      o.text = true;
    } else if (a == "--semicolon") {
      o.semicolons = true;
    } else if (a == "--archive") {
      if (!value(o.archive)) return false;
    } else if (a == "-o") {
      if (!value(o.output)) return false;
    } else if (a == "--replace") {
      std::string n;
      if (!value(n)) return false;
      char* end = nullptr;
      long number = std::strtol(n.c_str(), &end, 10);
      // The whole value must be a decimal number from 1 to 5. "3x" or an empty value fails,
      // because end stops short of the terminator.
      if (n.empty() || *end != '\0' || number < 1 || number > 5) {
        why = "--replace takes a record's number, 1 to 5 (zetstat lists five records)";
        return false;
      }
      o.replace = int(number);
    } else if (a.size() > 1 && a[0] == '-') {
      why = "unknown option " + a;
      return false;
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.operands.push_back(a);
    }
  }
  // Help and version skip every check of the command, since RunArchiveTool answers them before
  // anything else.
  if (o.help || o.version) return true;
  struct Form {
    const char* command;
    size_t operands;
    bool output, replace;
  };
  // For each command: how many operands it takes, and whether it accepts -o and --replace.
  static const Form kForms[] = {{"list", 0, false, false}, {"export", 1, true, false},
                                {"import", 2, false, true}, {"check", 0, false, false}};
  // --text and --semicolon are checked before the command is looked up, so an unknown command
  // given with one of them is reported as a misplaced option.
  if (o.text && o.command != "import") {
    why = "--text goes with import only";
    return false;
  }
  if (o.semicolons && o.command != "export") {
    why = "--semicolon goes with export only";
    return false;
  }
  for (const Form& f : kForms) {
    if (o.command != f.command) continue;
    if (o.operands.size() != f.operands) {
      why = o.command + " takes " + (f.operands == 0 ? "no name" : f.operands == 1 ? "a NAME" : "a NAME and a CSV file");
      return false;
    }
    if (!o.output.empty() && !f.output) {
      why = "-o goes with export only";
      return false;
    }
    if (o.replace && !f.replace) {
      why = "--replace goes with import only";
      return false;
    }
    return true;
  }
  // An empty command means only options were given.
  why = o.command.empty() ? "no command given" : "unknown command " + o.command;
  return false;
}

// A CSV of one record is a few kilobytes; one of many megabytes is refused
// before it is parsed.
constexpr size_t kCsvLimit = 1u << 20;

// Why a file cannot be opened (with `flags`): missing, not a regular file,
// or the system's reason.
std::string OpenFailure(const fs::path& path, int flags) {
  // Called only after RecordFile has failed, to find a reason. If this second open succeeds, no
  // reason is known and a general text is returned.
  const int fd = platform::openRegularFile(path.string(), flags);
  if (fd < 0) return platform::openErrorText(errno);
  ::close(fd);
  return "cannot be opened";
}

std::string Utf8(std::string_view pc) { return platform::cp437ToUtf8(pc); }

// A name's width on a line, in characters.
std::string Padded(std::string_view pc, size_t width) {
  // Padding counts the CP437 bytes, one per character, not the UTF-8 bytes, so names with accented
  // letters still line up. A 10-character name padded to 15 gets 5 blanks.
  return Utf8(pc) + std::string(pc.size() < width ? width - pc.size() : 0, ' ');
}

class Tool {
 public:
  Tool(const Options& o, std::ostream& out, std::ostream& err) : o_(o), out_(out), err_(err) {
    // An archive given with --archive is used as given and never counts as the user's own, so Run
    // checks no data folder for it.
    if (!o.archive.empty()) {
      archive_ = o.archive;
      return;
    }
    archive_ = DefaultArchive(&usersOwn_);
  }

  int Run() {
    // archive_ is empty only when DefaultArchive found no folder.
    if (archive_.empty()) return Fail(kExitFile, "no archive: neither XDG_DATA_HOME nor HOME is set; use --archive");
    if (usersOwn_) {
      const std::string problem = platform::UserDataFolderProblem("zetstat");
      if (!problem.empty()) return Fail(kExitFile, problem);
    }
    if (o_.command == "list") return List();
    if (o_.command == "export") return Export();
    if (o_.command == "import") return Import();
    // ParseOptions accepts only four commands, so anything reaching here is check.
    return Check();
  }

 private:
  int Fail(int code, const std::string& message) {
    err_ << kProgram << ": " << message << "\n";
    return code;
  }

  // Reads the archive record by record under a shared lock, handing each
  // whole record to `each` (number from 1, bytes) until it returns false;
  // `rest` is the length of a last record cut short. The user's own archive
  // that is not there yet reads as empty, as zetstat makes it empty on first
  // use.
  template <typename Each>
  bool ReadArchive(Each each, long long& rest, int& code) {
    // rest is cleared first, so a missing user's archive reports no cut-short tail.
    rest = 0;
    FileLock lock(archive_.string(), LockKind::Shared);
    RecordFile file;
    const int opened = file.Open(archive_.string(), kArchiveRecordSize, DosAccess::Read);
    // A missing archive is an error when named or found in the current folder; only the user's own
    // archive reads as having no records.
    if (opened == kIoFileNotFound && usersOwn_) return true;
    if (opened != kIoOk) {
      code = Fail(kExitFile, archive_.string() + ": " + OpenFailure(archive_, O_RDONLY));
      return false;
    }
    long long bytes = 0;
    if (file.ByteSize(bytes) != kIoOk) {
      code = Fail(kExitFile, archive_.string() + ": cannot be read");
      return false;
    }
    // Trailing bytes short of a whole record are not read but reported through rest. 1500 bytes of
    // 720-byte records give two records and rest 60.
    const long whole = long(bytes / kArchiveRecordSize);
    rest = bytes % kArchiveRecordSize;
    uint8_t record[kArchiveRecordSize];
    for (long n = 0; n < whole; ++n) {
      if (file.Seek(n) != kIoOk || file.Read(record) != kIoOk) {
        code = Fail(kExitFile, archive_.string() + ": record " + std::to_string(n + 1) + " cannot be read");
        return false;
      }
      // A false answer from each stops the reading, yet ReadArchive still reports success.
      if (!each(n + 1, record)) break;
    }
    return true;
  }

  int List() {
    int code = kExitOk;
    long count = 0;
    long long rest = 0;
    auto line = [&](long n, const uint8_t* at) {
      // count keeps the last record number, so a cut-short tail is numbered one past it.
      count = n;
      ArchiveRecord record;
      DecodeArchiveRecord(at, record);
      std::string what;
      // A damaged record shows only that it is damaged, not the kind or size its bytes would
      // decode to.
      if (!RecordDamage(at).empty()) what = "damaged (see check)";
      else if (record.kind == 'D')
        what = std::string("distribution, ") + std::to_string(ClassCount(record)) + " classes, " +
               (record.classKind == 'N' ? "numeric" : "alphanumeric");
      else
        what = std::string(record.kind == 'N' ? "numeric" : "alphanumeric") + " sample, " +
               std::to_string(SampleCount(record)) + (SampleCount(record) == 1 ? " value" : " values");
      // Records beyond kArchiveListed are still listed, with a note that zetstat itself shows only
      // the first ones.
      if (n > kArchiveListed) what += " (zetstat lists the first five only)";
      out_ << n << "  " << Padded(record.name.view(), kArchiveNameLength) << "  " << what << "\n";
      return bool(out_);  // nothing more to say where nothing can be written
    };
    if (!ReadArchive(line, rest, code)) return code;
    if (rest) out_ << count + 1 << "  (cut short: " << rest << " of 720 bytes)\n";
    return kExitOk;
  }

  int Export() {
    Text<kArchiveNameLength> name;
    std::string why;
    // The name is checked and converted before the archive is opened, so an invalid name is
    // refused without reading anything.
    if (!ArchiveName(o_.operands[0], name, why)) return Fail(kExitRefused, why);
    int code = kExitOk;
    long long rest = 0;
    bool found = false;
    auto match = [&](long n, const uint8_t* at) {
      ArchiveRecord record;
      DecodeArchiveRecord(at, record);
      // Only the first record with a matching name is exported, and reading stops there.
      if (!(record.name == name.view())) return true;
      found = true;
      // Write's exit code becomes Export's; returning false ends ReadArchive as a success.
      code = Write(n, at, record);
      return false;
    };
    if (!ReadArchive(match, rest, code)) return code;
    if (!found) return Fail(kExitRefused, "no record named \"" + Utf8(name.view()) + "\" in " + archive_.string());
    return code;
  }

  // Export's output: the record's CSV on standard output, or as the whole of
  // the -o file, which replaces an old one only when written.
  int Write(long n, const uint8_t* at, const ArchiveRecord& record) {
    auto damage = RecordDamage(at);
    // A damaged record is refused, with only its first reason named.
    if (!damage.empty())
      return Fail(kExitRefused, "record " + std::to_string(n) + " \"" + Utf8(record.name.view()) + "\" is damaged (" +
                                    damage[0] + "); check lists what is wrong");
    const std::string csv = CsvFromRecord(record, o_.semicolons);
    if (o_.output.empty()) {
      out_ << csv;
      return kExitOk;  // standard output is checked at the end
    }
    std::string why;
    if (!platform::replaceFile(o_.output, csv, why)) return Fail(kExitFile, o_.output + ": cannot be written: " + why);
    return kExitOk;
  }

  // The CSV is read and turned into a record before the archive is touched, so a refused CSV never
  // locks or opens the archive.
  int Import() {
    Text<kArchiveNameLength> name;
    std::string why;
    if (!ArchiveName(o_.operands[0], name, why)) return Fail(kExitRefused, why);
    const std::string& csvPath = o_.operands[1];
    std::string csv;
    if (platform::readRegularFile(csvPath, kCsvLimit, csv, why) != platform::ReadStatus::Ok)
      return Fail(kExitFile, csvPath + ": " + why);
    ArchiveRecord record;
    Refusal refusal;
    CsvImport how;
    how.text = o_.text;
    if (!RecordFromCsv(csv, name, record, refusal, how))
      return Fail(kExitRefused, csvPath + ", line " + std::to_string(refusal.line) + ": " + refusal.rule);
    // A notice about what reading the CSV adjusted, such as R's row names being left out, goes to
    // err and does not stop the import.
    if (!how.notice.empty()) err_ << kProgram << ": " << csvPath << ": " << how.notice << "\n";

    // The user's folder is there before the lock, so that the lock has a
    // folder to hold while the archive is made in it.
    if (usersOwn_) MakeDataFolder(archive_.parent_path());
    // From the name check to the write no zetstat reads or writes the archive.
    FileLock lock(archive_.string(), LockKind::Exclusive);
    RecordFile file;
    if (file.OpenOrCreate(archive_.string(), kArchiveRecordSize) != kIoOk)
      return Fail(kExitFile, archive_.string() + ": " + OpenFailure(archive_, O_RDWR));
    long position = 0;
    // ImportPosition runs under the exclusive lock, so the names and slot it checks cannot be
    // changed by another lock holder before the write.
    if (!ImportPosition(file, name, o_.replace, position, why)) return Fail(kExitRefused, why);
    uint8_t encoded[kArchiveRecordSize];
    EncodeArchiveRecord(record, encoded);
    // A write cut short (a full disk) is undone by the file layer: the
    // archive keeps every byte it had.
    const bool written = file.Seek(position) == kIoOk && file.Write(encoded) == kIoOk;
    // Close is called even after a failed seek or write, and either failure gives the same
    // message.
    if (file.Close() != kIoOk || !written)
      return Fail(kExitFile, archive_.string() + ": the record could not be written; the archive is as it was");
    // Positions are 0-based and are printed as 1-based record numbers.
    out_ << "\"" << Utf8(name.view()) << "\" " << (o_.replace ? "written over" : "saved as") << " record "
         << position + 1 << " of " << archive_.string() << "\n";
    return kExitOk;
  }

  int Check() {
    int code = kExitOk;
    long records = 0, damaged = 0;
    long long rest = 0;
    // Maps each name to the first record holding it, so every later duplicate is reported against
    // that first one.
    std::map<std::string, long> firstOfName;
    auto check = [&](long n, const uint8_t* at) {
      records = n;
      std::vector<std::string> reasons = RecordDamage(at);
      ArchiveRecord record;
      DecodeArchiveRecord(at, record);
      // Records with an empty name are not compared for duplicates.
      if (!record.name.empty()) {
        const auto [first, isNew] = firstOfName.emplace(record.name.str(), n);
        if (!isNew)
          reasons.push_back("the name \"" + Utf8(record.name.view()) + "\" is record " +
                            std::to_string(first->second) + "'s too; zetstat loads only that one");
      }
      // A record counts once as damaged, however many reasons it has.
      if (!reasons.empty()) ++damaged;
      for (const std::string& reason : reasons) out_ << "record " << n << ": " << reason << "\n";
      return bool(out_);
    };
    if (!ReadArchive(check, rest, code)) return code;
    // A cut-short tail counts as one more record, and as a damaged one.
    if (rest) {
      ++records;
      ++damaged;
      out_ << "record " << records << ": cut short: " << rest << " of 720 bytes\n";
    }
    // Exit 0 only when no record, tail included, is damaged; otherwise kExitDamaged.
    if (damaged == 0) {
      out_ << archive_.string() << ": " << records << (records == 1 ? " record" : " records") << ", none damaged\n";
      return kExitOk;
    }
    out_ << archive_.string() << ": " << damaged << " of " << records << " records damaged\n";
    return kExitDamaged;
  }

  const Options& o_;
  std::ostream& out_;
  std::ostream& err_;
  fs::path archive_;
  bool usersOwn_ = false;  // the user's own archive, not one named or the current folder's
};

}  // namespace

std::string HelpText() {
  return R"(usage: zetstat-archive list   [--archive FILE]
       zetstat-archive export NAME [--archive FILE] [-o OUT.csv] [--semicolon]
       zetstat-archive import NAME IN.csv [--archive FILE] [--replace N] [--text]
       zetstat-archive check  [--archive FILE]

Moves data between zetstat's archive DATISTAT.ZET and CSV files (RFC 4180,
UTF-8). A sample is the header "value" and one value a line; a distribution
the header "class,frequency" and one class a line. import also reads what
spreadsheets and R write: headers in any case, semicolons for commas with
decimal commas ("1,5"), a quoted decimal comma, and R's row names (a first
column with an empty header, left out with a note).

  list     the records: number, name, kind and size, one a line
  export   the record NAME as CSV, on standard output or into OUT.csv
  import   IN.csv as a new record NAME, appended, or over record N
  check    reports every damaged record; changes nothing

Options:
  --archive FILE  the archive to use; without it, the one zetstat uses when
                  started here: ./DATISTAT.ZET when there is one, else
                  $XDG_DATA_HOME/zetstat/DATISTAT.ZET (~/.local/share/zetstat)
  -o OUT.csv      export into OUT.csv instead of standard output
  --replace N     import over record N (1 to 5, as zetstat's list numbers them)
  --text          import a sample as texts even where its values are numbers
  --semicolon     export with semicolons and decimal commas, for a spreadsheet
                  set to Italian
  --help          this text
  --version       the version

import keeps zetstat's rules and refuses, naming the CSV line and the rule,
with the archive left as it was: a name another record has (without
--replace), an empty name, a name over 15 characters or not starting with a
letter or a digit, a sixth record (zetstat lists five: use --replace), more
than 100 values or 25 classes, an empty value, a value over 6 characters (it
is never cut; a number with more digits gets a hint and is never rounded),
a blank inside a value, a frequency that is not a whole number of at least 0,
a sample of numbers and texts mixed (R's NA, an empty field, a decimal comma
in a file of commas; --text imports them all as texts), a line that is not
CSV, a character the PC character set lacks.

Exit codes:
  0  done
  1  refused: an import against the rules, no record of that name, or a
     damaged record asked for by export
  2  a command line that is not one of the above
  3  a file that cannot be read or written
  4  check found damaged records
)";
}

// ChooseArchive decides between the current folder and the user's data folder; a failed
// current_path passes an empty path. With no folder chosen an empty path comes back, which Run
// reports. The current folder's name goes through ResolveDosName, and the chosen path is made
// absolute.
fs::path DefaultArchive(bool* usersOwn) {
  std::error_code ec;
  const ArchivePlace place = ChooseArchive(fs::current_path(ec), platform::UserDataFolder("zetstat"));
  if (usersOwn) *usersOwn = place.usersOwn;
  if (place.folder.empty()) return {};
  const fs::path chosen = place.usersOwn ? place.folder / kArchiveName : fs::path(ResolveDosName(kArchiveName));
  return fs::absolute(chosen, ec);
}

// replace 0 appends after the last whole record; replace N writes over record N. No other record
// may hold the name: FindOtherRecordNamed skips index replace - 1, which is -1 when appending, so
// every record is compared.
bool ImportPosition(RecordFile& archive, const Text<kArchiveNameLength>& name, int replace, long& position,
                    std::string& why) {
  long whole = 0, taken = -1;
  if (archive.FileSize(whole) != kIoOk || !FindOtherRecordNamed(archive, name.view(), replace - 1, taken)) {
    why = "the archive's records cannot be read";
    return false;
  }
  const std::string shown = "\"" + Utf8(name.view()) + "\"";
  // taken is the 0-based index of the other record. Appending "A" when record 2 is named "A"
  // suggests --replace 2.
  if (taken >= 0) {
    why = "a record named " + shown + " is already record " + std::to_string(taken + 1) +
          (replace ? "; two records of one name are not kept"
                   : "; --replace " + std::to_string(taken + 1) + " writes over it");
    return false;
  }
  if (replace == 0) {
    // Appending is refused once the archive holds kArchiveListed records, because zetstat lists no
    // more than that.
    if (whole >= kArchiveListed) {
      why = "the archive holds " + std::to_string(whole) +
            " records and zetstat lists five; --replace N (1 to 5) writes over one";
      return false;
    }
    position = whole;  // after the last whole record, as zetstat appends
    return true;
  }
  // replace must name an existing listed record: with 3 records, --replace 4 is refused.
  if (replace < 1 || replace > kArchiveListed || replace > whole) {
    why = "there is no record " + std::to_string(replace) + " to replace (the archive holds " + std::to_string(whole) +
          (whole == 1 ? " record)" : " records)");
    return false;
  }
  // replace counts from 1, position from 0.
  position = replace - 1;
  return true;
}

int RunArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string why;
  if (!ParseOptions(args, o, why)) {
    // A command line that is not valid gets the reason and a hint on err and exits kExitUsage,
    // before any file is opened.
    err << kProgram << ": " << why << "\n" << "Try: zetstat-archive --help\n";
    return kExitUsage;
  }
  if (o.help) {
    out << HelpText();
    return kExitOk;
  }
  if (o.version) {
    out << kProgram << " " << PROGRAMS_VERSION << "\n";
    return kExitOk;
  }
  // The Tool lives only for this expression.
  const int code = Tool(o, out, err).Run();
  // Output that did not reach its file (a full disk, a closed pipe) is a
  // failure, not a silent success.
  if (!out.flush()) {
    err << kProgram << ": standard output cannot be written\n";
    // An earlier failure keeps its own code; only a success becomes kExitFile.
    return code == kExitOk ? kExitFile : code;
  }
  return code;
}

}  // namespace zetstat::archive_tool
