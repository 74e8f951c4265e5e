#pragma once
// Correction records for tests: one builder, the bytes of TAKTWERK.DAT, and how gtest prints a
// record in a failure message.

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/correction_record.h"

namespace testing_support {

// A record built up from the all-zero one, each call setting one group of fields:
//   common::CorrectionRecord r = RecordBuilder().Stage(3).SetAt(1996, 3, 1, 8, 0).Count(3);
class RecordBuilder {
 public:
  RecordBuilder& Stage(uint8_t calibrationStage);
  RecordBuilder& SetAt(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                       uint16_t second = 0);
  RecordBuilder& Count(uint16_t correctionCount);
  RecordBuilder& Drift(double secondsPerMinute);
  RecordBuilder& Delay(double seconds);
  RecordBuilder& SummerTime(uint8_t summerTime = 1);

  operator common::CorrectionRecord() const { return record_; }

 private:
  common::CorrectionRecord record_;
};

// The 28 bytes of a TAKTWERK.DAT that holds only `record`.
std::vector<uint8_t> RecordFileBytes(const common::CorrectionRecord& record);
// The record at the start of a file's bytes; a file shorter than a record fails the test and
// gives what it holds, the rest zero.
common::CorrectionRecord RecordOfFile(const std::vector<uint8_t>& bytes);
// The record as the file keeps it: its reals rounded to what the 6-byte format holds.
common::CorrectionRecord AsStored(const common::CorrectionRecord& record);

}  // namespace testing_support

namespace common {
// In the record's namespace, where gtest looks for it.
void PrintTo(const CorrectionRecord& record, std::ostream* out);
}  // namespace common
