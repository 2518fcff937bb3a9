// A record of the archive as CSV and back. A sample is the header `value`
// and one value a line; a distribution the header `class,frequency` and one
// class a line. The record a CSV gives is the one zetstat stores when the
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

// The record `csv` describes, named `name`; false with the line and the rule
// for anything the archive cannot hold as it is written.
bool RecordFromCsv(std::string_view csv, const Text<kArchiveNameLength>& name, ArchiveRecord& record,
                   Refusal& refusal);

// The CSV of a record (one that check finds sound), lines ended by CRLF.
std::string CsvFromRecord(const ArchiveRecord& record);

// Values of a sample, classes of a distribution, as zetstat loads them.
int SampleCount(const ArchiveRecord& record);
int ClassCount(const ArchiveRecord& record);

// A value's text as the archive holds it (PC set), from one CSV field: blanks
// around it are dropped; false with the rule when it cannot be held as it is.
bool PcValue(std::string_view field, Text<6>& value, std::string& why);

}  // namespace zetstat::archive_tool
