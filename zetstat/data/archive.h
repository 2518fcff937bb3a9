// The archive file DATISTAT.ZET: a flat file of 720-byte records, each one
// named sample or distribution. It is opened and closed by each operation and
// never created. The dialogues list the first five records; when five are
// present a new data set replaces one of them.
//
// Failures are reported through StatusCode: 5 the file is missing, 1 it cannot
// be opened, 3 a record cannot be read, 2 a close failed, 4 a record cannot be
// written. WriteRecord also fills ErrorReport, for the fatal error screen.
#pragma once

#include <string_view>

#include "zetstat/data/archive_record.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {

inline constexpr int kArchiveListed = 5;

// Puts the names of records 0..4 into archiveNames[1..]; the other entries
// hold SlotEmpty. True when a fifth record was read: the archive is full.
bool ListArchive();
// The number of names ListArchive put in the list, up to the first empty entry.
int ListedNames();
// Loads the first record named `name` into the data set: a sample into the
// slot currentSample names (nothing for "0"), a distribution into the class
// lists. True when it was loaded; false when no record of that name can be
// loaded, or the file failed.
bool FindAndLoadRecord(std::string_view name);
// Writes the current sample (currentSample, currentKind) or the distribution
// as one record named `name`: mode 'N' appends it, mode 'V' replaces record
// `position` (from 0). No other byte of the file changes. The name is checked
// again under the lock, just before the write: false, with nothing written
// and no failure, when another record has it by now (another program saved
// it meanwhile), as two records of one name are never kept.
bool WriteRecord(std::string_view name, char mode, int position);
// Looks through the whole records of an open archive for one named `name`
// other than record `except` (from 0; -1 for none): `found` is its number,
// or -1. False when a record cannot be read.
bool FindOtherRecordNamed(RecordFile& file, std::string_view name, long except, long& found);
// What CheckNameInArchive found: the name among the listed names, at record
// `index` (from 0); else a free archive or a full one (index -1).
struct NameCheck {
  enum Result { kFree, kFound, kFull };
  Result result = kFree;
  int index = -1;
};

// Lists the archive and looks for `name` among the listed names.
NameCheck CheckNameInArchive(std::string_view name);

// The record WriteRecord would write for the current data set.
void BuildArchiveRecord(std::string_view name, ArchiveRecord& record);

}  // namespace zetstat
