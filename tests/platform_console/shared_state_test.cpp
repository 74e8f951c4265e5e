// The machine state that travels between parent, child and launcher.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/services.h"
#include "platform/testing.h"

namespace {

using namespace platform;

internal::Machine SampleMachine() {
  internal::Machine m;
  m.screen.videoMode = 3;
  m.screen.cells[0][0] = Cell{0xC9, 0x1E};
  m.screen.cells[24][79] = Cell{0x18, 0x9F};
  m.screen.window = Rect{12, 7, 70, 13};
  m.screen.attr = 0x4E;
  m.screen.cursorColumn = 13;
  m.screen.cursorRow = 8;
  m.screen.cursorStart = 0x20;
  m.screen.cursorEnd = 0;
  m.screen.ctrlBreakCheck = false;
  m.screen.dirty = false;
  m.keyboard.buffer = {{0, 72}, {'a', 30}};
  m.keyboard.pendingScan = 80;
  m.mouse.installed = false;
  m.mouse.x = 639;
  m.mouse.y = 0;
  m.mouse.buttons = 1;
  m.mouse.pressCount[0] = 3;
  m.mouse.pressCount[2] = 65535;
  m.mouse.eventPending = true;
  internal::RunState& run = m.run;
  run.options.machineDir = "/tmp/pc";
  run.options.mounts = {{'A', "/build/dist"}, {'D', ""}};
  run.options.headless = false;
  run.options.keys = "<Up>ä<Wait 5>";
  run.options.clock = "1996-05-10 14:05:00";
  run.options.screenFile = "screen.txt";
  run.options.toneFile = "tones.txt";
  run.options.noMouse = true;
  run.options.currentDir = "C:\\TAKTWERK";
  run.options.videoMode = 7;
  run.options.program = "A:\\INSTALLT.EXE";
  run.options.args = {"/OA", ""};
  run.scriptExhausted = true;
  run.endedHow = 1;
  run.lastChildExitCode = 0x0101;
  run.programPath = "C:\\TAKTWERK\\JUSTAKT.EXE";
  run.params = {"x", "\x84"};
  run.currentDrive = 1;
  run.currentDirs[1] = "\\";
  run.currentDirs[3] = "\\TAKTWERK";
  return m;
}

internal::HeadlessState SampleHeadless() {
  internal::HeadlessState state;
  internal::ScriptItem move;
  move.kind = internal::ScriptItem::Kind::kMouseMove;
  move.dx = -300;
  move.dy = 17;
  internal::ScriptItem wait;
  wait.kind = internal::ScriptItem::Kind::kWait;
  wait.ms = 4000000000u;
  state.script = {move, wait};
  state.tones = {{8000, 0}, {0, 1}, {0, 0}};
  state.nowMs = -12345678901234;
  state.unseenEventPolls = 42;
  return state;
}

// The sample machine on a headless front (unless `front` is given) saved as a handoff.
std::string Saved(const internal::Machine& m, std::unique_ptr<internal::Front> front = nullptr) {
  internal::TheMachine() = m;
  if (!front) internal::TheMachine().run.options.headless = true;
  internal::UseFront(front ? std::move(front)
                           : std::make_unique<internal::HeadlessFront>(SampleHeadless()));
  std::ostringstream out;
  internal::SaveShared(out);
  return out.str();
}

void ExpectSame(const internal::Machine& a, const internal::Machine& b) {
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(a.screen.cells[row][column].character, b.screen.cells[row][column].character);
      ASSERT_EQ(a.screen.cells[row][column].attr, b.screen.cells[row][column].attr);
    }
  }
  EXPECT_EQ(a.screen.videoMode, b.screen.videoMode);
  EXPECT_EQ(a.screen.window.left, b.screen.window.left);
  EXPECT_EQ(a.screen.window.bottom, b.screen.window.bottom);
  EXPECT_EQ(a.screen.attr, b.screen.attr);
  EXPECT_EQ(a.screen.cursorColumn, b.screen.cursorColumn);
  EXPECT_EQ(a.screen.cursorRow, b.screen.cursorRow);
  EXPECT_EQ(a.screen.cursorStart, b.screen.cursorStart);
  EXPECT_EQ(a.screen.ctrlBreakCheck, b.screen.ctrlBreakCheck);
  EXPECT_EQ(a.keyboard.buffer, b.keyboard.buffer);
  EXPECT_EQ(a.keyboard.pendingScan, b.keyboard.pendingScan);
  EXPECT_EQ(a.mouse.installed, b.mouse.installed);
  EXPECT_EQ(a.mouse.x, b.mouse.x);
  EXPECT_EQ(a.mouse.buttons, b.mouse.buttons);
  EXPECT_EQ(a.mouse.pressCount[2], b.mouse.pressCount[2]);
  EXPECT_EQ(a.mouse.eventPending, b.mouse.eventPending);
  const internal::RunState &ra = a.run, &rb = b.run;
  EXPECT_EQ(ra.options.machineDir, rb.options.machineDir);
  EXPECT_EQ(ra.options.mounts, rb.options.mounts);
  EXPECT_EQ(ra.options.headless, rb.options.headless);
  EXPECT_EQ(ra.options.keys, rb.options.keys);
  EXPECT_EQ(ra.options.clock, rb.options.clock);
  EXPECT_EQ(ra.options.screenFile, rb.options.screenFile);
  EXPECT_EQ(ra.options.toneFile, rb.options.toneFile);
  EXPECT_EQ(ra.options.noMouse, rb.options.noMouse);
  EXPECT_EQ(ra.options.currentDir, rb.options.currentDir);
  EXPECT_EQ(ra.options.videoMode, rb.options.videoMode);
  EXPECT_EQ(ra.options.program, rb.options.program);
  EXPECT_EQ(ra.options.args, rb.options.args);
  EXPECT_EQ(ra.scriptExhausted, rb.scriptExhausted);
  EXPECT_EQ(ra.endedHow, rb.endedHow);
  EXPECT_EQ(ra.lastChildExitCode, rb.lastChildExitCode);
  EXPECT_EQ(ra.programPath, rb.programPath);
  EXPECT_EQ(ra.params, rb.params);
  EXPECT_EQ(ra.currentDrive, rb.currentDrive);
  for (int d = 0; d < 27; ++d) EXPECT_EQ(ra.currentDirs[d], rb.currentDirs[d]);
}

