// CSV as RFC 4180 writes it: fields separated by commas, a field holding a
// comma, a quote or a line end written between quotes with its quotes doubled,
// lines ended by CRLF (LF alone is read too). Texts are UTF-8 bytes here; the
// PC character set is dealt with by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zetstat::archive_tool {

struct CsvRow {
  int line = 0;  // the line of the file the row starts on, from 1
  std::vector<std::string> fields;
};

struct CsvError {
  int line = 0;
  std::string rule;  // what is wrong with it
};

// The rows of `text`; a UTF-8 byte order mark at its start is skipped and a
// line end at its very end ends the last row rather than starting another.
// False, with the line and the rule broken, for text that is not CSV: a quote
// inside a field not quoted, a character after a closing quote, a quoted
// field never closed, a carriage return not followed by a line feed.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error);

// One field as written: between quotes (doubled inside) when it holds a
// comma, a quote, a carriage return or a line feed, else as it is.
std::string CsvField(std::string_view text);

}  // namespace zetstat::archive_tool
