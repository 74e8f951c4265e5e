// In-process runs: what the options set up, what the result and the files hold.

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::HostFileText;
using testing_support::TestMachine;

TEST(RunInProcess, SetsUpTheProgramAsTheOptionsSay) {
  TestMachine machine;
  machine.MakeDir("TAKTWERK");
  platform::RunOptions options = machine.Options("C:\\TAKTWERK\\TAKTWERK.EXE");
  options.currentDir = "c:\\taktwerk";
  options.noMouse = true;
  options.videoMode = 7;
  platform::Text current;
  int16_t mouse = 1;
  uint16_t mode = 0;
  platform::RunResult result = RunOn(options, [&] {
    EXPECT_EQ(platform::GetCurrentDirectory(0, current), platform::kOk);
    mouse = platform::MouseReset();
    mode = platform::GetVideoMode();
    platform::Halt(3);
  });
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(current, "C:\\TAKTWERK");
  EXPECT_EQ(mouse, 0);
  EXPECT_EQ(mode, 7);
}

TEST(RunInProcess, WritesTheScreenAndTheToneRecord) {
  TestMachine machine;
  platform::RunOptions options = machine.Options("C:\\TEST.EXE");
  options.screenFile = machine.dir() + "/screen.txt";
  options.toneFile = machine.dir() + "/tones.txt";
  platform::RunResult result = RunOn(options, [] {
    platform::WriteLine("Uhr gestellt");
    platform::ToneOn(440);
    platform::WaitMilliseconds(100);
    platform::ToneOff();
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(HostFileText(options.toneFile), "on 440\nwait 100\noff\n");
  std::string screen = HostFileText(options.screenFile);
  EXPECT_EQ(screen, result.screen);
  EXPECT_EQ(screen.substr(0, 13), "Uhr gestellt\n");
  EXPECT_EQ(result.tones.size(), 3u);
}

TEST(RunInProcess, RefusesBadOptionsBeforeTheProgramStarts) {
  struct Case {
    const char* name;
    std::string keys;
    const char* clock;
    const char* currentDir;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"unknown key name", "a<Blah>", "1996-05-10 14:05:00", "C:\\", "<Blah>"},
      {"key script beyond 1 MB", std::string(platform::kMaxKeyScriptBytes + 1, 'x'),
       "1996-05-10 14:05:00", "C:\\", "1 MB"},
      {"bad clock", "", "1996-05-10 25:00:00", "C:\\", "1996-05-10 25:00:00"},
      {"missing current directory", "", "1996-05-10 14:05:00", "C:\\NODIR", "C:\\NODIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    platform::RunOptions options = machine.Options("C:\\TEST.EXE", c.keys, c.clock);
    options.currentDir = c.currentDir;
    bool started = false;
    platform::RunResult result = RunOn(options, [&started] { started = true; });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(started);
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
  }
}

TEST(RunProgramFile, AMissingProgramGives127) {
  TestMachine machine;
  platform::RunResult result = platform::RunProgramFile(machine.Options("C:\\NOPE.EXE"));
  EXPECT_EQ(result.exitCode, 127);
  EXPECT_NE(result.error.find("C:\\NOPE.EXE"), std::string::npos);
}

}  // namespace
