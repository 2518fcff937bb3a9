#include "zetstat/archive_tool/csv.h"

namespace zetstat::archive_tool {

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error) {
  rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t at = 0;
  int line = 1;
  auto fail = [&](int where, const char* rule) {
    error = {where, rule};
    return false;
  };
  while (at < text.size()) {
    CsvRow row;
    row.line = line;
    for (;;) {  // one field, then what ends it
      std::string field;
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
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
          if (c == '\n') ++line;
          field += c;
        }
        if (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r')
          return fail(line, "a character after the closing quote of a field");
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
          if (text[at] == '"') return fail(line, "a quote inside a field that is not quoted");
          field += text[at++];
        }
      }
      row.fields.push_back(std::move(field));
      if (at >= text.size()) break;
      char end = text[at++];
      if (end == ',') continue;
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

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace zetstat::archive_tool