void ExpectSame(const internal::HeadlessState& a, const internal::HeadlessState& b) {
  ASSERT_EQ(a.script.size(), b.script.size());
  for (size_t i = 0; i < a.script.size(); ++i) {
    EXPECT_EQ(a.script[i].kind, b.script[i].kind);
    EXPECT_EQ(a.script[i].code, b.script[i].code);
    EXPECT_EQ(a.script[i].scan, b.script[i].scan);
    EXPECT_EQ(a.script[i].dx, b.script[i].dx);
    EXPECT_EQ(a.script[i].dy, b.script[i].dy);
    EXPECT_EQ(a.script[i].ms, b.script[i].ms);
  }
  EXPECT_EQ(a.tones, b.tones);
  EXPECT_EQ(a.nowMs, b.nowMs);
  EXPECT_EQ(a.unseenEventPolls, b.unseenEventPolls);
}

TEST(SharedState, TheWholeMachineComesBackWithItsHeadlessFront) {
  internal::Machine sample = SampleMachine();
  sample.run.options.headless = true;
  const std::string bytes = Saved(sample);
  internal::TheMachine() = internal::Machine{};
  internal::UseFront(
      std::make_unique<internal::HeadlessFront>());  // a parent's front takes the state
  std::istringstream in(bytes);
  ASSERT_TRUE(internal::LoadShared(in));
  ExpectSame(internal::TheMachine(), sample);
  auto* front = dynamic_cast<internal::HeadlessFront*>(&internal::TheFront());
  ASSERT_NE(front, nullptr);
  ExpectSame(front->State(), SampleHeadless());
}

