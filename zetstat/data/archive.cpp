#include "zetstat/data/archive.h"

#include "zetstat/data/value_texts.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/file_lock.h"

namespace zetstat {

namespace {

constexpr const char* kArchiveComponent = "ZETSSSCR";

// The status of an open that failed while reading the archive: missing, or
// not open for any other reason (a folder in its place, no access).
int16_t ReadOpenStatus(int ioResult) { return ioResult == kIoFileNotFound ? kStatusFileMissing : kStatusNotOpen; }

void ReportWriteFailure(int16_t status, const char* code, const char* errorClass) {
  StatusCode = status;
  SetErrorReport(kArchiveComponent, code, errorClass, kArchiveName, ReturnCodeText(status));
}

Text<6>* SampleValues(int sample, DataKind kind) {
  if (sample == 1) return kind == DataKind::Numeric ? Data.numeric1 : Data.alpha1;
  return kind == DataKind::Numeric ? Data.numeric2 : Data.alpha2;
}

void LoadSample(const ArchiveRecord& record) {
  int sample = Data.currentSample == "1" ? 1 : Data.currentSample == "2" ? 2 : 0;
  int count = LeadingValues(record);
  // A record that calls itself numeric but holds values that are not numbers
  // (a foreign or damaged file) is taken as alphanumeric, as typed values are.
  DataKind kind = KindOfByte(record.kind);
  if (kind == DataKind::Numeric && !AllNumbers(record.slots, count)) kind = DataKind::Alphanumeric;
  Data.currentKind = kind;
  if (sample == 0) return;
  Text<6>* values = SampleValues(sample, kind);
  for (int i = 1; i <= kMaxValues; ++i) values[i] = i <= count ? record.slots[i] : Text<6>("      ");
  (sample == 1 ? Data.count1 : Data.count2) = int16_t(count);
}

void LoadDistribution(const ArchiveRecord& record) {
  Data.currentKind = DataKind::Distribution;
  int count = 0;
  while (count < kMaxClasses && !(record.slots[2 * count + 1] == SlotEmpty)) ++count;
  for (int i = 1; i <= kMaxClasses; ++i) {
    Data.classLabel[i] = i <= count ? record.slots[2 * i - 1] : Text<6>("      ");
    Data.classFreq[i] = i <= count ? record.slots[2 * i] : Text<6>("      ");
  }
  Data.classCount = int16_t(count);
  if (record.classKind == 'N') Data.classAlpha = false;
  else if (record.classKind == 'A') Data.classAlpha = true;
  else Data.classAlpha = !AllNumbers(Data.classLabel, count);  // a byte of a foreign file
}

}  // namespace

bool ListArchive() {
  FileLock lock(kArchiveName, LockKind::Shared);  // another zetstat may be writing it
  StatusCode = kStatusOk;
  for (int i = 1; i <= 8; ++i) archiveNames[i] = SlotEmpty;
  RecordFile file;
  if (int result = file.Open(kArchiveName, kArchiveRecordSize, DosAccess::Read)) {
    StatusCode = ReadOpenStatus(result);
    return false;
  }
  uint8_t bytes[kArchiveRecordSize];
  ArchiveRecord record;
  for (int k = 0;; ++k) {
    bool atEnd = true;
    // A last record cut short counts as the end: only whole records are read.
    if (file.Eof(atEnd) != kIoOk || atEnd) break;
    if (file.Read(bytes) != kIoOk) {
      StatusCode = kStatusReadFailure;
      break;
    }
    DecodeArchiveRecord(bytes, record);
    archiveNames[k + 1] = record.name.view();
    if (k == kArchiveListed - 1) {
      file.Close();
      return true;
    }
  }
  if (file.Close() != kIoOk) StatusCode = kStatusWriteFailure;
  return false;
}

int ListedNames() {
  int n = 0;
  while (n < kArchiveListed && !(archiveNames[n + 1] == SlotEmpty)) ++n;
  return n;
}

bool FindAndLoadRecord(std::string_view name) {
  FileLock lock(kArchiveName, LockKind::Shared);
  StatusCode = kStatusOk;
  RecordFile file;
  if (int result = file.Open(kArchiveName, kArchiveRecordSize, DosAccess::Read)) {
    StatusCode = ReadOpenStatus(result);
    return false;
  }
  uint8_t bytes[kArchiveRecordSize];
  ArchiveRecord record;
  bool loaded = false;
  for (;;) {
    bool atEnd = true;
    if (file.Eof(atEnd) != kIoOk || atEnd) break;
    if (file.Read(bytes) != kIoOk) {
      StatusCode = kStatusReadFailure;
      break;
    }
    DecodeArchiveRecord(bytes, record);
    if (!(record.name == name)) continue;
    // A kind byte no record of ours has loads nothing.
    const DataKind kind = KindOfByte(record.kind);
    loaded = kind != DataKind::None;
    if (kind == DataKind::Numeric || kind == DataKind::Alphanumeric) LoadSample(record);
    else if (kind == DataKind::Distribution) LoadDistribution(record);
    break;
  }
  if (file.Close() != kIoOk && loaded) StatusCode = kStatusWriteFailure;
  return loaded && StatusCode == kStatusOk;
}

void BuildArchiveRecord(std::string_view name, ArchiveRecord& record) {
  ClearArchiveRecord(record);
  record.kind = KindByte(Data.currentKind);
  record.name = name;
  if (Data.currentKind == DataKind::Distribution) {
    for (int i = 1; i <= Data.classCount && i <= kMaxClasses; ++i) {
      record.slots[2 * i - 1] = Data.classLabel[i];
      record.slots[2 * i] = Data.classFreq[i];
    }
    record.classKind = Data.classAlpha ? 'A' : 'N';
  } else if (Data.currentKind == DataKind::Numeric || Data.currentKind == DataKind::Alphanumeric) {
    int sample = Data.currentSample == "1" ? 1 : Data.currentSample == "2" ? 2 : 0;
    if (sample == 0) return;
    int count = sample == 1 ? Data.count1 : Data.count2;
    const Text<6>* values = SampleValues(sample, Data.currentKind);
    for (int i = 1; i <= count && i <= kArchiveSlots; ++i) record.slots[i] = values[i];
  }
}

bool FindOtherRecordNamed(RecordFile& file, std::string_view name, long except, long& found) {
  found = -1;
  long records = 0;
  if (file.FileSize(records) != kIoOk) return false;
  uint8_t bytes[kArchiveRecordSize];
  ArchiveRecord record;
  for (long n = 0; n < records; ++n) {
    if (file.Seek(n) != kIoOk || file.Read(bytes) != kIoOk) return false;
    if (n == except) continue;
    DecodeArchiveRecord(bytes, record);
    if (record.name == name) {
      found = n;
      return true;
    }
  }
  return true;
}

bool WriteRecord(std::string_view name, char mode, int position) {
  FileLock lock(kArchiveName, LockKind::Exclusive);  // no other zetstat reads or writes meanwhile
  StatusCode = kStatusOk;
  for (int i = 1; i <= kArchiveListed; ++i) archiveNames[i] = SlotEmpty;
  RecordFile file;
  // A missing archive is created empty, so that a save never throws the
  // typed data away; an existing one is only ever added to or written over
  // record by record. An open that fails for any other reason stops here
  // with its report: nothing is written to a file that is not open.
  if (int result = file.OpenOrCreate(kArchiveName, kArchiveRecordSize)) {
    if (result == kIoFileNotFound) ReportWriteFailure(kStatusFileMissing, "090", "INE");
    else ReportWriteFailure(kStatusNotOpen, "091", "AFI");
    return true;
  }
  // The name was free when the user typed it; another program may have
  // saved a record of that name since.
  long taken = -1;
  if (!FindOtherRecordNamed(file, name, mode == 'N' ? -1 : position, taken)) {
    ReportWriteFailure(kStatusArchiveWriteCheck, "092", "SCD");
    file.Close();
    return true;
  }
  if (taken >= 0) {
    file.Close();
    return false;
  }
  ArchiveRecord record;
  BuildArchiveRecord(name, record);
  uint8_t bytes[kArchiveRecordSize];
  EncodeArchiveRecord(record, bytes);
  // Appending goes after the last whole record, so a last record cut short is
  // replaced by a whole one rather than followed by it.
  long at = position;
  int result = mode == 'N' ? file.FileSize(at) : kIoOk;
  if (result == kIoOk) result = file.Seek(at);
  if (result == kIoOk) result = file.Write(bytes);
  if (result != kIoOk) ReportWriteFailure(kStatusArchiveWriteCheck, "092", "SCD");
  if (file.Close() != kIoOk && StatusCode == kStatusOk) ReportWriteFailure(kStatusWriteFailure, "094", "SCD");
  return true;
}

NameCheck CheckNameInArchive(std::string_view name) {
  const bool full = ListArchive();
  for (int i = 1; i <= 6; ++i) {
    if (archiveNames[i] == SlotEmpty) continue;
    if (archiveNames[i] == name) return {NameCheck::kFound, i - 1};
  }
  return {full ? NameCheck::kFull : NameCheck::kFree, -1};
}

}  // namespace zetstat
