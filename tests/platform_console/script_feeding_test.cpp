// How a headless run feeds its key script to a program: one item whenever the program looks for
// a key and the buffer is empty, so nothing a program does before its wait can swallow an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/launcher.h"
#include "platform/services.h"
#include "platform/testing.h"
#include "platform/wall_clock.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace {

using namespace platform;

// What the little programs below saw.
std::vector<std::string> seen;

void See(const std::string& what) { seen.push_back(what); }

// A wait as the screen kit writes it: flush, reset the press count, then poll until a key or a
// click; the key or "click" is recorded.
void WaitKeyOrClick() {
  FlushTypeAhead();
  MousePressCount(0);
  for (;;) {
    if (MousePressCount(0) > 0) {
      See("click");
      return;
    }
    if (KeyPressed()) {
      const uint8_t key = ReadKey();
      See(key == 0 ? "ext " + std::to_string(ReadKey()) : std::string(1, static_cast<char>(key)));
      return;
    }
  }
}

int WaitForever() {
  for (;;) WaitKeyOrClick();
}

// A menu's wait: the mouse is placed first, then polled against a box around it.
int WaitForMouseMoves() {
  for (;;) {
    MouseSetPosition(316, 96);
    FlushTypeAhead();
    MousePressCount(0);
    for (;;) {
      int16_t x = 0, y = 0;
      uint16_t buttons = 0;
      MouseGetPosition(x, y, buttons);
      if (x < 266 || x > 366 || y < 81 || y > 111) {
        See("moved to " + std::to_string(x) + "," + std::to_string(y));
        break;
      }
      if (KeyPressed()) {
        See(std::string(1, static_cast<char>(ReadKey())));
        break;
      }
    }
  }
}

int64_t clockAtKey = 0;
int TimeTheKey() {
  const int64_t start = internal::TheFront().NowMs();
  while (!KeyPressed()) {
  }
  clockAtKey = internal::TheFront().NowMs() - start;
  ReadKey();
  return 3;
}

int KeysOnly() {
  for (;;) {
    if (KeyPressed()) See(std::string(1, static_cast<char>(ReadKey())));
  }
}

class ScriptFeedingTest : public testing::Test {
 protected:
  void SetUp() override { seen.clear(); }
  RunResult Run(ProgramMain program, const std::string& keys, bool noMouse = false) {
    RunOptions options = machine_.Options("C:\\TEST.EXE", keys);
    options.noMouse = noMouse;
    return RunInProcess(options, program);
  }
  testing_support::TestMachine machine_;
};

TEST_F(ScriptFeedingTest, FlushAndPressCountResetBeforeAWaitSwallowNothing) {
  const RunResult result = Run(WaitForever, "<Click>x<Up><Click><Enter>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_TRUE(internal::TheMachine().run.scriptExhausted);
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "x", "ext 72", "click", "\r"}));
}

TEST_F(ScriptFeedingTest, PlacingTheMouseBeforeAWaitKeepsTheScriptedMove) {
  const RunResult result = Run(WaitForMouseMoves, "<Mouse 51 0><Mouse 20 -15>a<Mouse 0 16>");
  EXPECT_EQ(result.exitCode, 124);
  // The second move stays inside the box; the key then ends that wait.
  EXPECT_EQ(seen, (std::vector<std::string>{"moved to 367,96", "a", "moved to 316,112"}));
}

TEST_F(ScriptFeedingTest, WithoutADriverClicksAndMovesDoNothing) {
  const RunResult result = Run(WaitForever, "<Click><Mouse 100 0>k", /*noMouse=*/true);
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(seen, (std::vector<std::string>{"k"}));
}

TEST_F(ScriptFeedingTest, WaitItemAdvancesTheClockWithoutAKey) {
  const RunResult result = Run(TimeTheKey, "<Wait 5000>k");
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_GE(clockAtKey, 5000);
  EXPECT_LT(clockAtKey, 5010);  // and each poll adds a millisecond
}

