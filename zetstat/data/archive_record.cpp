/*
 * Converts between an ArchiveRecord and its 720 bytes in the file, and between kind bytes and
 * DataKind. Each text is written as a length byte followed by its characters.
 */
#include "zetstat/data/archive_record.h"

#include <algorithm>
#include <cstring>

namespace zetstat {

DataKind KindOfByte(char byte) {
  switch (byte) {
    case 'N': return DataKind::Numeric;
    case 'A': return DataKind::Alphanumeric;
    case 'D': return DataKind::Distribution;
    default: return DataKind::None;
  }
}

char KindByte(DataKind kind) {
  switch (kind) {
    case DataKind::Numeric: return 'N';
    case DataKind::Alphanumeric: return 'A';
    case DataKind::Distribution: return 'D';
    case DataKind::None: break;
  }
  return ' ';
}

void ClearArchiveRecord(ArchiveRecord& record) {
  record.kind = ' ';
  record.name = "";
  for (int s = 1; s <= kArchiveSlots; ++s) record.slots[s] = SlotEmpty;
  record.classKind = ' ';
}

void EncodeArchiveRecord(const ArchiveRecord& record, uint8_t bytes[kArchiveRecordSize]) {
  // Blanking first makes every byte no field writes, including those after each text's length, a
  // space.
  std::memset(bytes, ' ', kArchiveRecordSize);
  bytes[0] = uint8_t(record.kind);
  bytes[1] = record.name.length;
  std::memcpy(bytes + 2, record.name.chars.data(), record.name.length);
  for (int s = 1; s <= kArchiveSlots; ++s) {
    // Slot s starts at byte 17 + 7(s-1): slot 1 at 17, slot 100 at 710, ending at 716.
    uint8_t* slot = bytes + kArchiveSlotsOffset + kArchiveSlotSize * (s - 1);
    slot[0] = record.slots[s].length;
    std::memcpy(slot + 1, record.slots[s].chars.data(), record.slots[s].length);
  }
  // Bytes 717 and 718 get the same two separator bytes in every record.
  bytes[717] = 0x0A;
  bytes[718] = 0x0D;
  bytes[kArchiveClassKindOffset] = uint8_t(record.classKind);
}

void DecodeArchiveRecord(const uint8_t bytes[kArchiveRecordSize], ArchiveRecord& record) {
  auto text = [](const uint8_t* at, int capacity) {
    // The length byte is capped at the field's capacity: a name length byte of 20 yields the 15
    // characters at bytes 2..16.
    return std::string_view(reinterpret_cast<const char*>(at + 1), std::min<int>(at[0], capacity));
  };
  record.kind = char(bytes[0]);
  record.name = text(bytes + 1, kArchiveNameLength);
  for (int s = 1; s <= kArchiveSlots; ++s)
    record.slots[s] = text(bytes + kArchiveSlotsOffset + kArchiveSlotSize * (s - 1), 6);
  record.classKind = char(bytes[kArchiveClassKindOffset]);
}

int LeadingValues(const ArchiveRecord& record) {
  int n = 0;
  while (n < kArchiveSlots && !(record.slots[n + 1] == SlotEmpty)) ++n;
  return n;
}

}  // namespace zetstat
