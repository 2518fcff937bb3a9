/*
 * Splits CSV text into rows of fields, picks the separator, and writes single fields back in CSV
 * form. ParseCsv scans the text once, keeping a byte offset and a line count, and stops at the
 * first rule broken. CsvSeparator looks only at the first line.
 */
#include "zetstat/archive_tool/csv.h"

namespace zetstat::archive_tool {

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error, char separator) {
  rows.clear();
  // A UTF-8 byte order mark is dropped so that the first header field compares without it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t at = 0;
  int line = 1;
  auto fail = [&](int where, const char* rule) {
    error = {where, rule};
    return false;
  };
  // Each pass reads one row. After a final line end the offset equals the size, so no empty row
  // follows it, and empty text gives no rows.
  while (at < text.size()) {
    CsvRow row;
    row.line = line;
    for (;;) {  // one field, then what ends it
      std::string field;
      const bool quoted = at < text.size() && text[at] == '"';
      if (quoted) {
        ++at;
        for (;;) {
          // This is reported at the row's first line, since a quoted field may have run over
          // several lines.
          if (at >= text.size()) return fail(row.line, "a quoted field is not closed");
          char c = text[at++];
          if (c == '"') {
            if (at < text.size() && text[at] == '"') {
              field += '"';
              ++at;
              continue;
            }
            break;
          }
          // A line end inside quotes stays in the field but is still counted, so later errors name
          // the right line.
          if (c == '\n') ++line;
          field += c;
        }
        if (at < text.size() && text[at] != separator && text[at] != '\n' && text[at] != '\r')
          return fail(line, "a character after the closing quote of a field");
      } else {
        while (at < text.size() && text[at] != separator && text[at] != '\n' && text[at] != '\r') {
          if (text[at] == '"') return fail(line, "a quote inside a field that is not quoted");
          field += text[at++];
        }
      }
      row.fields.push_back(std::move(field));
      row.quoted.push_back(quoted);
      // Text that ends without a line end still closes the last row.
      if (at >= text.size()) break;
      char end = text[at++];
      if (end == separator) continue;
      if (end == '\r') {
        if (at >= text.size() || text[at] != '\n') return fail(line, "a carriage return without a line feed");
        ++at;
      }
      ++line;
      break;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

char CsvSeparator(std::string_view text) {
  bool inQuotes = false, semicolon = false;
  for (const char c : text) {
    // A doubled quote flips the state twice and leaves it as it was. The first comma outside
    // quotes decides at once, so "a;b,c" gives a comma.
    if (c == '"') inQuotes = !inQuotes;
    else if (!inQuotes && (c == '\n' || c == '\r')) break;
    else if (!inQuotes && c == ',') return ',';
    else if (!inQuotes && c == ';') semicolon = true;
  }
  return semicolon ? ';' : ',';
}

std::string CsvField(std::string_view text, char separator) {
  // The trailing '\0' ends the list as a C string for find_first_of and is not itself searched
  // for.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    // Each quote is doubled, so a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace zetstat::archive_tool
