// Builds zetstat's delivered resource files from their text sources:
//
//   zetfiles SOURCE_FOLDER OUTPUT_FOLDER [--archive]
//
// SOURCE_FOLDER holds
//   catalogo.txt  one catalogue entry a line: ZETS020 "text" (S, I and E alike)
//   comandi.txt   the 58 command texts: 00 "text" .. 57 "text"
//   profilo.txt   one profile record a line: five numbers, the fourth a real
//   aiuto.txt     the help text, one line a record; a line @topic "KEY " says
//                 that the next line is the first of that topic; @@ starts a note
// Lines starting with # are notes in the first three. Texts are UTF-8 and are
// stored in the PC character set. --archive also writes an empty DATISTAT.ZET.
//
// A text longer than its field, a missing identifier or command, or a help
// topic that does not start on its line is refused with a message naming it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "zetstat/resources/file_layouts.h"

namespace {

using namespace zetstat;

// main replaces this with the name the program was run under, so messages carry that name.
std::string programName = "zetfiles";

// Exits with status 1 after printing "program: where: message" to stderr. Because it never
// returns, callers need no value after it, as at the end of Quoted.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  std::fprintf(stderr, "%s: %s: %s\n", programName.c_str(), where.c_str(), message.c_str());
  std::exit(1);
}

// CR is stripped from each line so CRLF sources read like LF ones. A last line without a newline
// is still kept.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path.string(), "cannot read it");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The index is zero-based and is shown one-based: index 0 of catalogo.txt gives "catalogo.txt:1".
std::string Where(const std::filesystem::path& path, size_t index) {
  return path.filename().string() + ":" + std::to_string(index + 1);
}

// Blank and whitespace-only lines count as notes too, and a '#' may be indented.
bool IsNote(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string::npos || line[i] == '#';
}

// UTF-8 to the PC character set; a character the set lacks is refused.
std::string ToPc(const std::string& utf8, const std::string& where) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t start = pos;
    char32_t c = platform::nextUtf8(utf8, pos);
    uint8_t code = 0;
    // U+FFFD is treated as a bad decoding, so a literal U+FFFD in the source is refused as well.
    if (c == 0xFFFD || !platform::unicodeToCp437(c, code))
      Fail(where, "\"" + utf8.substr(start, pos - start) + "\" is a character the PC character set lacks");
    out += char(code);
  }
  return out;
}

// The quoted text from `pos` on, with \" and \\ escaped; nothing may follow it.
std::string Quoted(const std::string& line, size_t pos, const std::string& where) {
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos || line[pos] != '"') Fail(where, "a text in double quotes is missing");
  std::string text;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
      text += line[++pos];
    } else if (c == '"') {
      // Spaces or tabs may follow the closing quote; anything else is refused.
      if (line.find_first_not_of(" \t", pos + 1) != std::string::npos) Fail(where, "something follows the text");
      return text;
    } else {
      text += c;
    }
  }
  // This is reached only when the line ends inside the quotes.
  Fail(where, "the text has no closing quote");
}

// Writes a length byte at lengthAt and the text right after it. Callers check the text against its
// field's capacity first, since the record must have lengthAt + 1 + size bytes.
void Store(std::vector<uint8_t>& record, size_t lengthAt, const std::string& pcText) {
  record[lengthAt] = uint8_t(pcText.size());
  for (size_t i = 0; i < pcText.size(); ++i) record[lengthAt + 1 + i] = uint8_t(pcText[i]);
}

// The data goes to path.tmp and is renamed over path only after the stream is closed. A failed
// write exits before the rename, so path is never left half written.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) Fail(path.string(), "cannot write it");
  }
  std::filesystem::rename(temporary, path);
}

// --- catalogues ------------------------------------------------------------------

