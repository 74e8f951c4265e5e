#include "common/correction_record.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

namespace common {
namespace {

using testing_support::RecordBuilder;

// Every byte of the packed record tells which field it came from (the year is 1996).
CorrectionRecord DistinctRecord() {
  return RecordBuilder()
      .SetAt(0x07CC, 0x0A0B, 0x0C0D, 0x0E0F, 0x1011, 0x1213)
      .Stage(0x14)
      .Count(0x1516)
      .Drift(1440.0)
      .Delay(-1.0)
      .SummerTime(0x17);
}

// Each field at its offset, little-endian, with nothing between the fields.
TEST(CorrectionRecord, PackedLayout) {
  const RecordBytes expected{0xCC, 0x07, 0x0B, 0x0A, 0x0D, 0x0C, 0x0F, 0x0E, 0x11, 0x10,
                             0x13, 0x12, 0x14, 0x16, 0x15, 0x8B, 0x00, 0x00, 0x00, 0x00,
                             0x34, 0x81, 0x00, 0x00, 0x00, 0x00, 0x80, 0x17};
  const RecordBytes packed = PackRecord(DistinctRecord());
  for (size_t offset = 0; offset < kRecordSize; ++offset) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    EXPECT_EQ(packed[offset], expected[offset]);
  }
}

TEST(CorrectionRecord, UnpackReadsEveryField) {
  EXPECT_EQ(UnpackRecord(PackRecord(DistinctRecord())), DistinctRecord());
}

TEST(CorrectionRecord, EqualOnlyWhenEveryFieldIs) {
  const struct {
    const char* name;
    void (*change)(CorrectionRecord&);
  } cases[] = {
      {"setYear", [](CorrectionRecord& r) { ++r.setYear; }},
      {"setMonth", [](CorrectionRecord& r) { ++r.setMonth; }},
      {"setDay", [](CorrectionRecord& r) { ++r.setDay; }},
      {"setHour", [](CorrectionRecord& r) { ++r.setHour; }},
      {"setMinute", [](CorrectionRecord& r) { ++r.setMinute; }},
      {"setSecond", [](CorrectionRecord& r) { ++r.setSecond; }},
      {"calibrationStage", [](CorrectionRecord& r) { ++r.calibrationStage; }},
      {"correctionCount", [](CorrectionRecord& r) { ++r.correctionCount; }},
      {"driftFactor", [](CorrectionRecord& r) { r.driftFactor += 1e-9; }},
      {"delayCorrection", [](CorrectionRecord& r) { r.delayCorrection = -r.delayCorrection; }},
      {"summerTime", [](CorrectionRecord& r) { ++r.summerTime; }},
  };
  const CorrectionRecord original = DistinctRecord();
  EXPECT_TRUE(original == DistinctRecord());
  EXPECT_FALSE(original != DistinctRecord());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectionRecord changed = original;
    c.change(changed);
    EXPECT_FALSE(changed == original);
    EXPECT_TRUE(changed != original);
  }
}

// Bytes as a file holds them come back unchanged, junk included (exponent bytes non-zero, so
// the reals are kept bit for bit).
TEST(CorrectionRecord, FileBytesSurviveUnpackAndPack) {
  RecordBytes bytes;
  for (size_t i = 0; i < kRecordSize; ++i) bytes[i] = static_cast<uint8_t>(0xA5 ^ (i * 37));
  bytes[15] = 0x90;
  bytes[21] = 0x70;
  const RecordBytes again = PackRecord(UnpackRecord(bytes));
  for (size_t offset = 0; offset < kRecordSize; ++offset) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    EXPECT_EQ(again[offset], bytes[offset]);
  }
}

struct SoundCase {
  const char* name;
  uint8_t stage;
  uint16_t year, month, hour;
  bool sound;
};

TEST(CorrectionRecord, SetTimeOfTakesTheSetFieldsToTheMinute) {
  const CorrectionRecord record = DistinctRecord();
  const Moment setTime = SetTimeOf(record);
  EXPECT_EQ(setTime.year, record.setYear);
  EXPECT_EQ(setTime.month, record.setMonth);
  EXPECT_EQ(setTime.day, record.setDay);
  EXPECT_EQ(setTime.hour, record.setHour);
  EXPECT_EQ(setTime.minute, record.setMinute);
}

TEST(CorrectionRecord, RecordIsSound) {
  const SoundCase cases[] = {
      {"stage 0, all zero", 0, 0, 0, 0, true},
      {"stage 0 with junk set time", 0, 0xFFFF, 0xFFFF, 0xFFFF, true},
      {"stage 4 with sensible fields", 4, 1996, 5, 12, false},
      {"stage 255", 255, 1996, 5, 12, false},
      {"stage 1, year 1992", 1, 1992, 5, 12, false},
      {"stage 1, year 1993", 1, 1993, 5, 12, true},
      {"stage 2, year 2100", 2, 2100, 5, 12, true},
      {"stage 3, year 2101", 3, 2101, 5, 12, false},
      {"stage 1, year 0", 1, 0, 5, 12, false},
      {"stage 1, hour 23", 1, 1996, 5, 23, true},
      {"stage 1, hour 24", 1, 1996, 5, 24, false},
      {"stage 3, hour 65535", 3, 1996, 5, 0xFFFF, false},
      {"stage 1, month 13 is not checked", 1, 1996, 13, 0, true},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The day and summerTime are never checked.
    const CorrectionRecord record =
        RecordBuilder().Stage(c.stage).SetAt(c.year, c.month, 0xFFFF, c.hour, 0).SummerTime(7);
    EXPECT_EQ(RecordIsSound(record), c.sound);
  }
}

}  // namespace
}  // namespace common
