// CSV as RFC 4180 writes it: fields separated by commas, a field holding a
// comma, a quote or a line end written between quotes with its quotes doubled,
// lines ended by CRLF (LF alone is read too); or as Italian spreadsheets write
// it, with semicolons in the commas' place. Texts are UTF-8 bytes here; the PC
// character set is dealt with by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zetstat::archive_tool {

struct CsvRow {
  int line = 0;  // the line of the file the row starts on, from 1
  std::vector<std::string> fields;
  std::vector<bool> quoted;  // for each field, whether it was written between quotes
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
// Fields are separated by `separator`.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error, char separator = ',');

// The separator of a file: a semicolon when its first line holds one outside
// quotes and no comma there, else a comma.
char CsvSeparator(std::string_view text);

// One field as written: between quotes (doubled inside) when it holds the
// separator, a quote, a carriage return or a line feed, else as it is.
std::string CsvField(std::string_view text, char separator = ',');

}  // namespace zetstat::archive_tool
