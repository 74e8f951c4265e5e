#include "shell/start/start_options.h"

#include <gtest/gtest.h>

namespace {

using shell::StartLine;

TEST(StartOptions, TheCommandLineChoosesTheWayOfTheRun) {
  struct Case {
    const char* commandLine;
    bool permanent, noPrompt;
    StartLine run;
    const char* line;
    uint32_t environmentBytes;
    bool badSize;
    const char* error;
  };
  const Case cases[] = {
      {"", false, false, StartLine::kNone, "", 0, false, ""},
      {"/P", true, false, StartLine::kNone, "", 0, false, ""},
      {"/p /n", true, true, StartLine::kNone, "", 0, false, ""},
      {"/N /P", true, true, StartLine::kNone, "", 0, false, ""},
      {"/C DIR /W", false, false, StartLine::kOnce, "DIR /W", 0, false, ""},
      {"/P /c ECHO a  b", true, false, StartLine::kOnce, "ECHO a  b", 0, false, ""},
      {"/CECHO x", false, false, StartLine::kOnce, "ECHO x", 0, false, ""},
      {"/C", false, false, StartLine::kOnce, "", 0, false, ""},
      {"/K PROMPT $G", false, false, StartLine::kThenStay, "PROMPT $G", 0, false, ""},
      {"C:\\ /E:1024 /P", true, false, StartLine::kNone, "", 1024, false, ""},
      {"C:\\DOS\\/e:500 /p", true, false, StartLine::kNone, "", 512, false, ""},  // paragraphs
      {"/E:32768 /C VER", false, false, StartLine::kOnce, "VER", 32768, false, ""},
      {"/E:100", false, false, StartLine::kNone, "", 0, true, ""},
      {"/E:40000", false, false, StartLine::kNone, "", 0, true, ""},
      {"/E:viel", false, false, StartLine::kNone, "", 0, true, ""},
      {"C:\\DOS\\ CON /MSG", false, false, StartLine::kNone, "", 0, false, ""},
      {"/X", false, false, StartLine::kNone, "", 0, false, "/X"},
      {"A B C", false, false, StartLine::kNone, "", 0, false, "C"},  // a path and a device only
      {"/N", false, true, StartLine::kNone, "", 0, false, "/N"},     // no prompt without a start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    const shell::StartOptions options = shell::ParseStartOptions(c.commandLine);
    EXPECT_EQ(options.permanent, c.permanent);
    EXPECT_EQ(options.noPrompt, c.noPrompt);
    EXPECT_EQ(options.run, c.run);
    EXPECT_EQ(options.line, c.line);
    EXPECT_EQ(options.environmentBytes, c.environmentBytes);
    EXPECT_EQ(options.badEnvironmentSize, c.badSize);
    EXPECT_EQ(options.error, c.error);
  }
  EXPECT_TRUE(shell::ParseStartOptions("/P /?").usage);
}

}  // namespace
