// The record layouts of zetstat's resource files, shared by the program that
// reads them and by the tool that builds the delivered files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zetstat {

// Catalogues: message number n is record n - 1; a length byte, then the text.
inline constexpr const char* kStringFile = "STRINGHE.ZET";
inline constexpr const char* kInformationFile = "MESSAGIN.ZET";
inline constexpr const char* kErrorFile = "MESSAGER.ZET";
inline constexpr int kStringRecordSize = 76, kStringTextOffset = 41, kStringCapacity = 34;
inline constexpr int kMessageRecordSize = 81, kMessageTextOffset = 8, kMessageCapacity = 72;

// Profile: 14-byte records; the last field of record 1 is the graphics setting.
inline constexpr const char* kProfileFile = "PROFILO.ZET";
inline constexpr int kProfileRecordSize = 14;
inline constexpr int kProfileRecords = 2;

// Command file: 58 records of 40 bytes, a text of at most 20 characters at 17.
inline constexpr const char* kCommandFile = "COMANDI.ZET";
inline constexpr int kCommandRecordSize = 40, kCommandTextOffset = 17, kCommandCapacity = 20;
inline constexpr int kCommandCount = 58;

// Help file: one line of at most 62 characters per 63-byte record.
inline constexpr const char* kHelpFile = "AIUTO.ZET";
inline constexpr int kHelpRecordSize = 63, kHelpCapacity = 62;
inline constexpr int kHelpMinimumLines = 428;

inline constexpr const char* kArchiveFile = "DATISTAT.ZET";
inline constexpr const char* kErrorLogFile = "ERRORE.ZET";

// The help topics: a four-character key and the line its text starts on.
struct HelpTopic {
  const char* key;
  int firstLine;
};
inline constexpr std::array<HelpTopic, 13> kHelpTopics{{{"S   ", 287},
                                                       {"SD  ", 337},
                                                       {"SDD ", 340},
                                                       {"SDDS", 345},
                                                       {"SDDD", 348},
                                                       {"SDR ", 352},
                                                       {"SDM ", 354},
                                                       {"SDS ", 356},
                                                       {"SDC ", 358},
                                                       {"SA  ", 360},
                                                       {"SAI ", 363},
                                                       {"SAA ", 368},
                                                       {"SAC ", 371}}};
// The first line of a topic, or -1 for a key outside the table.
int HelpTopicLine(std::string_view key);

// Every catalogue identifier the program looks up.
extern const std::array<const char*, 56> kCatalogueIds;

// The code of the error report for a command record that cannot be read:
// "012" .. "067" for records 0..55, "088" and "089" for 56 and 57.
std::string CommandRecordCode(int record);

// The 6-byte real: byte 0 the exponent with bias 129 (0: the value 0), bytes 1..5
// a 39-bit mantissa, least significant byte first, and the sign in bit 7 of byte 5.
double DecodeReal6(const uint8_t bytes[6]);
// The nearest 6-byte real; false when the value is beyond its range.
bool EncodeReal6(double value, uint8_t bytes[6]);

}  // namespace zetstat
