// A DOS 6 start through `pc boot`, headless, on a new PC: CHOICE, FOR over a path, the prompt's
// $H, COMMAND.COM on drive C:, MEM, DOSKEY, ANSI.SYS and COUNTRY.SYS as the start-up files and
// their users call them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::TestMachine;

// Each case gets a fresh machine with its start-up files, boots it headless while its keys are
// typed, and has the screen saved as text. ScreenRows cuts that text into rows, InOrder and
// IsClockPrompt judge them, and the last checks look at the files on drive C:. The cases form one
// table, so a new start-up behaviour needs just a new entry.
struct StartCase {
  const char* name;
  const char* config;    // C:\CONFIG.SYS; nullptr: the new PC's own
  const char* autoexec;  // C:\AUTOEXEC.BAT; nullptr: the new PC's own
  const char* keys;
  std::vector<std::string> rows;    // each a whole row of the screen, in this order
  std::vector<std::string> absent;  // nowhere on the screen
  bool clockPrompt;                 // a row "HH:MM>"
  std::vector<std::string> files;   // on drive C: after the start
  std::vector<std::string> gone;    // not on drive C: after the start
};

// A newline ends a row, so a text that ends in one gives no empty row after it, while blank rows
// in between are kept. An empty text gives no rows.
std::vector<std::string> ScreenRows(const std::string& screen) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < screen.size()) {
    const size_t end = screen.find('\n', start);
    // Without a further newline `end` is npos, and substr cuts the huge count to what is left.
    rows.push_back(screen.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

bool IsClockPrompt(const std::string& row) {
  const auto digit = [&row](size_t i) { return row[i] >= '0' && row[i] <= '9'; };
  // The size is tested first, so the digit tests cannot index past a shorter row. The values have
  // no limit: "14:05>" fits, and so would "99:99>".
  return row.size() == 6 && digit(0) && digit(1) && row[2] == ':' && digit(3) && digit(4) &&
         row[5] == '>';
}

// Whether `wanted` stand among `rows` in this order (others between them).
bool InOrder(const std::vector<std::string>& rows, const std::vector<std::string>& wanted) {
  // `next` counts the wanted rows found so far. One row moves it on by at most one, so "eins",
  // wanted twice in the DOSKEY case, needs two rows. An empty `wanted` is in order at once.
  size_t next = 0;
  for (const std::string& row : rows) {
    if (next < wanted.size() && row == wanted[next]) ++next;
  }
  return next == wanted.size();
}

TEST(DosStart, WhatTheStartUpFilesAndTheirUsersCall) {
  // IF ERRORLEVEL n holds for n and above, so the ladder must ask for 2 before 1. CHOICE returns
  // the key's place in JN: J gives 1, and N, the default after 5 seconds, gives 2 and jumps to
  // ZWEI.
  const char* const choiceLadder =
      "@ECHO OFF\r\nPATH C:\\DOS\r\nCHOICE /C:JN /T:N,5 Weiter\r\nIF ERRORLEVEL 2 GOTO ZWEI\r\n"
      "IF ERRORLEVEL 1 ECHO Stufe 1\r\nGOTO ENDE\r\n:ZWEI\r\nECHO Stufe 2\r\n:ENDE\r\n";
  // Some expected texts follow from arithmetic. $T writes 11 characters such as 14:05:30.25, and
  // six $H rub out the last six, which leaves 14:05. MEM's 593.552 bytes are 579.6 K, shown as
  // 580K, which is also 640K less 60K. The bytes E2 86 90 are the UTF-8 left arrow, the PC
  // character set's picture of the escape character.
  const StartCase cases[] = {
      {"CHOICE without a key takes its default after the timeout",
       nullptr,
       choiceLadder,
       "",
       {"Weiter[J,N]?N", "Stufe 2"},
       {"Stufe 1"},
       false,
       {},
       {}},
      {"CHOICE with a typed j",
       nullptr,
       choiceLadder,
       "j",
       {"Weiter[J,N]?J", "Stufe 1"},
       {"Stufe 2"},
       false,
       {},
       {}},
      {"the FOR clean-up over a path removes the files",
       nullptr,
       "@ECHO OFF\r\nFOR %%F IN (C:\\TEMP\\*.TMP) DO DEL %%F\r\nFOR %%F IN (C:\\TEMP\\*.*) DO ECHO %%F\r\n",
       "",
       {"C:\\TEMP\\BLEIBT.TXT"},
       {"nicht gefunden"},
       false,
       {"TEMP/BLEIBT.TXT"},
       {"TEMP/ALT1.TMP", "TEMP/ALT2.TMP"}},
      {"$T$H$H$H$H$H$H$G leaves the hours and minutes",
       nullptr,
       "@PROMPT $T$H$H$H$H$H$H$G\r\n",
       "",
       {},
       {},
       true,
       {},
       {}},
      {"COMMAND /C on drive C:",
       nullptr,
       "@ECHO OFF\r\nPATH C:\\DOS\r\n%COMSPEC% /C VER\r\n",
       "COMMAND /C ECHO x<Enter>DIR /B C:\\COMMAND.COM<Enter>",
       {"MS-DOS Version 6.22", "C:\\>COMMAND /C ECHO x", "x", "COMMAND.COM"},
       {"nicht gefunden"},
       false,
       {"COMMAND.COM", "DOS/COMMAND.COM"},
       {}},
      {"MEM shows the free memory",
       nullptr,
       nullptr,
       "MEM<Enter>",
       {"Konventioneller        640K        60K       580K",
        "Größte ausführbare Programmgröße      580K (593.552 Byte)"},
       {},
       false,
       {},
       {}},
      {"after DOSKEY two Up and Enter run the command before last",
       nullptr,
       "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nDOSKEY\r\n",
       "ECHO eins<Enter>ECHO zwei<Enter><Up><Up><Enter>",
       {"DOSKEY installiert.", "eins", "zwei", "C:\\>ECHO eins", "eins"},
       {},
       false,
       {},
       {}},
      {"a colour prompt under ANSI.SYS shows no escape",
       "DEVICE=C:\\DOS\\ANSI.SYS\r\n",
       "@PROMPT $E[1;33;44m$P$G$E[0m\r\n",
       "",
       {"C:\\>"},
       {"\xE2\x86\x90["},
       false,
       {},
       {}},
      {"the new PC's COUNTRY.SYS is there",
       nullptr,
       nullptr,
       "",
       {"C:\\>"},
       {"Fehler"},
       false,
       {"DOS/COUNTRY.SYS", "DOS/ANSI.SYS"},
       {}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    if (c.config) machine.WriteFile("CONFIG.SYS", c.config);
    if (c.autoexec) machine.WriteFile("AUTOEXEC.BAT", c.autoexec);
    machine.MakeDir("TEMP");
    for (const char* name : {"ALT1.TMP", "ALT2.TMP", "BLEIBT.TXT"})
      machine.WriteFile(std::string("TEMP/") + name, "alt\r\n");
    const std::string screenFile = machine.dir() + "/screen.txt";
    // The key names hold < and >, which the shell would take for redirections without the quoting.
    const auto boot = testing_support::RunPc(
        machine, "boot --headless --type " + testing_support::ShellQuoted(c.keys) + " --screen " +
                     testing_support::ShellQuoted(screenFile));
    const std::string screen = HostFileText(screenFile);
    // A failed boot ends the whole test here, so the cases after it do not run.
    ASSERT_EQ(boot.status, 0) << boot.err << screen;
    const std::vector<std::string> rows = ScreenRows(screen);
    EXPECT_TRUE(InOrder(rows, c.rows)) << screen;
    // The search goes over the whole text, so a part of a row counts as well.
    for (const std::string& text : c.absent)
      EXPECT_EQ(screen.find(text), std::string::npos) << text;
    // The time differs from run to run, so this row is matched by its shape and not through
    // `rows`.
    if (c.clockPrompt) {
      bool found = false;
      for (const std::string& row : rows) found = found || IsClockPrompt(row);
      EXPECT_TRUE(found) << screen;
    }
    for (const std::string& file : c.files) EXPECT_TRUE(machine.Exists(file)) << file;
    for (const std::string& file : c.gone) EXPECT_FALSE(machine.Exists(file)) << file;
  }
}

}  // namespace
