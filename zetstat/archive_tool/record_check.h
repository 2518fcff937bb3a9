// What check finds wrong with the records of an archive: every byte that is
// not what zetstat writes. zetstat itself reads such records without harm
// (docs/zetstat.md, damaged or foreign archives), but what it loads from them
// is not what they hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zetstat/data/archive_record.h"

namespace zetstat::archive_tool {

// What is wrong with one record; empty for a sound one. Lengths: a name of 1
// to 15 characters, values of 1 to 6; the kind byte N, A or D; a numeric
// sample's values all numbers; a distribution's frequencies whole numbers of
// at least 0, at most 25 classes and byte 719 N or A as its class values
// are; a sample's byte 719 a blank; every slot after the data the empty-slot
// text; bytes 717 and 718 0x0A 0x0D.
std::vector<std::string> RecordDamage(const uint8_t bytes[kArchiveRecordSize]);

}  // namespace zetstat::archive_tool
