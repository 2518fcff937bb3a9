/*
 * Loads the startup tables: two profile records, the 58 command texts and an open help file.
 * LoadProfile leaves ProfileFile and HelpFile open in globals for later readers and closes only
 * the command file. A failing open or read is recorded, but loading goes on, so the last failure
 * recorded is the one reported.
 */
#include "zetstat/resources/profile.h"

#include "zetstat/resources/error_report.h"

namespace zetstat {

std::array<ProfileEntry, kProfileRecords> ProfileTable;
std::array<Text<kCommandCapacity>, kCommandCount> CommandText;
RecordFile ProfileFile;
RecordFile HelpFile;

namespace {

// Little-endian: the bytes 0xFF, 0xFF give -1.
int16_t Int16At(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }

void OpenCheck(int ioResult, const char* fileName) {
  // Only these two open results are recorded; any other leaves the status untouched.
  if (ioResult == kIoFileNotFound) {
    StatusCode = kStatusFileMissing;
    SetErrorReport("ZETCINIZ", "001", "INE", fileName, ReturnCodeText(kStatusFileMissing));
  } else if (ioResult == kIoFileNotOpen) {
    StatusCode = kStatusNotOpen;
    SetErrorReport("ZETCINIZ", "002", "AFI", fileName, ReturnCodeText(kStatusNotOpen));
  }
}

void ReadCheck(int ioResult, const std::string& code, const char* fileName) {
  // Only a read error is recorded; any other failing result goes unreported, though the caller
  // still skips that record.
  if (ioResult != kIoReadError) return;
  StatusCode = kStatusReadFailure;
  SetErrorReport("ZETCINIZ", code, "LED", fileName, ReturnCodeText(kStatusReadFailure));
}

}  // namespace

ProfileEntry DecodeProfileRecord(const uint8_t record[kProfileRecordSize]) {
  ProfileEntry e;
  e.first = Int16At(record + 0);
  e.second = Int16At(record + 2);
  e.real = DecodeReal6(record + 4);
  e.third = Int16At(record + 10);
  e.last = Int16At(record + 12);
  return e;
}

void LoadProfile() {
  StatusCode = kStatusOk;
  ProfileTable = {};
  for (auto& text : CommandText) text = "";

  RecordFile commands;
  OpenCheck(ProfileFile.Open(kProfileFile, kProfileRecordSize), kProfileFile);
  OpenCheck(commands.Open(kCommandFile, kCommandRecordSize), kCommandFile);
  OpenCheck(HelpFile.Open(kHelpFile, kHelpRecordSize), kHelpFile);

  for (ProfileEntry& entry : ProfileTable) {
    uint8_t record[kProfileRecordSize] = {};
    int result = ProfileFile.Read(record);
    ReadCheck(result, "011", kProfileFile);
    if (result == kIoOk) entry = DecodeProfileRecord(record);
  }
  // Taken from the last field of the first record, which keeps its reset value when that record
  // could not be read.
  GraphicsSetting = ProfileTable[0].last;

  // A record that cannot be read leaves its text empty.
  for (int k = 0; k < kCommandCount; ++k) {
    uint8_t record[kCommandRecordSize] = {};
    // Records are read in sequence with no seek, so the k-th read is record k, and its error code
    // comes from CommandRecordCode(k).
    int result = commands.Read(record);
    ReadCheck(result, CommandRecordCode(k), kCommandFile);
    if (result != kIoOk) continue;
    size_t length = record[kCommandTextOffset];
    if (length > size_t(kCommandCapacity)) length = kCommandCapacity;
    CommandText[size_t(k)] = std::string_view(reinterpret_cast<const char*>(record) + kCommandTextOffset + 1, length);
  }

  if (commands.Close() == kIoWriteError) {
    StatusCode = kStatusWriteFailure;
    SetErrorReport("ZETCINIZ", "068", "SCD", kCommandFile, ReturnCodeText(kStatusWriteFailure));
  }
}

}  // namespace zetstat
