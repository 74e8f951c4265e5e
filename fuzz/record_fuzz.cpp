// TAKTWERK.DAT as the corrector reads it, then the corrector's arithmetic on what it holds:
// the elapsed minutes from a stamp, the correction, the summer/winter switch, the split of the
// step and the carry into a clock value. Properties: the record packs back to its bytes
// (the reals canonically), the parts stay in their ranges, nothing overflows (UBSan).
//
// Input: 28 record bytes, then the stamp and the clock as 5 + 8 bytes (year offset from 1980,
// month, day, hour, minute; then the same with weekday, second and hundredths).

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/calendar.h"
#include "common/correction_record.h"
#include "common/real48.h"
#include "corrector/correction_run.h"
#include "corrector/step_clock.h"
#include "fuzz/fuzz_check.h"

namespace {

common::Moment MomentFrom(const uint8_t* bytes) {
  return common::Moment{static_cast<uint16_t>(1980 + bytes[0]), bytes[1], bytes[2], bytes[3],
                        bytes[4]};
}

void CheckRealRoundTrip(const uint8_t* bytes) {
  common::Real48Bytes real;
  std::memcpy(real.data(), bytes, real.size());
  const double value = common::DecodeReal48(real);
  FUZZ_CHECK(std::isfinite(value));
  const common::Real48Bytes again = common::EncodeReal48(value);
  if (real[0] == 0) {
    FUZZ_CHECK(again == common::Real48Bytes{});
  } else {
    FUZZ_CHECK(again == real);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < common::kRecordSize + 13) return 0;
  common::RecordBytes bytes;
  std::memcpy(bytes.data(), data, bytes.size());
  const common::CorrectionRecord record = common::UnpackRecord(bytes);
  CheckRealRoundTrip(data + 15);
  CheckRealRoundTrip(data + 21);
  const common::RecordBytes packed = common::PackRecord(record);
  FUZZ_CHECK(std::memcmp(packed.data(), bytes.data(), 15) == 0);
  FUZZ_CHECK(packed[27] == bytes[27]);
  if (!common::RecordIsSound(record) || record.calibrationStage == 0) return 0;

  const uint8_t* extra = data + common::kRecordSize;
  const common::Moment stamp = MomentFrom(extra);
  corrector::ClockValue now;
  now.year = 1980 + extra[5];
  now.month = extra[6];
  now.day = extra[7];
  now.hour = extra[8];
  now.minute = extra[9];
  now.weekday = extra[10] % 7;
  now.second = extra[11];
  now.hundredths = extra[12];
  const common::Moment nowMoment{static_cast<uint16_t>(now.year), static_cast<uint16_t>(now.month),
                                 static_cast<uint16_t>(now.day), static_cast<uint16_t>(now.hour),
                                 static_cast<uint16_t>(now.minute)};
  const auto minutes = common::ElapsedMinutesAcrossYearEnd(nowMoment, stamp);
  if (!minutes) return 0;
  double correction = record.driftFactor * static_cast<double>(*minutes) + record.delayCorrection;
  common::CorrectionRecord switched = record;
  correction += 3600.0 * corrector::SummerWinterSwitch(switched, now);
  if (!corrector::ClockStepDue(correction, record.delayCorrection)) return 0;

  const corrector::ClockParts parts = corrector::SplitCorrection(correction);
  FUZZ_CHECK(parts.sign == 1 || parts.sign == -1);
  FUZZ_CHECK(std::abs(parts.days) <= corrector::kDayLimit);
  FUZZ_CHECK(std::abs(parts.hours) <= 23 && std::abs(parts.minutes) <= 59);
  FUZZ_CHECK(std::abs(parts.seconds) <= 59 && std::abs(parts.hundredths) <= 99);
  for (const int32_t part :
       {parts.days, parts.hours, parts.minutes, parts.seconds, parts.hundredths}) {
    FUZZ_CHECK(part == 0 || (part > 0) == (parts.sign > 0));
  }
  // A clock the platform accepts as the start.
  if (now.month < 1 || now.month > 12 || now.day < 1 ||
      now.day >
          common::DaysInMonth(static_cast<uint16_t>(now.year), static_cast<uint16_t>(now.month)) ||
      now.hour > 23 || now.minute > 59 || now.second > 59 || now.hundredths > 99) {
    return 0;
  }
  const corrector::ClockValue stepped = corrector::AddClockParts(now, parts);
  FUZZ_CHECK(stepped.hundredths >= 0 && stepped.hundredths <= 99);
  FUZZ_CHECK(stepped.second >= 0 && stepped.second <= 59);
  FUZZ_CHECK(stepped.minute >= 0 && stepped.minute <= 59);
  FUZZ_CHECK(stepped.hour >= 0 && stepped.hour <= 23);
  FUZZ_CHECK(stepped.month >= 1 && stepped.month <= 12);
  return 0;
}
