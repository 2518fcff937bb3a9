// One record of the archive DATISTAT.ZET: 720 bytes holding one named sample
// or one named distribution.
//
//   0       kind: 'N' numeric sample, 'A' alphanumeric sample, 'D' distribution
//   1       name length, 0..15
//   2..16   name characters, blanks after the length
//   17..716 100 value slots of 7 bytes: a length byte (0..6) and 6 characters
//   717     0x0A
//   718     0x0D
//   719     distributions: 'N' when the class values are numbers, 'A' when not
//
// A sample fills slots 1..count and marks the rest with SlotEmpty; a
// distribution puts class value i in slot 2i - 1 and its frequency in slot 2i.
#pragma once

#include <cstdint>

#include "zetstat/data/data_set.h"
#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

inline constexpr const char* kArchiveName = "DATISTAT.ZET";
inline constexpr int kArchiveRecordSize = 720;
inline constexpr int kArchiveNameLength = 15;
inline constexpr int kArchiveSlots = 100;
inline constexpr int kArchiveSlotSize = 7;
inline constexpr int kArchiveSlotsOffset = 17;
inline constexpr int kArchiveClassKindOffset = 719;

struct ArchiveRecord {
  char kind = ' ';
  Text<kArchiveNameLength> name;
  Text<6> slots[kArchiveSlots + 1];  // 1-based
  char classKind = ' ';              // byte 719
};

// The data set's kind of a record's kind byte: 'N', 'A' and 'D'; any other
// byte is no kind.
DataKind KindOfByte(char byte);
// The kind byte of a data set's kind; no kind is written as a blank.
char KindByte(DataKind kind);

// A record with a blank kind and name and every slot SlotEmpty.
void ClearArchiveRecord(ArchiveRecord& record);
// The 720 bytes of a record; bytes after a text's length are blanks.
void EncodeArchiveRecord(const ArchiveRecord& record, uint8_t bytes[kArchiveRecordSize]);
// A record from its 720 bytes. Length bytes beyond their field (a name longer
// than 15, a value longer than 6) are cut to the field.
void DecodeArchiveRecord(const uint8_t bytes[kArchiveRecordSize], ArchiveRecord& record);

// The number of leading slots that are not SlotEmpty: a sample's count.
int LeadingValues(const ArchiveRecord& record);

}  // namespace zetstat
