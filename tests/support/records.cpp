#include "tests/support/records.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

namespace testing_support {

RecordBuilder& RecordBuilder::Stage(uint8_t calibrationStage) {
  record_.calibrationStage = calibrationStage;
  return *this;
}

RecordBuilder& RecordBuilder::SetAt(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                    uint16_t minute, uint16_t second) {
  record_.setYear = year;
  record_.setMonth = month;
  record_.setDay = day;
  record_.setHour = hour;
  record_.setMinute = minute;
  record_.setSecond = second;
  return *this;
}

RecordBuilder& RecordBuilder::Count(uint16_t correctionCount) {
  record_.correctionCount = correctionCount;
  return *this;
}

RecordBuilder& RecordBuilder::Drift(double secondsPerMinute) {
  record_.driftFactor = secondsPerMinute;
  return *this;
}

RecordBuilder& RecordBuilder::Delay(double seconds) {
  record_.delayCorrection = seconds;
  return *this;
}

RecordBuilder& RecordBuilder::SummerTime(uint8_t summerTime) {
  record_.summerTime = summerTime;
  return *this;
}

std::vector<uint8_t> RecordFileBytes(const common::CorrectionRecord& record) {
  const common::RecordBytes bytes = common::PackRecord(record);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

common::CorrectionRecord RecordOfFile(const std::vector<uint8_t>& bytes) {
  common::RecordBytes record{};
  EXPECT_GE(bytes.size(), record.size()) << "the file is shorter than a record";
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return common::UnpackRecord(record);
}

common::CorrectionRecord AsStored(const common::CorrectionRecord& record) {
  return common::UnpackRecord(common::PackRecord(record));
}

}  // namespace testing_support

namespace common {

void PrintTo(const CorrectionRecord& record, std::ostream* out) {
  const auto precision = out->precision(std::numeric_limits<double>::max_digits10);
  *out << "{stage " << +record.calibrationStage << ", set " << record.setYear << "-"
       << record.setMonth << "-" << record.setDay << " " << record.setHour << ":"
       << record.setMinute << ":" << record.setSecond << ", count " << record.correctionCount
       << ", drift " << record.driftFactor << " s/min, delay " << record.delayCorrection
       << " s, summer time " << +record.summerTime << "}";
  out->precision(precision);
}

}  // namespace common
