/*
 * Checks one archive record's raw bytes against the layout zetstat writes, collecting a message
 * for each fault rather than stopping at the first. The header checks run for any record. The slot
 * checks depend on the kind byte, so they run only for N, A or D. A distribution is read as class
 * and frequency pairs in odd and even slots, and a sample as its leading values. In both cases the
 * slots after the data must be empty.
 */
#include "zetstat/archive_tool/record_check.h"

#include <cstdio>

#include "zetstat/data/data_set.h"
#include "zetstat/data/value_texts.h"

namespace zetstat::archive_tool {

namespace {

// Printable ASCII shows as the character and its hex, such as 'N' (0x4E); any other byte shows as
// hex alone.
std::string Byte(uint8_t b) {
  char buffer[24];
  if (b >= 0x20 && b < 0x7F) std::snprintf(buffer, sizeof buffer, "'%c' (0x%02X)", char(b), unsigned(b));
  else std::snprintf(buffer, sizeof buffer, "0x%02X", unsigned(b));
  return buffer;
}

// Slots are numbered from 1, so slot 1 starts at kArchiveSlotsOffset.
const uint8_t* Slot(const uint8_t* bytes, int s) { return bytes + kArchiveSlotsOffset + kArchiveSlotSize * (s - 1); }
bool IsEmptySlot(const uint8_t* slot) { return slot[0] == 1 && slot[1] == 0xFF; }
std::string SlotText(const uint8_t* slot) {
  // The length is capped at 6, so at most six bytes of text are read.
  return std::string(reinterpret_cast<const char*>(slot + 1), slot[0] > 6 ? 6 : slot[0]);
}

bool IsFrequency(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Only digits are allowed, with no leading zero except in "0" itself: "0" and "12" pass, while
  // "012" and "" do not.
  return text == "0" || text[0] != '0';
}

}  // namespace

std::vector<std::string> RecordDamage(const uint8_t bytes[kArchiveRecordSize]) {
  std::vector<std::string> damage;
  const uint8_t kind = bytes[0];
  if (kind != 'N' && kind != 'A' && kind != 'D') damage.push_back("kind byte " + Byte(kind) + ", not N, A or D");
  if (bytes[1] == 0) damage.push_back("an empty name");
  if (bytes[1] > kArchiveNameLength)
    damage.push_back("name length " + std::to_string(bytes[1]) + ", more than 15");
  if (bytes[717] != 0x0A || bytes[718] != 0x0D)
    damage.push_back("end bytes 717-718 " + Byte(bytes[717]) + " " + Byte(bytes[718]) + ", not 0x0A 0x0D");
  for (int s = 1; s <= kArchiveSlots; ++s)
    if (Slot(bytes, s)[0] > 6)
      damage.push_back("slot " + std::to_string(s) + " length " + std::to_string(Slot(bytes, s)[0]) +
                       ", more than 6");
  // Without a known kind the slot layout cannot be judged, so only the faults found above are
  // reported.
  if (kind != 'N' && kind != 'A' && kind != 'D') return damage;

  // The slots the data fills, then the first slot after them that is not the
  // empty-slot text.
  int used = 0;
  if (kind == 'D') {
    // Classes are counted by their value slots 1, 3, 5 and so on, up to the first empty one.
    int classes = 0;
    while (classes < kMaxClasses && !IsEmptySlot(Slot(bytes, 2 * classes + 1))) ++classes;
    Text<6> labels[kMaxClasses + 1];
    for (int i = 1; i <= classes; ++i) {
      labels[i] = SlotText(Slot(bytes, 2 * i - 1));
      if (labels[i].empty()) damage.push_back("class " + std::to_string(i) + ": an empty class value");
      const std::string freq = SlotText(Slot(bytes, 2 * i));
      if (!IsFrequency(freq))
        damage.push_back("class " + std::to_string(i) + ": frequency \"" + freq + "\", not a whole number of at least 0");
    }
    used = 2 * classes;
    const uint8_t classKind = bytes[kArchiveClassKindOffset];
    const char expected = AllNumbers(labels, classes) ? 'N' : 'A';
    if (classKind != expected)
      damage.push_back("byte 719 " + Byte(classKind) + ", not '" + expected + "' as the class values are");
  } else {
    while (used < kArchiveSlots && !IsEmptySlot(Slot(bytes, used + 1))) ++used;
    for (int s = 1; s <= used; ++s) {
      const std::string value = SlotText(Slot(bytes, s));
      if (value.empty()) damage.push_back("value " + std::to_string(s) + ": an empty value");
      else if (kind == 'N' && !ReadsAsNumber(value))
        damage.push_back("value " + std::to_string(s) + " \"" + value + "\" is not a number in a numeric sample");
    }
    if (bytes[kArchiveClassKindOffset] != ' ')
      damage.push_back("byte 719 " + Byte(bytes[kArchiveClassKindOffset]) + ", not a blank as in a sample");
  }
  // Only the first non-empty slot after the data is reported; the break keeps it to one message.
  for (int s = used + 1; s <= kArchiveSlots; ++s)
    if (!IsEmptySlot(Slot(bytes, s))) {
      damage.push_back("slot " + std::to_string(s) + " after the data is not the empty-slot text");
      break;
    }
  return damage;
}

}  // namespace zetstat::archive_tool
