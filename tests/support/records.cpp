#include "tests/support/records.h"

#include <algorithm>
#include <tuple>

namespace common {

namespace {

auto Fields(const CorrectionRecord& r) {
  return std::tie(r.setYear, r.setMonth, r.setDay, r.setHour, r.setMinute, r.setSecond,
                  r.calibrationStage, r.correctionCount, r.driftFactor, r.delayCorrection,
                  r.summerTime);
}

}  // namespace

bool operator==(const CorrectionRecord& a, const CorrectionRecord& b) {
  return Fields(a) == Fields(b);
}

bool operator!=(const CorrectionRecord& a, const CorrectionRecord& b) { return !(a == b); }

void PrintTo(const CorrectionRecord& r, std::ostream* out) {
  *out << "{set " << r.setYear << "-" << r.setMonth << "-" << r.setDay << " " << r.setHour << ":"
       << r.setMinute << ":" << r.setSecond << ", stage " << int{r.calibrationStage} << ", count "
       << r.correctionCount << ", drift " << r.driftFactor << ", delay " << r.delayCorrection
       << ", summer " << int{r.summerTime} << "}";
}

}  // namespace common

namespace corrector {

namespace {

auto Fields(const ClockValue& v) {
  return std::tie(v.year, v.month, v.day, v.weekday, v.hour, v.minute, v.second, v.hundredths);
}

}  // namespace

bool operator==(const ClockValue& a, const ClockValue& b) { return Fields(a) == Fields(b); }

bool operator!=(const ClockValue& a, const ClockValue& b) { return !(a == b); }

void PrintTo(const ClockValue& v, std::ostream* out) {
  *out << v.year << "-" << v.month << "-" << v.day << " " << v.hour << ":" << v.minute << ":"
       << v.second << "." << v.hundredths << " (weekday " << v.weekday << ")";
}

}  // namespace corrector

namespace testing_support {

RecordBuilder& RecordBuilder::Stage(uint8_t stage) {
  record_.calibrationStage = stage;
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

RecordBuilder& RecordBuilder::Summer(uint8_t summerTime) {
  record_.summerTime = summerTime;
  return *this;
}

std::vector<uint8_t> DataFileBytes(const common::CorrectionRecord& record) {
  const common::RecordBytes bytes = common::PackRecord(record);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

common::CorrectionRecord RecordOf(const std::vector<uint8_t>& fileBytes) {
  common::RecordBytes bytes{};
  std::copy_n(fileBytes.begin(), std::min(fileBytes.size(), bytes.size()), bytes.begin());
  return common::UnpackRecord(bytes);
}

corrector::ClockValue ClockAt(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second, int32_t hundredths,
                              int32_t weekday) {
  corrector::ClockValue v;
  v.year = year;
  v.month = month;
  v.day = day;
  v.weekday = weekday;
  v.hour = hour;
  v.minute = minute;
  v.second = second;
  v.hundredths = hundredths;
  return v;
}

}  // namespace testing_support