void BuildCatalogues(const std::filesystem::path& source, const std::filesystem::path& output) {
  std::vector<std::string> lines = ReadLines(source);
  std::map<std::string, std::string> texts;  // identifier -> PC text
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsNote(line)) continue;
    std::string where = Where(source, i);
    // A line shorter than 7 characters yields a shorter id, which the size test refuses.
    std::string id = line.substr(0, 7);
    // ZETS020 passes, but ZETX020, ZETS02x and ZETS000 are refused.
    bool wellFormed = id.size() == 7 && id.compare(0, 3, "ZET") == 0 &&
                      (id[3] == 'S' || id[3] == 'I' || id[3] == 'E') && std::isdigit(uint8_t(id[4])) &&
                      std::isdigit(uint8_t(id[5])) && std::isdigit(uint8_t(id[6])) && id != "ZETS000" &&
                      id != "ZETI000" && id != "ZETE000";
    if (!wellFormed) Fail(where, "an identifier ZETS001 .. ZETE999 is missing");
    std::string text = ToPc(Quoted(line, 7, where), where);
    // The length is counted after conversion, one PC byte per character.
    size_t capacity = id[3] == 'S' ? kStringCapacity : kMessageCapacity;
    if (text.size() > capacity)
      Fail(where, id + " is " + std::to_string(text.size()) + " characters long, its field holds " +
                      std::to_string(capacity));
    // emplace returns false when the identifier is already present.
    if (!texts.emplace(id, text).second) Fail(where, id + " is given twice");
  }
  // Every identifier in kCatalogueIds must be given. Identifiers beyond that list are accepted and
  // written.
  for (const char* id : kCatalogueIds)
    if (!texts.count(id)) Fail(source.filename().string(), std::string(id) + " is missing");

  struct Catalogue {
    char letter;
    const char* file;
    int recordSize, textOffset;
  };
  for (Catalogue c : {Catalogue{'S', kStringFile, kStringRecordSize, kStringTextOffset},
                      Catalogue{'I', kInformationFile, kMessageRecordSize, kMessageTextOffset},
                      Catalogue{'E', kErrorFile, kMessageRecordSize, kMessageTextOffset}}) {
    // last is the highest number given for this letter. With none given it stays 0 and the file is
    // written empty.
    int last = 0;
    for (const auto& [id, text] : texts)
      if (id[3] == c.letter) last = std::max(last, std::stoi(id.substr(4)));
    std::vector<uint8_t> bytes;
    // Record n sits at byte (n - 1) * recordSize. Gaps become empty records: if only ZETE001 and
    // ZETE003 are given, the file has three records and the second has length 0.
    for (int n = 1; n <= last; ++n) {
      char id[16];
      std::snprintf(id, sizeof id, "ZET%c%03d", c.letter, n % 1000);
      // The bytes the program does not read repeat the identifier.
      std::vector<uint8_t> record(size_t(c.recordSize), ' ');
      // The id is exactly 7 characters; the rest of the record stays spaces.
      for (int k = 0; k < 7; ++k) record[size_t(k)] = uint8_t(id[k]);
      // The length byte is 0 unless a text is stored, so an identifier that was not given reads as
      // empty text.
      record[size_t(c.textOffset)] = 0;
      auto found = texts.find(id);
      if (found != texts.end()) Store(record, size_t(c.textOffset), found->second);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    WriteFile(output / c.file, bytes);
  }
}

// --- command file -----------------------------------------------------------------

void BuildCommands(const std::filesystem::path& source, const std::filesystem::path& output) {
  // Each command number must appear exactly once; the file is written in number order.
  std::vector<std::string> lines = ReadLines(source);
  std::vector<std::string> texts(kCommandCount);
  std::vector<bool> given(kCommandCount, false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsNote(line)) continue;
    std::string where = Where(source, i);
    // end == 0 means the line has no leading number, and npos means it is digits alone with no
    // text.
    size_t end = line.find_first_not_of("0123456789");
    if (end == 0 || end == std::string::npos) Fail(where, "a command number 00 .. 57 is missing");
    int k = std::stoi(line.substr(0, end));
    if (k >= kCommandCount) Fail(where, "command " + std::to_string(k) + " is beyond 57");
    // The quoted text may follow the number after spaces; "7" and "07" name the same command.
    std::string text = ToPc(Quoted(line, end, where), where);
    if (text.size() > size_t(kCommandCapacity))
      Fail(where, "command " + std::to_string(k) + " is " + std::to_string(text.size()) +
                      " characters long, its field holds 20");
    if (given[size_t(k)]) Fail(where, "command " + std::to_string(k) + " is given twice");
    given[size_t(k)] = true;
    texts[size_t(k)] = text;
  }
  std::vector<uint8_t> bytes;
  for (int k = 0; k < kCommandCount; ++k) {
    // Only the first missing number is reported, because Fail exits.
    if (!given[size_t(k)]) Fail(source.filename().string(), "command " + std::to_string(k) + " is missing");
    std::vector<uint8_t> record(kCommandRecordSize, ' ');
    char head[18];
    std::snprintf(head, sizeof head, "COMANDO %02d", k);
    // The header's characters are copied without their terminator.
    for (size_t c = 0; head[c]; ++c) record[c] = uint8_t(head[c]);
    Store(record, kCommandTextOffset, texts[size_t(k)]);
    // Each record ends in CR LF at bytes 38 and 39, which are set after the text is stored.
    record[38] = '\r';
    record[39] = '\n';
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  WriteFile(output / kCommandFile, bytes);
}

// --- profile ----------------------------------------------------------------------------

void PutInt16(std::vector<uint8_t>& bytes, long value, const std::string& where) {
  // The value is stored low byte first in two's complement: 300 gives 0x2C 0x01, and -2 gives 0xFE
  // 0xFF.
  if (value < -32768 || value > 32767) Fail(where, "a 16-bit integer is out of range");
  bytes.push_back(uint8_t(value & 0xFF));
  bytes.push_back(uint8_t((value >> 8) & 0xFF));
}

