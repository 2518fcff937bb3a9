// A record of the archive as CSV and back. A sample is the header `value`
// and one value a line; a distribution the header `class,frequency` and one
// class a line. Read as spreadsheets and R write them too: the header in any
// case, with blanks around it; fields separated by semicolons where the
// header is, a decimal comma read as a decimal point; a first column with an
// empty header (R's row names) left out. The record a CSV gives is the one zetstat stores when the
// same values are typed: numeric or alphanumeric decided as a closed sample
// is, fractions of a numeric sample stored as their quotient, frequencies as
// plain digits, a distribution's byte 719 from its class values.
#pragma once

#include <string>
#include <string_view>

#include "zetstat/data/archive_record.h"

namespace zetstat::archive_tool {

struct Refusal {
  int line = 0;  // the CSV line it is about, or 0
  std::string rule;
};

// A name given in UTF-8 as the archive holds it: 1 to 15 characters of the PC
// set, the first a letter or a digit (A-Z, a-z, 0-9), as zetstat's save asks.
bool ArchiveName(std::string_view utf8, Text<kArchiveNameLength>& name, std::string& why);

// How a CSV is read, and what the reading left out.
struct CsvImport {
  // Every value of a sample a text: an alphanumeric sample even where
  // values read as numbers. Without it a sample whose values are partly
  // numbers and partly not is refused.
  bool text = false;
  // Out: one line telling what was left out of the file (R's row names), or
  // empty.
  std::string notice;
};

// The record `csv` describes, named `name`; false with the line and the rule
// for anything the archive cannot hold as it is written.
bool RecordFromCsv(std::string_view csv, const Text<kArchiveNameLength>& name, ArchiveRecord& record,
                   Refusal& refusal, CsvImport& how);
bool RecordFromCsv(std::string_view csv, const Text<kArchiveNameLength>& name, ArchiveRecord& record,
                   Refusal& refusal);

// The CSV of a record (one that check finds sound), lines ended by CRLF:
// RFC 4180 with decimal points; or, `semicolons`, as Italian spreadsheets
// read it, with semicolons between fields and decimal commas in numbers.
std::string CsvFromRecord(const ArchiveRecord& record, bool semicolons = false);

// Values of a sample, classes of a distribution, as zetstat loads them.
int SampleCount(const ArchiveRecord& record);
int ClassCount(const ArchiveRecord& record);

// A value's text as the archive holds it (PC set), from one CSV field: blanks
// around it are dropped; false with the rule when it cannot be held as it is.
bool PcValue(std::string_view field, Text<6>& value, std::string& why);

}  // namespace zetstat::archive_tool
