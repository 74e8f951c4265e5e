#include "tests/support/records.h"

#include <algorithm>
#include <charconv>
#include <string>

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

namespace {

// The shortest text that reads back as the same double: two reals that differ print apart.
std::string Exact(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string TwoDigits(uint16_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void PrintTo(const CorrectionRecord& record, std::ostream* out) {
  *out << "{stage " << +record.calibrationStage << ", set " << record.setYear << "-"
       << record.setMonth << "-" << record.setDay << " " << TwoDigits(record.setHour) << ":"
       << TwoDigits(record.setMinute) << ":" << TwoDigits(record.setSecond) << ", count "
       << record.correctionCount << ", drift " << Exact(record.driftFactor) << " s/min, delay "
       << Exact(record.delayCorrection) << " s, summer time " << +record.summerTime << "}";
}

}  // namespace common