TEST(SharedState, TheTerminalFrontsStateComesBackInAFreshProcess) {
  const internal::Machine sample = SampleMachine();  // a terminal run
  terminal::TerminalCarry carry;
  carry.speakerSounding = true;
  carry.screenUp = true;
  carry.typed = {{'a', 0, 12345678901}, {0, 59, -1}};
  carry.script = SampleHeadless().script;
  carry.script[0].code = 3;
  carry.script[0].scan = 46;
  carry.scriptDueMs = 98765432101;
  const terminal::TerminalCarry sent = carry;
  const std::string bytes =
      Saved(sample, std::make_unique<terminal::TerminalFront>(std::move(carry)));
  internal::TheMachine() = internal::Machine{};
  internal::UseFront(std::make_unique<internal::HeadlessFront>());  // what a new process has
  std::istringstream in(bytes);
  ASSERT_TRUE(internal::LoadShared(in));
  ExpectSame(internal::TheMachine(), sample);
  auto* front = dynamic_cast<terminal::TerminalFront*>(&internal::TheFront());
  ASSERT_NE(front, nullptr);
  const terminal::TerminalCarry& came = front->Carry();
  EXPECT_TRUE(came.speakerSounding);
  EXPECT_TRUE(came.screenUp);
  ASSERT_EQ(came.typed.size(), sent.typed.size());
  for (size_t i = 0; i < came.typed.size(); ++i) {
    EXPECT_EQ(came.typed[i].character, sent.typed[i].character);
    EXPECT_EQ(came.typed[i].scan, sent.typed[i].scan);
    EXPECT_EQ(came.typed[i].typedMs, sent.typed[i].typedMs);
  }
  internal::HeadlessState scripts[2];
  scripts[0].script = came.script;
  scripts[1].script = sent.script;
  ExpectSame(scripts[0], scripts[1]);
  EXPECT_EQ(came.scriptDueMs, sent.scriptDueMs);
}

TEST(SharedState, ACutOffStreamIsRefusedAndChangesNothing) {
  const std::string bytes = Saved(SampleMachine());
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(testing::Message() << "first " << length << " bytes");
    internal::TheMachine() = internal::Machine{};
    internal::TheMachine().screen.attr = 0x5A;
    std::istringstream in(bytes.substr(0, length));
    ASSERT_FALSE(internal::LoadShared(in));
    ASSERT_EQ(internal::TheMachine().screen.attr, 0x5A);
  }
}

TEST(SharedState, ImpossibleValuesAreRefused) {
  const std::string good = Saved(SampleMachine());
  const size_t windowAt = 8 + 2 + 25 * 80 * 2;         // magic, video mode, cells
  const size_t pendingAt = windowAt + 11 + 4 + 2 * 2;  // after the two buffered keys
  const size_t mouseXAt = pendingAt + 2 + 1;
  const size_t moveAt =
      good.find(std::string("\x03\x00\x00\xD4\xFE\x11\x00", 7));  // the scripted move
  ASSERT_NE(moveAt, std::string::npos);
  // The current drive comes before the 27 directories ("\" and "\TAKTWERK"), the environment
  // (no variable) and the level, DOS's state (no memory block, the console driver), the
  // headless front's state (two script items, three tones, its clock and poll count) and the
  // end mark.
  const size_t frontBytes = 4 + 2 * 11 + 4 + 3 * 6 + 8 + 2;
  const size_t consoleAt = good.size() - 4 - frontBytes - (1 + 4 + 1 + 1 + 1);
  const size_t driveAt = consoleAt - 4 - 4 - 1 - 27 * 4 - 10 - 1;
  ASSERT_EQ(good[driveAt], 1);
  struct Case {
    const char* name;
    size_t offset;
    char value;
  };
  const Case cases[] = {
      {"another format", 0, 'X'},
      {"window left 0", windowAt, 0},
      {"window right beyond the screen", windowAt + 2, 81},
      {"cursor outside the window", windowAt + 5, 1},
      {"a flag that is neither 0 nor 1", windowAt + 9, 2},
      {"a pending scan code beyond a byte", pendingAt + 1, 1},
      {"mouse x beyond the grid", mouseXAt + 1, 3},
      {"mouse y beyond the grid", mouseXAt + 2, '\xC8'},
      {"a script item of no kind", moveAt, 6},
      {"current drive 0", driveAt, 0},
      {"current drive beyond Z:", driveAt, 27},
      {"ANSI.SYS neither loaded nor not", consoleAt, 2},
      {"a saved cursor column 0", consoleAt + 5, 0},
      {"a saved cursor row below the screen", consoleAt + 6, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    bad[c.offset] = c.value;
    std::istringstream in(bad);
    EXPECT_FALSE(internal::LoadShared(in));
  }
  std::istringstream huge(good.substr(0, windowAt + 11) + std::string("\xFF\xFF\xFF\x7F", 4));
  EXPECT_FALSE(internal::LoadShared(huge));  // a key count beyond any buffer
}

}  // namespace
