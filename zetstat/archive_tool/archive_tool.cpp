#include "zetstat/archive_tool/archive_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/paths.h"
#include "zetstat/archive_tool/record_check.h"
#include "zetstat/data/archive.h"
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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
  if (o.help || o.version) return true;
  struct Form {
    const char* command;
    size_t operands;
    bool output, replace;
  };
  static const Form kForms[] = {{"list", 0, false, false}, {"export", 1, true, false},
                                {"import", 2, false, true}, {"check", 0, false, false}};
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
  why = o.command.empty() ? "no command given" : "unknown command " + o.command;
  return false;
}

enum class Read { Ok, Missing, Failed };

Read ReadFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& why) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return errno == ENOENT ? Read::Missing : Read::Failed;
  }
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return Read::Ok;
}

std::string Utf8(std::string_view pc) { return platform::cp437ToUtf8(pc); }

// A name's width on a line, in characters.
std::string Padded(std::string_view pc, size_t width) {
  return Utf8(pc) + std::string(pc.size() < width ? width - pc.size() : 0, ' ');
}

class Tool {
 public:
  Tool(const Options& o, std::ostream& out, std::ostream& err) : o_(o), out_(out), err_(err) {
    archive_ = o.archive.empty() ? DefaultArchive() : fs::path(o.archive);
  }

  int Run() {
    if (archive_.empty()) return Fail(kExitFile, "no archive: neither XDG_DATA_HOME nor HOME is set; use --archive");
    if (o_.command == "list") return List();
    if (o_.command == "export") return Export();
    if (o_.command == "import") return Import();
    return Check();
  }

 private:
  int Fail(int code, const std::string& message) {
    err_ << kProgram << ": " << message << "\n";
    return code;
  }

  // The archive's bytes under a shared lock. The user's own archive that is
  // not there yet reads as empty, as zetstat makes it empty on first use.
  bool ReadArchive(std::vector<uint8_t>& bytes, int& code) {
    FileLock lock(archive_.string(), LockKind::Shared);
    std::string why;
    const Read r = ReadFile(archive_, bytes, why);
    if (r == Read::Ok || (r == Read::Missing && o_.archive.empty())) return true;
    code = Fail(kExitFile, archive_.string() + ": " + why);
    return false;
  }

  int List() {
    std::vector<uint8_t> bytes;
    int code = kExitOk;
    if (!ReadArchive(bytes, code)) return code;
    const size_t whole = bytes.size() / kArchiveRecordSize;
    for (size_t n = 0; n < whole; ++n) {
      const uint8_t* at = bytes.data() + n * kArchiveRecordSize;
      ArchiveRecord record;
      DecodeArchiveRecord(at, record);
      std::string what;
      if (!RecordDamage(at).empty()) what = "damaged (see check)";
      else if (record.kind == 'D')
        what = std::string("distribution, ") + std::to_string(ClassCount(record)) + " classes, " +
               (record.classKind == 'N' ? "numeric" : "alphanumeric");
      else
        what = std::string(record.kind == 'N' ? "numeric" : "alphanumeric") + " sample, " +
               std::to_string(SampleCount(record)) + (SampleCount(record) == 1 ? " value" : " values");
      if (n >= size_t(kArchiveListed)) what += " (zetstat lists the first five only)";
      out_ << n + 1 << "  " << Padded(record.name.view(), kArchiveNameLength) << "  " << what << "\n";
    }
    if (bytes.size() % kArchiveRecordSize)
      out_ << whole + 1 << "  (cut short: " << bytes.size() % kArchiveRecordSize << " of 720 bytes)\n";
    return kExitOk;
  }

  int Export() {
    Text<kArchiveNameLength> name;
    std::string why;
    if (!ArchiveName(o_.operands[0], name, why)) return Fail(kExitRefused, why);
    std::vector<uint8_t> bytes;
    int code = kExitOk;
    if (!ReadArchive(bytes, code)) return code;
    const size_t whole = bytes.size() / kArchiveRecordSize;
    for (size_t n = 0; n < whole; ++n) {
      const uint8_t* at = bytes.data() + n * kArchiveRecordSize;
      ArchiveRecord record;
      DecodeArchiveRecord(at, record);
      if (!(record.name == name.view())) continue;
      auto damage = RecordDamage(at);
      if (!damage.empty())
        return Fail(kExitRefused, "record " + std::to_string(n + 1) + " \"" + Utf8(name.view()) + "\" is damaged (" +
                                      damage[0] + "); check lists what is wrong");
      const std::string csv = CsvFromRecord(record, o_.semicolons);
      if (o_.output.empty()) {
        out_ << csv;
        return out_.flush() ? kExitOk : Fail(kExitFile, "standard output cannot be written");
      }
      std::ofstream file(o_.output, std::ios::binary | std::ios::trunc);
      file << csv;
      file.close();
      if (!file) return Fail(kExitFile, o_.output + ": cannot be written");
      return kExitOk;
    }
    return Fail(kExitRefused, "no record named \"" + Utf8(name.view()) + "\" in " + archive_.string());
  }

