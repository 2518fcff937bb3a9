#include "zetstat/archive_tool/record_csv.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/cp437.h"
#include "zetstat/archive_tool/csv.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/data/value_texts.h"

namespace zetstat::archive_tool {

namespace {

std::string Quoted(std::string_view pcText) { return "\"" + platform::cp437ToUtf8(pcText) + "\""; }

std::string CodePoint(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(cp));
  return buffer;
}

// UTF-8 to the PC set; false with the rule for bytes that are not UTF-8, a
// control character or a character the PC set lacks.
bool ToPc(std::string_view utf8, std::string& pc, std::string& why) {
  pc.clear();
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t start = pos;
    const char32_t cp = platform::nextUtf8(utf8, pos);
    if (cp == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD") {
      why = "bytes that are not UTF-8 text";
      return false;
    }
    if (cp < 0x20 || cp == 0x7F) {
      why = "a control character (" + CodePoint(cp) + "), which a value cannot hold";
      return false;
    }
    uint8_t code = 0;
    if (!platform::unicodeToCp437(cp, code)) {
      why = "the character \"" + std::string(utf8.substr(start, pos - start)) + "\" (" + CodePoint(cp) +
            "), which the PC character set lacks";
      return false;
    }
    pc += char(code);
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A number written in full (the whole text reads as one).
bool WholeTextIsNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

std::string TooLong(const std::string& pc) {
  double number = 0;
  if (WholeTextIsNumber(pc, number)) {
    const std::string head = Quoted(pc) + " has more digits than the 6 characters a value holds; it is not rounded here: ";
    const std::string exact = FormatRealExactWithin(number, 0, 6);
    if (exact.size() <= 6 && std::strtod(exact.c_str(), nullptr) == number)
      return head + "write it as " + exact + ", the same number in exponent form";
    // The nearest text that fits: fixed point while it keeps a digit that is
    // not zero, else exponent form, so that no number is offered as zero.
    for (int decimals = 5; decimals >= 0; --decimals) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
      if (std::string(buffer).size() <= 6 && (std::strtod(buffer, nullptr) != 0 || number == 0))
        return head + "round it yourself, for example to " + buffer;
    }
    for (int digits = 6; digits >= 1; --digits) {
      const std::string form = FormatShortExponent(number, digits);
      if (form.size() <= 6) return head + "round it yourself, for example to " + form;
    }
    return Quoted(pc) + " has more digits than the 6 characters a value holds, even as a whole number; "
           "write it in other units";
  }
  return Quoted(pc) + " is longer than the 6 characters a value holds; it is not cut";
}

// A field written with a decimal comma ("1,5", as a spreadsheet set to
// Italian writes it) as the number it is ("1.5"); any other field as it is.
std::string DecimalPoint(const std::string& field) {
  const size_t comma = field.find(',');
  if (comma == std::string::npos || field.find(',', comma + 1) != std::string::npos) return field;
  std::string pointed = field;
  pointed[comma] = '.';
  double number = 0;
  return WholeTextIsNumber(std::string(Trimmed(pointed)), number) ? pointed : field;
}

// A header field as it is compared: without blanks around it, in lower case.
std::string HeaderWord(std::string_view field) {
  std::string word(Trimmed(field));
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return word;
}

// Two fields that are digits on both sides of a comma: a number written
// with a decimal comma in a file whose fields the commas separate.
bool SplitDecimal(const std::vector<std::string>& fields) {
  if (fields.size() != 2) return false;
  auto digits = [](std::string_view s, bool sign) {
    s = Trimmed(s);
    if (sign && !s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(fields[0], true) && digits(fields[1], false);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool ArchiveName(std::string_view utf8, Text<kArchiveNameLength>& name, std::string& why) {
  std::string pc;
  if (!ToPc(utf8, pc, why)) {
    why = "the name holds " + why;
    return false;
  }
  if (pc.empty()) {
    why = "the name is empty";
    return false;
  }
  if (pc.size() > size_t(kArchiveNameLength)) {
    why = "the name " + Quoted(pc) + " is longer than 15 characters";
    return false;
  }
  if (!IsDigit(pc[0]) && !IsAsciiLetter(pc[0])) {
    why = "the name " + Quoted(pc) + " does not start with a letter or a digit";
    return false;
  }
  name = pc;
  return true;
}

bool PcValue(std::string_view field, Text<6>& value, std::string& why) {
  std::string pc;
  if (!ToPc(field, pc, why)) return false;
  pc = std::string(Trimmed(pc));
  if (pc.empty()) {
    why = "an empty value; the archive holds no empty values: remove the line";
    return false;
  }
  if (pc.find(' ') != std::string::npos) {
    why = Quoted(pc) + " holds a blank; zetstat keeps no blanks inside a value";
    return false;
  }
  if (pc.size() > 6) {
    why = TooLong(pc);
    return false;
  }
  if (pc == SlotEmpty) {
    why = "a lone no-break space (U+00A0) is the archive's mark of an empty slot";
    return false;
  }
  value = pc;
  return true;
}

bool RecordFromCsv(std::string_view csv, const Text<kArchiveNameLength>& name, ArchiveRecord& record,
                   Refusal& refusal) {
  CsvImport how;
  return RecordFromCsv(csv, name, record, refusal, how);
}

bool RecordFromCsv(std::string_view csv, const Text<kArchiveNameLength>& name, ArchiveRecord& record,
                   Refusal& refusal, CsvImport& how) {
  how.notice.clear();
  std::vector<CsvRow> rows;
  CsvError error;
  const char separator = CsvSeparator(csv);
  if (!ParseCsv(csv, rows, error, separator)) {
    refusal = {error.line, "not CSV: " + error.rule};
    return false;
  }
  // Empty lines at the very end are no data.
  while (rows.size() > 1 && rows.back().fields.size() == 1 && rows.back().fields[0].empty() && !rows.back().quoted[0])
    rows.pop_back();
  // R's write.csv puts the rows' names in a first column with an empty header.
  if (!rows.empty() && rows[0].fields.size() >= 2 && Trimmed(rows[0].fields[0]).empty()) {
    for (CsvRow& row : rows)
      if (!row.fields.empty()) row.fields.erase(row.fields.begin());
    how.notice = "the first column has no header: taken for row names (as R writes them) and left out";
  }
  std::vector<std::string> header;
  if (!rows.empty())
    for (const std::string& field : rows[0].fields) header.push_back(HeaderWord(field));
  const bool sample = header == std::vector<std::string>{"value"};
  const bool distribution = header == std::vector<std::string>{"class", "frequency"};
  if (!sample && !distribution) {
    std::string first;
    for (size_t i = 0; !rows.empty() && i < rows[0].fields.size(); ++i)
      first += (i ? std::string(1, separator) : "") + rows[0].fields[i];
    refusal = {1, "the header must be \"value\" (a sample) or \"class,frequency\" (a distribution), in any case; "
                  "this file's first line is \"" + first + "\": write one of these in its place"};
    return false;
  }
  if (rows.size() == 1) {
    refusal = {2, sample ? "no values; the archive holds no empty sample" : "no classes; the archive holds no empty "
                                                                              "distribution"};
    return false;
  }
  const size_t fields = sample ? 1 : 2;
  const int limit = sample ? kMaxValues : kMaxClasses;
  ClearArchiveRecord(record);
  record.name = name;
  Text<6> values[kMaxValues + 1];
  int count = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    CsvRow& row = rows[r];
    for (std::string& field : row.fields) field = DecimalPoint(field);
    if (sample && separator == ',' && SplitDecimal(row.fields)) {
      refusal = {row.line, "2 fields where a sample has 1 (value): \"" + row.fields[0] + "," + row.fields[1] +
                               "\" is a number with a decimal comma in a file of commas; write it with a point (" +
                               std::string(Trimmed(row.fields[0])) + "." + std::string(Trimmed(row.fields[1])) +
                               ") or between quotes"};
      return false;
    }
    if (row.fields.size() != fields) {
      refusal = {row.line, std::to_string(row.fields.size()) + (row.fields.size() == 1 ? " field" : " fields") +
                               (sample ? " where a sample has 1 (value)" : " where a distribution has 2 (class,frequency)")};
      return false;
    }
    if (count == limit) {
      refusal = {row.line, sample ? "a 101st value; a sample holds at most 100" : "a 26th class; a distribution holds at "
                                                                                  "most 25"};
      return false;
    }
    ++count;
    std::string why;
    Text<6>& value = sample ? values[count] : record.slots[2 * count - 1];
    if (!PcValue(row.fields[0], value, why)) {
      refusal = {row.line, why};
      return false;
    }
    if (distribution) {
      Text<6> typed;
      if (!PcValue(row.fields[1], typed, why)) {
        refusal = {row.line, "frequency: " + why};
        return false;
      }
      if (!FrequencyValue(typed.view(), record.slots[2 * count])) {
        refusal = {row.line, "the frequency " + Quoted(typed.view()) + " is not a whole number of at least 0"};
        return false;
      }
    }
  }
  if (sample) {
    // A sample is all numbers (fractions become their quotients, as zetstat
    // stores them) or all texts; a column of both is a mistake of the file
    // (R's NA, a decimal comma) unless texts were asked for.
    int firstNumber = 0, firstText = 0;
    for (int i = 1; i <= count; ++i) {
      Text<6> stored;
      int& first = NumericValue(values[i].view(), stored) ? firstNumber : firstText;
      if (!first) first = i;
    }
    const bool numeric = !how.text && !firstText;
    if (!how.text && firstText && firstNumber) {
      refusal = {rows[size_t(firstText)].line,
                 Quoted(values[firstText].view()) + " is not a number, while line " +
                     std::to_string(rows[size_t(firstNumber)].line) + " holds one (" +
                     Quoted(values[firstNumber].view()) + "); a sample is all numbers or all texts: remove the "
                     "line, write the number with a point (1.5), or give --text for a sample of texts"};
      return false;
    }
    record.kind = numeric ? 'N' : 'A';
    for (int i = 1; i <= count && numeric; ++i) NumericValue(values[i].view(), values[i]);
    for (int i = 1; i <= count; ++i) record.slots[i] = values[i];
  } else {
    record.kind = 'D';
    Text<6> labels[kMaxClasses + 1];
    for (int i = 1; i <= count; ++i) labels[i] = record.slots[2 * i - 1];
    record.classKind = AllNumbers(labels, count) ? 'N' : 'A';
  }
  return true;
}

int SampleCount(const ArchiveRecord& record) { return LeadingValues(record); }

int ClassCount(const ArchiveRecord& record) {
  int count = 0;
  while (count < kMaxClasses && !(record.slots[2 * count + 1] == SlotEmpty)) ++count;
  return count;
}

std::string CsvFromRecord(const ArchiveRecord& record, bool semicolons) {
  const char separator = semicolons ? ';' : ',';
  // A number of a numeric column with a decimal comma for the spreadsheet.
  // A sample's line has no separator to tell a file of semicolons from one
  // of commas, so there a decimal comma goes between quotes, which reads as
  // the number in both.
  auto field = [&](const Text<6>& t, bool number) {
    std::string text = platform::cp437ToUtf8(t.view());
    if (!semicolons || !number) return CsvField(text, separator);
    bool comma = false;
    for (char& c : text)
      if (c == '.') c = ',', comma = true;
    return comma && record.kind != 'D' ? "\"" + text + "\"" : CsvField(text, separator);
  };
  std::string out;
  if (record.kind == 'D') {
    out = std::string("class") + separator + "frequency\r\n";
    for (int i = 1; i <= ClassCount(record); ++i)
      out += field(record.slots[2 * i - 1], record.classKind == 'N') + separator + field(record.slots[2 * i], true) +
             "\r\n";
  } else {
    out = "value\r\n";
    for (int i = 1; i <= SampleCount(record); ++i) out += field(record.slots[i], record.kind == 'N') + "\r\n";
  }
  return out;
}

}  // namespace zetstat::archive_tool
