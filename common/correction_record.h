#pragma once
// CorrectionRecord: the 28-byte record of TAKTWERK.DAT, packed, little-endian.

#include <array>
#include <cstdint>

#include "common/calendar.h"

namespace common {

constexpr uint32_t kRecordSize = 28;
using RecordBytes = std::array<uint8_t, kRecordSize>;

struct CorrectionRecord {
  // The set time: when the user last set the clock to the true time.
  uint16_t setYear = 0, setMonth = 0, setDay = 0;
  uint16_t setHour = 0, setMinute = 0, setSecond = 0;
  uint8_t calibrationStage = 0;  // 0 not initialised .. 3 both values known
  uint16_t correctionCount = 0;  // clock steps since the last calibration step; wraps
  double driftFactor = 0;        // seconds per elapsed minute; positive: the clock runs slow
  double delayCorrection = 0;    // seconds added to every clock step
  uint8_t summerTime = 0;        // non-zero while the clock shows summer time
};

// Field by field; reals compare as doubles, so a record read back from the file equals only one
// whose reals the 6-byte format holds exactly.
inline bool operator==(const CorrectionRecord& a, const CorrectionRecord& b) {
  return a.setYear == b.setYear && a.setMonth == b.setMonth && a.setDay == b.setDay &&
         a.setHour == b.setHour && a.setMinute == b.setMinute && a.setSecond == b.setSecond &&
         a.calibrationStage == b.calibrationStage && a.correctionCount == b.correctionCount &&
         a.driftFactor == b.driftFactor && a.delayCorrection == b.delayCorrection &&
         a.summerTime == b.summerTime;
}
inline bool operator!=(const CorrectionRecord& a, const CorrectionRecord& b) { return !(a == b); }

RecordBytes PackRecord(const CorrectionRecord& record);
CorrectionRecord UnpackRecord(const RecordBytes& bytes);
// The checks of a record read from disk: stage at most 3; in stages 1 to 3 setYear within
// 1993..2100 and setHour at most 23. Nothing else is checked.
bool RecordIsSound(const CorrectionRecord& record);

// The record's set time, to the minute.
Moment SetTimeOf(const CorrectionRecord& record);

}  // namespace common