  int Import() {
    Text<kArchiveNameLength> name;
    std::string why;
    if (!ArchiveName(o_.operands[0], name, why)) return Fail(kExitRefused, why);
    const std::string& csvPath = o_.operands[1];
    std::vector<uint8_t> csv;
    if (ReadFile(csvPath, csv, why) != Read::Ok) return Fail(kExitFile, csvPath + ": " + why);
    ArchiveRecord record;
    Refusal refusal;
    CsvImport how;
    how.text = o_.text;
    if (!RecordFromCsv(std::string_view(reinterpret_cast<const char*>(csv.data()), csv.size()), name, record,
                       refusal, how))
      return Fail(kExitRefused, csvPath + ", line " + std::to_string(refusal.line) + ": " + refusal.rule);
    if (!how.notice.empty()) err_ << kProgram << ": " << csvPath << ": " << how.notice << "\n";

    // From the name check to the write no zetstat reads or writes the archive.
    FileLock lock(archive_.string(), LockKind::Exclusive);
    std::vector<uint8_t> bytes;
    const Read r = ReadFile(archive_, bytes, why);
    if (r == Read::Failed) return Fail(kExitFile, archive_.string() + ": " + why);
    long offset = 0;
    if (!ImportOffset(bytes, name, o_.replace, offset, why)) return Fail(kExitRefused, why);
    if (r == Read::Missing && o_.archive.empty()) {
      std::error_code ec;
      fs::create_directories(archive_.parent_path(), ec);
    }
    uint8_t encoded[kArchiveRecordSize];
    EncodeArchiveRecord(record, encoded);
    const int fd = ::open(archive_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(kExitFile, archive_.string() + ": " + std::strerror(errno));
    const ssize_t written = ::pwrite(fd, encoded, kArchiveRecordSize, offset);
    const int error = written == kArchiveRecordSize ? 0 : written < 0 ? errno : ENOSPC;
    const bool closed = ::close(fd) == 0;
    if (error || !closed)
      return Fail(kExitFile, archive_.string() + ": the record could not be written: " +
                                 std::strerror(error ? error : errno));
    out_ << "\"" << Utf8(name.view()) << "\" " << (o_.replace ? "written over" : "saved as") << " record "
         << offset / kArchiveRecordSize + 1 << " of " << archive_.string() << "\n";
    return kExitOk;
  }

  int Check() {
    std::vector<uint8_t> bytes;
    int code = kExitOk;
    if (!ReadArchive(bytes, code)) return code;
    const auto damaged = CheckArchive(bytes);
    for (const DamagedRecord& d : damaged)
      for (const std::string& reason : d.reasons) out_ << "record " << d.number << ": " << reason << "\n";
    const size_t records = (bytes.size() + kArchiveRecordSize - 1) / kArchiveRecordSize;
    if (damaged.empty()) {
      out_ << archive_.string() << ": " << records << (records == 1 ? " record" : " records") << ", none damaged\n";
      return kExitOk;
    }
    out_ << archive_.string() << ": " << damaged.size() << " of " << records << " records damaged\n";
    return kExitDamaged;
  }

  const Options& o_;
  std::ostream& out_;
  std::ostream& err_;
  fs::path archive_;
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

fs::path DefaultArchive() {
  const fs::path here = ResolveDosName(kArchiveName);
  std::error_code ec;
  if (fs::is_regular_file(here, ec)) return fs::absolute(here, ec);
  const fs::path user = platform::UserDataFolder("zetstat");
  return user.empty() ? fs::path() : user / kArchiveName;
}

bool ImportOffset(const std::vector<uint8_t>& archive, const Text<kArchiveNameLength>& name, int replace,
                  long& offset, std::string& why) {
  const long whole = long(archive.size() / kArchiveRecordSize);
  const std::string shown = "\"" + Utf8(name.view()) + "\"";
  for (long n = 0; n < whole; ++n) {
    ArchiveRecord record;
    DecodeArchiveRecord(archive.data() + n * kArchiveRecordSize, record);
    if (record.name == name.view() && n + 1 != replace) {
      why = "a record named " + shown + " is already record " + std::to_string(n + 1) +
            (replace ? "; two records of one name are not kept" : "; --replace " + std::to_string(n + 1) +
                                                                       " writes over it");
      return false;
    }
  }
  if (replace == 0) {
    if (whole >= kArchiveListed) {
      why = "the archive holds " + std::to_string(whole) +
            " records and zetstat lists five; --replace N (1 to 5) writes over one";
      return false;
    }
    offset = whole * kArchiveRecordSize;  // after the last whole record, as zetstat appends
    return true;
  }
  if (replace < 1 || replace > kArchiveListed || replace > whole) {
    why = "there is no record " + std::to_string(replace) + " to replace (the archive holds " + std::to_string(whole) +
          (whole == 1 ? " record)" : " records)");
    return false;
  }
  offset = long(replace - 1) * kArchiveRecordSize;
  return true;
}

int RunArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string why;
  if (!ParseOptions(args, o, why)) {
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
  return Tool(o, out, err).Run();
}

}  // namespace zetstat::archive_tool
