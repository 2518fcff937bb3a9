// zetstat-archive: the archive's records out as CSV and CSV in as records.
//
//   zetstat-archive list   [--archive FILE]
//   zetstat-archive export NAME [--archive FILE] [-o OUT.csv]
//   zetstat-archive import NAME IN.csv [--archive FILE] [--replace N]
//   zetstat-archive check  [--archive FILE]
//
// The archive is the one zetstat uses when started in the current folder.
// Every operation holds zetstat's advisory lock on it: shared to read,
// exclusive from the checks of an import to its write. Files are read as
// zetstat reads them: only regular ones, record by record, a CSV of at most
// a megabyte; every output is checked, and a failed one is exit code 3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "zetstat/archive_tool/record_csv.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat::archive_tool {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // import refused, no such record, a damaged record not exported
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFile = 3;     // a file that cannot be read or written
inline constexpr int kExitDamaged = 4;  // check found damaged records

// The --help text.
std::string HelpText();

// Runs one command line (without the program's name).
int RunArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The archive zetstat uses when started in the current folder, by zetstat's
// own rule (ChooseArchive): the folder's DATISTAT.ZET (any case) when
// anything of that name is there, else the user's own (`usersOwn`).
std::filesystem::path DefaultArchive(bool* usersOwn = nullptr);

// Where an import writes its record in an open archive: appended after the
// last whole record, or over record `replace` (1..5, 0 to append); `position`
// counts from 0. False with the rule when zetstat's rules forbid it: the name
// is another record's, the archive already holds the five records zetstat
// lists, the record to replace is not there.
bool ImportPosition(RecordFile& archive, const Text<kArchiveNameLength>& name, int replace, long& position,
                    std::string& why);

}  // namespace zetstat::archive_tool
