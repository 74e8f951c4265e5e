#pragma once
// The records and clock values the tests build and compare: one builder, equality field by
// field, and printers, so that a failed comparison names every field.

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/correction_record.h"
#include "corrector/step_clock.h"

namespace common {

// Reals compare exactly: a record written and read back keeps them bit for bit.
bool operator==(const CorrectionRecord& a, const CorrectionRecord& b);
bool operator!=(const CorrectionRecord& a, const CorrectionRecord& b);
void PrintTo(const CorrectionRecord& record, std::ostream* out);

}  // namespace common

namespace corrector {

bool operator==(const ClockValue& a, const ClockValue& b);
bool operator!=(const ClockValue& a, const ClockValue& b);
// "1996-5-11 0:0:14.40 (weekday 6)": the fields as they stand, a day 40 included.
void PrintTo(const ClockValue& value, std::ostream* out);

}  // namespace corrector

namespace testing_support {

// A record from all zeros (stage 0); each setter gives the builder back.
class RecordBuilder {
 public:
  RecordBuilder& Stage(uint8_t stage);
  // The set time: when the user last set the clock.
  RecordBuilder& SetAt(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                       uint16_t minute, uint16_t second = 0);
  RecordBuilder& Count(uint16_t correctionCount);
  RecordBuilder& Drift(double secondsPerMinute);
  RecordBuilder& Delay(double seconds);
  RecordBuilder& Summer(uint8_t summerTime = 1);

  // Wherever a record is wanted.
  operator common::CorrectionRecord() const { return record_; }

 private:
  common::CorrectionRecord record_;
};

// The bytes of a TAKTWERK.DAT that holds `record`.
std::vector<uint8_t> DataFileBytes(const common::CorrectionRecord& record);
// The record at the start of a data file's bytes; what a short file lacks reads as zeros.
common::CorrectionRecord RecordOf(const std::vector<uint8_t>& fileBytes);

// A clock value; the weekday only where the test reads it.
corrector::ClockValue ClockAt(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second = 0, int32_t hundredths = 0,
                              int32_t weekday = 0);

}  // namespace testing_support
