#include "common/correction_record.h"

#include <cstddef>

#include "common/real48.h"

namespace common {

Moment SetTimeOf(const CorrectionRecord& record) {
  return Moment{record.setYear, record.setMonth, record.setDay, record.setHour, record.setMinute};
}

namespace {

// Offsets of the packed record.
constexpr size_t kSetYear = 0, kSetMonth = 2, kSetDay = 4, kSetHour = 6, kSetMinute = 8,
                 kSetSecond = 10, kStage = 12, kCount = 13, kDrift = 15, kDelay = 21,
                 kSummerTime = 27;

void PutWord(RecordBytes& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const RecordBytes& bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutReal(RecordBytes& bytes, size_t offset, double value) {
  const Real48Bytes real = EncodeReal48(value);
  for (size_t i = 0; i < real.size(); ++i) bytes[offset + i] = real[i];
}

double GetReal(const RecordBytes& bytes, size_t offset) {
  Real48Bytes real{};
  for (size_t i = 0; i < real.size(); ++i) real[i] = bytes[offset + i];
  return DecodeReal48(real);
}

}  // namespace

RecordBytes PackRecord(const CorrectionRecord& record) {
  RecordBytes bytes{};
  PutWord(bytes, kSetYear, record.setYear);
  PutWord(bytes, kSetMonth, record.setMonth);
  PutWord(bytes, kSetDay, record.setDay);
  PutWord(bytes, kSetHour, record.setHour);
  PutWord(bytes, kSetMinute, record.setMinute);
  PutWord(bytes, kSetSecond, record.setSecond);
  bytes[kStage] = record.calibrationStage;
  PutWord(bytes, kCount, record.correctionCount);
  PutReal(bytes, kDrift, record.driftFactor);
  PutReal(bytes, kDelay, record.delayCorrection);
  bytes[kSummerTime] = record.summerTime;
  return bytes;
}

CorrectionRecord UnpackRecord(const RecordBytes& bytes) {
  CorrectionRecord record;
  record.setYear = GetWord(bytes, kSetYear);
  record.setMonth = GetWord(bytes, kSetMonth);
  record.setDay = GetWord(bytes, kSetDay);
  record.setHour = GetWord(bytes, kSetHour);
  record.setMinute = GetWord(bytes, kSetMinute);
  record.setSecond = GetWord(bytes, kSetSecond);
  record.calibrationStage = bytes[kStage];
  record.correctionCount = GetWord(bytes, kCount);
  record.driftFactor = GetReal(bytes, kDrift);
  record.delayCorrection = GetReal(bytes, kDelay);
  record.summerTime = bytes[kSummerTime];
  return record;
}

bool RecordIsSound(const CorrectionRecord& record) {
  if (record.calibrationStage > 3) return false;
  if (record.calibrationStage == 0) return true;
  return record.setYear >= 1993 && record.setYear <= 2100 && record.setHour <= 23;
}

}  // namespace common