void BuildProfile(const std::filesystem::path& source, const std::filesystem::path& output) {
  std::vector<std::string> lines = ReadLines(source);
  std::vector<uint8_t> bytes;
  int records = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsNote(lines[i])) continue;
    std::string where = Where(source, i);
    std::istringstream in(lines[i]);
    long a, b, c, d;
    double real;
    std::string rest;
    // Reading rest succeeds only if a sixth token follows, and such a line is refused.
    if (!(in >> a >> b >> real >> c >> d) || (in >> rest))
      Fail(where, "a profile record is five numbers: integer integer real integer integer");
    PutInt16(bytes, a, where);
    PutInt16(bytes, b, where);
    uint8_t six[6];
    if (!EncodeReal6(real, six)) Fail(where, "the real is beyond the 6-byte real's range");
    // Each record is 2 + 2 + 6 + 2 + 2 = 14 bytes, in source order.
    bytes.insert(bytes.end(), six, six + 6);
    PutInt16(bytes, c, where);
    PutInt16(bytes, d, where);
    ++records;
  }
  // Fewer records than kProfileRecords are refused; any extra records are written too.
  if (records < kProfileRecords) Fail(source.filename().string(), "the profile needs two records");
  WriteFile(output / kProfileFile, bytes);
}

// --- help file ----------------------------------------------------------------------------

void BuildHelp(const std::filesystem::path& source, const std::filesystem::path& output) {
  // Each text line becomes one fixed-size record, and record counts those written from 0. Topics
  // must come in kHelpTopics order, each placed just before its fixed line. Blank lines are not
  // notes here; each one becomes an empty record.
  std::vector<std::string> lines = ReadLines(source);
  std::vector<uint8_t> bytes;
  int record = 0;
  size_t nextTopic = 0;
  int pendingTopic = -1;  // index of the topic whose first line comes next
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    std::string where = Where(source, i);
    // @@ notes are skipped and do not count as lines.
    if (line.rfind("@@", 0) == 0) continue;
    if (line.rfind("@topic", 0) == 0) {
      std::string key = Quoted(line, 6, where);
      if (nextTopic >= kHelpTopics.size() || key != kHelpTopics[nextTopic].key) {
        std::string expected = nextTopic < kHelpTopics.size() ? kHelpTopics[nextTopic].key : "none";
        Fail(where, "topic \"" + key + "\" is out of order; the next topic is \"" + expected + "\"");
      }
      // record is the number of the next line to be written, so a topic whose firstLine is 12 must
      // follow exactly 12 text lines.
      if (record != kHelpTopics[nextTopic].firstLine)
        Fail(where, "topic \"" + key + "\" starts on line " + std::to_string(record) + ", it must start on line " +
                        std::to_string(kHelpTopics[nextTopic].firstLine));
      // The topic stays pending until a text line is written. If the file ends first, the topic
      // has no line.
      pendingTopic = int(nextTopic++);
      continue;
    }
    // Any other line starting with @ is refused, so help text cannot begin with @.
    if (line.rfind("@", 0) == 0) Fail(where, "unknown directive " + line);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::string text = ToPc(line, where);
    if (text.size() > size_t(kHelpCapacity))
      Fail(where, "help line " + std::to_string(record) + " is " + std::to_string(text.size()) +
                      " characters long, a line holds 62");
    // The length byte is at offset 0, followed by the text.
    std::vector<uint8_t> bytesOfLine(kHelpRecordSize, ' ');
    Store(bytesOfLine, 0, text);
    bytes.insert(bytes.end(), bytesOfLine.begin(), bytesOfLine.end());
    ++record;
    pendingTopic = -1;
  }
  if (pendingTopic >= 0)
    Fail(source.filename().string(), std::string("topic \"") + kHelpTopics[size_t(pendingTopic)].key + "\" has no line");
  if (nextTopic < kHelpTopics.size())
    Fail(source.filename().string(), std::string("topic \"") + kHelpTopics[nextTopic].key + "\" is missing");
  if (record < kHelpMinimumLines)
    Fail(source.filename().string(), "the help text has " + std::to_string(record) + " lines, it needs at least " +
                                         std::to_string(kHelpMinimumLines));
  WriteFile(output / kHelpFile, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) programName = std::filesystem::path(argv[0]).filename().string();
  // --archive is accepted only as the fourth argument.
  bool archive = argc == 4 && std::string(argv[3]) == "--archive";
  if (argc != 3 && !archive) {
    std::fprintf(stderr, "usage: %s SOURCE_FOLDER OUTPUT_FOLDER [--archive]\n", programName.c_str());
    return 2;
  }
  std::filesystem::path source = argv[1], output = argv[2];
  std::error_code ec;
  // No exception is thrown here, and a folder that already exists is not an error.
  std::filesystem::create_directories(output, ec);
  if (ec) Fail(output.string(), "cannot create the folder");
  // Each builder exits at its first error, so files built before it stay written and later ones
  // are not built.
  BuildCatalogues(source / "catalogo.txt", output);
  BuildCommands(source / "comandi.txt", output);
  BuildProfile(source / "profilo.txt", output);
  BuildHelp(source / "aiuto.txt", output);
  // The archive file is written with zero bytes.
  if (archive) WriteFile(output / kArchiveFile, {});
  return 0;
}