TEST_F(ScriptFeedingTest, AClickNoOneAsksForDoesNotKeepAnEndedScriptRunning) {
  const RunResult result = Run(KeysOnly, "a<Click>b<Click>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ScriptFeedingTest, ExhaustionEndsTheRunAtTheWaitingRead) {
  static bool afterRead = false;
  afterRead = false;
  const RunResult result = Run(
      [] {
    WriteText("waiting");
    ReadKey();
    afterRead = true;
    return 0;
      },
      "");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_FALSE(afterRead);
  EXPECT_EQ(result.screen.substr(0, 8), "waiting\n");
}

}  // namespace

TEST_F(ScriptFeedingTest, AfterTheRunTheBufferCanBeInspected) {
  // A key the program left unread is still there; once it is gone nobody waits any more.
  const RunResult result = Run([] { return KeyPressed() ? 5 : 6; }, "q");
  EXPECT_EQ(result.exitCode, 5);
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_FALSE(KeyPressed());
}

TEST(PromptKeyRead, AScriptUsedUpAtThePromptEndsTheRunNormally) {
  struct Case {
    const char* name;
    ProgramMain program;
    int exitCode;
  };
  const Case cases[] =
      {
          {"at the prompt",
           [] {
    for (;;) See(std::string(1, static_cast<char>(ReadPromptKey())));
    return 9;
           },
           0},
          // Once a prompt read has ended, a plain read is a program's again.
          {"after the prompt",
           [] {
    See(std::string(1, static_cast<char>(ReadPromptKey())));
    for (;;) See(std::string(1, static_cast<char>(ReadKey())));
    return 9;
           },
           124},
             };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    testing_support::TestMachine machine;
    const RunResult result = RunInProcess(machine.Options("C:\\COMMAND.COM", "ab"), c.program);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(internal::TheMachine().run.scriptExhausted, c.exitCode == 124);
  }
}

TEST(CtrlBreakCheck, TakesNoItemOfAHeadlessScript) {
  seen.clear();
  testing_support::TestMachine machine;
  const RunResult result = RunInProcess(machine.Options("C:\\COMMAND.COM", "a"), [] {
    for (int i = 0; i < 200; ++i) CheckCtrlBreak();  // more than a pending click may wait
    See(internal::TheMachine().keyboard.buffer.empty() ? "empty" : "filled");
    See(std::string(1, static_cast<char>(ReadKey())));
    return 4;
  });
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"empty", "a"}));
}

