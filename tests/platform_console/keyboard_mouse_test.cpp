// The keyboard buffer, the mouse driver and the speaker, on the machine state directly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services.h"
#include "platform/testing.h"

namespace {

using namespace platform;

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    internal::TheMachine() = internal::Machine{};
    auto front = std::make_unique<internal::HeadlessFront>();
    headless_ = front.get();
    internal::UseFront(std::move(front));
  }
  internal::Machine& machine() { return internal::TheMachine(); }
  internal::HeadlessFront* headless_ = nullptr;
};

TEST_F(DeviceTest, ExtendedKeyComesAsZeroThenItsScanCode) {
  internal::PushKey(0, 72);
  internal::PushKey('q', 16);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 'q');
}

TEST_F(DeviceTest, FlushDropsTheBufferButNotAHalfReadExtendedKey) {
  internal::PushKey(0, 80);
  internal::PushKey('x', 0);
  internal::PushKey('y', 0);
  EXPECT_EQ(ReadKey(), 0);
  FlushTypeAhead();
  EXPECT_TRUE(machine().keyboard.buffer.empty());
  EXPECT_TRUE(KeyPressed());  // the scan code is still waiting
  EXPECT_EQ(ReadKey(), 80);
}

TEST_F(DeviceTest, TypeAheadHoldsFifteenKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(internal::PushKey(static_cast<uint8_t>('a' + i), 0));
  EXPECT_FALSE(internal::PushKey('z', 0));
  EXPECT_EQ(machine().keyboard.buffer.size(), 15u);
  EXPECT_EQ(machine().keyboard.buffer.back().first, 'o');
}

TEST_F(DeviceTest, MouseWithDriver) {
  EXPECT_EQ(MouseReset(), -1);
  MouseSetPosition(316, 96);
  internal::MoveMouse(-400, 250);  // clamped to the grid
  EXPECT_TRUE(machine().mouse.eventPending);
  int16_t x = 0, y = 0;
  uint16_t buttons = 9;
  MouseGetPosition(x, y, buttons);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 199);
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(machine().mouse.eventPending);  // a query has seen it

  internal::PressMouseButton(0, true);
  MouseGetPosition(x, y, buttons);
  EXPECT_EQ(buttons, 1);
  internal::PressMouseButton(0, false);
  internal::PressMouseButton(0, true);
  internal::PressMouseButton(1, true);
  EXPECT_EQ(MousePressCount(0), 2);
  EXPECT_EQ(MousePressCount(0), 0);  // the query resets the count
  EXPECT_EQ(MousePressCount(1), 1);
  EXPECT_EQ(MousePressCount(7), 0);

  MouseSetPosition(700, -5);
  MouseGetPosition(x, y, buttons);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);

  internal::PressMouseButton(0, true);
  EXPECT_EQ(MouseReset(), -1);  // a reset forgets earlier presses
  EXPECT_EQ(MousePressCount(0), 0);
}

TEST_F(DeviceTest, MouseWithoutDriverKeepsThePositionLastSetAndCountsNothing) {
  machine().mouse.installed = false;
  EXPECT_EQ(MouseReset(), 0);
  MouseSetPosition(316, 96);
  internal::MoveMouse(100, 100);
  internal::PressMouseButton(0, true);
  int16_t x = 0, y = 0;
  uint16_t buttons = 9;
  MouseGetPosition(x, y, buttons);
  EXPECT_EQ(x, 316);
  EXPECT_EQ(y, 96);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(MousePressCount(0), 0);
}

TEST_F(DeviceTest, HeadlessSpeakerIsRecordedAndWaitsMoveTheClock) {
  const int64_t start = headless_->NowMs();
  ToneOn(8000);
  WaitMilliseconds(7);
  ToneOff();
  WaitMilliseconds(0);  // no time, no record
  const std::vector<ToneEvent> expected = {{8000, 0}, {0, 7}, {0, 0}};
  EXPECT_EQ(headless_->State().tones, expected);
  EXPECT_EQ(headless_->NowMs() - start, 7);
}

}  // namespace