TEST(CtrlBreakTake, TakesAScriptedCtrlCThatComesNextAndLetsAWaitPass) {
  struct Case {
    const char* keys;
    std::vector<std::string> seen;  // three takes, then the key read
  };
  const Case cases[] = {
      {"<Ctrl-C>z", {"break", "-", "-", "z"}},
      {"a<Ctrl-C>z",
       {"-", "-", "-", "a"}},  // a key before it stays, and so does the Ctrl-C behind it
      {"<Wait 500><Ctrl-C>z", {"-", "break", "-", "z"}},
      {"<Until 00:00:00><Ctrl-C>z", {"-", "break", "-", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    seen.clear();
    testing_support::TestMachine machine;
    const RunResult result = RunInProcess(machine.Options("C:\\COMMAND.COM", c.keys), [] {
      SetCtrlBreakCheck(false);
      for (int i = 0; i < 3; ++i) See(TakeCtrlBreak() ? "break" : "-");
      See(std::string(1, static_cast<char>(ReadKey())));
      return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(ExtendedKeyTake, TakesOnlyThatKeyWhenItComesNextAndLetsAWaitPass) {
  struct Case {
    const char* keys;
    std::vector<std::string> seen;  // two takes of F5, then the key read
  };
  const Case cases[] = {
      {"<F5>z", {"F5", "-", "z"}},
      {"<F8><F5>", {"-", "-", "ext 66"}},
      {"x<F5>", {"-", "-", "x"}},
      {"<Wait 500><F5>z", {"-", "F5", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    seen.clear();
    testing_support::TestMachine machine;
    const RunResult result = RunInProcess(machine.Options("C:\\COMMAND.COM", c.keys), [] {
      for (int i = 0; i < 2; ++i) See(TakeExtendedKey(kScanF5) ? "F5" : "-");
      const uint8_t key = ReadKey();
      See(key == 0 ? "ext " + std::to_string(ReadKey()) : std::string(1, static_cast<char>(key)));
      return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(CtrlBreakTake, TakesACtrlCBehindTypedKeysWithTheKeysBeforeIt) {
  seen.clear();
  testing_support::TestMachine machine;
  const RunResult result = RunInProcess(machine.Options("C:\\COMMAND.COM", ""), [] {
    SetCtrlBreakCheck(false);
    for (const uint8_t key : {uint8_t{'a'}, kKeyCtrlC, uint8_t{'b'}}) internal::PushKey(key, 0);
    See(TakeCtrlBreak() ? "break" : "-");
    See(TakeCtrlBreak() ? "break" : "-");
    See(std::string(1, static_cast<char>(ReadKey())));
    return 0;
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"break", "-", "b"}));
}

// A scripted Ctrl-C is what a Ctrl-C typed in the terminal is: Ctrl-Break, which ends the program
// while its check is on; with the check off an ordinary key, character 3.
TEST(ScriptedCtrlC, IsCtrlBreakWhileTheCheckIsOn) {
  struct Case {
    bool check;
    int exitCode;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {true, kExitCtrlBreak, {"a"}},
      {false, kExitScriptUsedUp, {"a", "\x03", "b"}},
  };
  static bool check = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check ? "check on" : "check off");
    seen.clear();
    check = c.check;
    testing_support::TestMachine machine;
    const RunResult result = RunInProcess(machine.Options("C:\\TEST.EXE", "a<Ctrl-C>b"), [] {
      SetCtrlBreakCheck(check);
      for (;;) See(std::string(1, static_cast<char>(ReadKey())));
      return 0;
    });
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(seen, c.seen);
  }
}

// <Until> waits on the virtual clock for the true time, here the fake host's local time; the PC
// clock, which the run starts at 14:05:00, does not count.
TEST(UntilItem, WaitsForTheTrueTimeOfDay) {
  constexpr int64_t kHour = 3600000;
  struct Case {
    const char* name;
    const char* hostUtc;  // the host's clock at the start
    int64_t offsetMs;     // its local time's offset
    int64_t switchToMs;   // a summer-time switch to this offset at 01:00 UTC of that day; 0: none
    const char* script;
    int64_t waitMs;
  };
  const Case cases[] = {
      {"ten seconds ahead", "2026-05-10 07:14:50", 2 * kHour, 0, "<Until 09:15:00>k", 10000},
      {"passed", "2026-05-10 07:15:30", 2 * kHour, 0, "<Until 09:15:00>k", 0},
      {"over midnight", "2026-05-10 21:59:50", 2 * kHour, 0, "<Until 00:00:05>k", 15000},
      {"not the PC clock", "2026-05-10 07:14:50", 2 * kHour, 0, "<Until 14:05:10>k",
       4 * kHour + 50 * 60000 + 20000},
      {"the clocks go forward on the way", "2026-03-29 00:00:00", kHour, 2 * kHour,
       "<Until 03:30:00>k", kHour + kHour / 2},
      {"the clocks go back on the way", "2026-10-25 00:00:00", 2 * kHour, kHour,
       "<Until 03:30:00>k", 2 * kHour + kHour / 2},
  };
  static int64_t waited = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t startMs = testing_support::UtcSeconds(c.hostUtc) * 1000;
    platform::FakeWallClock host(startMs, c.offsetMs);
    if (c.switchToMs != 0) host.SwitchLocalOffsetAt(startMs + kHour, c.switchToMs);
    const platform::ScopedWallClock use(host);
    testing_support::TestMachine machine;
    const RunResult result = RunInProcess(machine.Options("C:\\TEST.EXE", c.script), [] {
      const int64_t start = internal::TheFront().NowMs();
      while (!KeyPressed()) {
      }
      waited = internal::TheFront().NowMs() - start;
      return 3;
    });
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_GE(waited, c.waitMs);
    EXPECT_LT(waited, c.waitMs + 10);  // and each poll adds a millisecond
  }
}
