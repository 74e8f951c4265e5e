// The command lines of pc and dosrun as the run option table reads them: words in, options or
// the one usage error out, without starting anything.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/run_option_table.h"
#include "tests/support/test_machine.h"

namespace {

using platform::CommandLine;
using platform::Tool;

// What the line holds beyond a bare command's defaults, in one line.
std::string Described(const CommandLine& line) {
  // Help is looked at first and hides the rest of the line: "--machine|/nowhere|boot|--help" comes
  // out as plain "help", so a row that expects it says nothing about the other options parsed.
  if (line.help) return "help";
  if (line.version) return "version";
  // Options whose default may be something other than empty, false or 0 are compared with a fresh
  // object, so a changed default needs no change here. An option given with exactly its default
  // value leaves no trace in the text.
  const platform::RunOptions defaults;
  const platform::RunOptions& run = line.run;
  std::string text = line.command == platform::kPcRun       ? "run"
                     : line.command == platform::kPcBoot    ? "boot"
                     : line.command == platform::kPcClock   ? "clock"
                     : line.command == platform::kDosrunRun ? "dosrun"
                                                            : "?";
  // Each piece brings its own leading space, so the text needs no trimming. The `what` argument is
  // built even when `given` is false, so it must be an expression that is valid for unset options
  // too.
  auto add = [&text](bool given, const std::string& what) {
    if (given) text += " " + what;
  };
  add(!run.machineDir.empty(), "machine=" + run.machineDir);
  // Mounts are listed in the order they are stored and repeats are kept, which lets a row check
  // that a second mount of C neither replaces nor overtakes the first.
  for (const auto& [letter, dir] : run.mounts)
    add(true, std::string("mount=") + letter + ":" + dir);
  // For the clock command the headless flag is left out whatever its value, so the clock rows
  // neither expect nor check it.
  add(run.headless && line.command != platform::kPcClock, "headless");
  // The script's file name sits in the line itself while its text sits in the run options;
  // ReadKeyScript() later makes one script of the two.
  add(!line.keysFile.empty(), "keys=" + line.keysFile);
  // An empty script text cannot be told from none here. The row for "--type=" therefore recognises
  // it by its effect, the word "headless".
  add(!run.keys.empty(), "type=" + run.keys);
  add(!run.screenFile.empty(), "screen=" + run.screenFile);
  add(!run.toneFile.empty(), "tones=" + run.toneFile);
  add(!run.clock.empty(), "clock=" + run.clock);
  add(run.noMouse, "no-mouse");
  add(run.currentDir != defaults.currentDir, "cd=" + run.currentDir);
  add(run.videoMode != defaults.videoMode, "video-mode=" + std::to_string(run.videoMode));
  add(line.afterMs != 0, "after=" + std::to_string(line.afterMs));
  add(line.noPrompt, "no-prompt");
  // The default comes from a fresh CommandLine, so a timeout equal to it is not listed, while
  // "--timeout=5" gives "timeout=5".
  add(line.timeoutSeconds != CommandLine().timeoutSeconds,
      "timeout=" + std::to_string(line.timeoutSeconds));
  add(!run.program.empty(), "program=" + run.program);
  for (const std::string& arg : run.args) add(true, "arg=" + arg);
  // The words left to the clock command, in order: "clock|drift|-14.4|--yearly|2" gives four of
  // them, dashes included.
  for (const std::string& word : line.words) add(true, "word=" + word);
  return text;
}

// The words of a command line, '|' between them ("" is none).
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  // Without this, the loop would return one empty word for empty text, which is a different
  // command line from one with no words.
  if (text.empty()) return words;
  // N separators give N + 1 words, empty ones included: "run|--screen||P" becomes "run",
  // "--screen", "" and "P", which is how a row passes an empty value. A word that itself contains
  // '|' cannot be written this way.
  for (size_t start = 0;;) {
    const size_t end = text.find('|', start);
    // For the last word `end` is npos, and the huge length is cut by substr to what remains. After
    // a trailing '|', `start` equals the size, which substr still accepts, giving an empty word.
    words.push_back(text.substr(start, end - start));
    // This has to leave before the next step: npos + 1 wraps to 0 and the scan would start over
    // without end.
    if (end == std::string::npos) return words;
    start = end + 1;
  }
}

// One row of a table. An empty `error` means that the line must be accepted and `options` must
// match; otherwise the line must be refused with exactly this message.
struct Case {
  const char* name;
  Tool tool;
  std::string words;    // see Words()
  std::string options;  // Described(), or empty where the line is refused
  std::string error;
};

// Parses one row into a fresh line, so nothing carries over from the row before. The checks are
// EXPECTs, so one failing row does not keep the rest of the table from running.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  CommandLine line;
  std::string error;
  const bool taken = platform::ParseCommandLine(c.tool, Words(c.words), line, error);
  EXPECT_EQ(taken, c.error.empty());
  EXPECT_EQ(error, c.error);
  // After a refusal the line's contents are not looked at. If a line that should be refused is
  // accepted, its description is compared with the row's empty `options`, and the failure then
  // prints what was parsed.
  if (taken) {
    EXPECT_EQ(Described(line), c.options);
  }
}

const Tool kPc = Tool::kPc;
const Tool kDosrun = Tool::kDosrun;
const std::string kProgram = "C:\\TAKTWERK\\TAKTWERK.EXE";

// The first word that is neither an option nor an option's value becomes the program, and all
// words after it are its arguments, even "--help". Mount letters come out in upper case, and a
// mount is split at its first '=': "A=x=y" mounts "x=y" as A. Repeated mounts add up, whereas the
// last machine replaces earlier ones.
TEST(RunOptionTable, PcsOwnOptionsStandBeforeOrAfterTheCommandUpToTheProgram) {
  const Case cases[] = {
      {"before the command", kPc, "--machine|D|--mount|a=DISK|boot", "boot machine=D mount=A:DISK",
       ""},
      {"after boot", kPc, "boot|--mount|A=DIR", "boot mount=A:DIR", ""},
      {"after run, among run's options", kPc, "run|--machine|D|--headless|" + kProgram + "|/OA",
       "run machine=D headless program=" + kProgram + " arg=/OA", ""},
      {"after the program: the program's", kPc, "run|" + kProgram + "|--mount|x|--help",
       "run program=" + kProgram + " arg=--mount arg=x arg=--help", ""},
      {"after --, a program that looks like an option", kPc, "run|--|--odd|-x",
       "run program=--odd arg=-x", ""},
      {"a lone dash word is a program", kPc, "run|-x", "run program=-x", ""},
      {"after clock, before its subcommand", kPc, "clock|--machine=D|status",
       "clock machine=D word=status", ""},
      {"the clock's own words stay its own", kPc, "clock|drift|-14.4|--yearly|2",
       "clock word=drift word=-14.4 word=--yearly word=2", ""},
      {"mounts in order, both forms", kPc,
       "--mount=C=ONE|run|--mount|c=TWO|--mount=A=x=y|" + kProgram,
       "run mount=C:ONE mount=C:TWO mount=A:x=y program=" + kProgram, ""},
      {"the last machine counts", kPc, "--machine|D|boot|--machine=E", "boot machine=E", ""},
      {"help after the command", kPc, "--machine|/nowhere|boot|--help", "help", ""},
      {"help among run's options", kPc, "run|--headless|-h|" + kProgram, "help", ""},
      {"help after clock", kPc, "clock|-h", "help", ""},
      {"help as a command", kPc, "help", "help", ""},
      {"version after the command", kPc, "boot|-V", "version", ""},
      {"dosrun takes them after run too", kDosrun,
       "--machine=D|run|--mount|A=disk.img|--timeout=5|" + kProgram,
       "dosrun machine=D mount=A:disk.img timeout=5 program=" + kProgram, ""},
      {"dosrun's help", kDosrun, "run|--help", "help", ""},
  };
  for (const Case& c : cases) Check(c);
}

// For pc, a script selects headless unless --terminal is given, and "--type=" with nothing behind
// it still counts as a script. An option that needs a value takes the next word whatever it looks
// like, so "--type|--x" types "--x". The span 1d12h is 36 hours, 36 * 3,600,000 = 129,600,000 ms.
// Video mode 255 is the highest accepted; the refusals try 256.
TEST(RunOptionTable, EachOptionTakesItsValueInBothFormsAndDecidesTheFront) {
  const Case cases[] = {
      {"every run option, with spaces", kPc,
       "run|--keys|k.txt|--terminal|--screen|s.txt|--tones|t.txt|--clock|1996-05-10 14:05:00|"
       "--no-mouse|--cd|C:\\TAKTWERK|--video-mode|7|P",
       "run keys=k.txt screen=s.txt tones=t.txt clock=1996-05-10 14:05:00 no-mouse "
       "cd=C:\\TAKTWERK video-mode=7 program=P",
       ""},
      {"every run option, with =", kPc,
       "run|--type=a<Enter>|--screen=s|--tones=t|--clock=1996-05-10 14:05:00.50|--cd=C:\\X|"
       "--video-mode=255|P",
       "run headless type=a<Enter> screen=s tones=t clock=1996-05-10 14:05:00.50 cd=C:\\X "
       "video-mode=255 program=P",
       ""},
      {"boot's own", kPc, "boot|--after=1d12h|--no-prompt|--headless",
       "boot headless after=129600000 no-prompt", ""},
      {"a value that looks like an option is a value", kPc, "run|--type|--x|" + kProgram,
       "run headless type=--x program=" + kProgram, ""},
      {"an empty script is a script: headless", kPc, "run|--type=|" + kProgram,
       "run headless program=" + kProgram, ""},
      {"no script, no --headless: the terminal", kPc, "run|" + kProgram, "run program=" + kProgram,
       ""},
      {"a script in the terminal", kPc, "boot|--type|x|--terminal", "boot type=x", ""},
      {"dosrun's options", kDosrun,
       "run|--keys=k|--screen|s|--clock|1996-05-10 14:05:00|--headless|" + kProgram + "|a",
       "dosrun headless keys=k screen=s clock=1996-05-10 14:05:00 program=" + kProgram + " arg=a",
       ""},
  };
  for (const Case& c : cases) Check(c);
}

// The messages are compared in full, so a change of wording in the option table has to be made
// here too. An option known to another command is answered with where it belongs, and only a
// wholly unknown one with "unknown option".
TEST(RunOptionTable, RefusesWithOneMessage) {
  // One byte over the limit, so that an off-by-one in the length check shows.
  const std::string tooLong(platform::kMaxKeyScriptBytes + 1, 'x');
  // The timeout 4294967299 is 2^32 + 3: cut to 32 bits it would pass as 3 seconds, so the row
  // fails if the number is narrowed before its range is checked. The script rows cover both a mix
  // of --keys and --type and the same option given twice.
  const Case cases[] = {
      {"no command", kPc, "--machine|D", "", "no command given (run, boot, clock)"},
      {"no command of dosrun", kDosrun, "", "", "no command given (run)"},
      {"unknown command", kPc, "reboot", "", "unknown command reboot"},
      {"pc's command in dosrun", kDosrun, "boot", "", "unknown command boot"},
      {"unknown option before the command", kPc, "--fast|run", "", "unknown option --fast"},
      {"unknown option of run", kPc, "run|--fast|" + kProgram, "", "unknown option of run: --fast"},
      {"a word after boot", kPc, "boot|C:\\X.EXE", "", "unknown option of boot: C:\\X.EXE"},
      {"run's option before the command", kPc, "--headless|run|" + kProgram, "",
       "--headless is an option of pc run and pc boot: give it after the command"},
      {"run's option after boot", kPc, "boot|--cd|C:\\", "",
       "--cd is an option of pc run, not of pc boot"},
      {"boot's option after run", kPc, "run|--after|8h|" + kProgram, "",
       "--after is an option of pc boot, not of pc run"},
      {"boot's option after clock", kPc, "clock|--after|8h", "",
       "--after is an option of pc boot, not of pc clock"},
      {"dosrun's option in pc", kPc, "run|--timeout|5|" + kProgram, "",
       "--timeout is an option of dosrun run, not of pc run"},
      {"pc's option in dosrun", kDosrun, "run|--tones|t|" + kProgram, "",
       "--tones is an option of pc run and pc boot, not of dosrun run"},
      {"-- after boot", kPc, "boot|--", "",
       "-- is an option of pc run and dosrun run, not of pc boot"},
      {"a flag with a value", kPc, "run|--headless=yes|" + kProgram, "",
       "--headless takes no value"},
      {"a missing value", kPc, "run|--keys", "", "--keys needs a key script file"},
      {"an empty file name", kPc, "run|--keys=|" + kProgram, "", "--keys needs a key script file"},
      {"a missing --type", kDosrun, "run|--type", "", "--type needs a key script text"},
      {"an empty screen", kDosrun, "run|--screen||" + kProgram, "", "--screen needs a file"},
      {"an empty tone file", kPc, "boot|--tones=", "", "--tones needs a file"},
      {"an empty machine", kDosrun, "--machine=|run|" + kProgram, "",
       "--machine needs a directory"},
      {"a mount without a folder", kPc, "--mount|A|run|" + kProgram, "",
       "--mount needs X=HOSTDIR, e.g. A=build/dist"},
      {"a mount of no letter", kPc, "boot|--mount=1=x", "",
       "--mount needs X=HOSTDIR, e.g. A=build/dist"},
      {"an impossible clock", kPc, "run|--clock|1996-13-01 00:00:00|" + kProgram, "",
       "--clock needs a valid \"YYYY-MM-DD HH:MM:SS[.hh]\""},
      {"dosrun's clock alike", kDosrun, "run|--clock=12:00|" + kProgram, "",
       "--clock needs a valid \"YYYY-MM-DD HH:MM:SS[.hh]\""},
      {"an empty directory", kPc, "run|--cd=|" + kProgram, "",
       "--cd needs a DOS directory, e.g. C:\\TAKTWERK"},
      {"a video mode past 255", kPc, "run|--video-mode|256|" + kProgram, "",
       "--video-mode needs a number 0-255"},
      {"a video mode that is no number", kPc, "run|--video-mode=+3|" + kProgram, "",
       "--video-mode needs a number 0-255"},
      {"a bad span", kPc, "boot|--after|8x", "",
       "--after needs a span such as 90m, 8h, 3d or 1d12h"},
      {"a timeout of 0", kDosrun, "run|--timeout=0|" + kProgram, "",
       "--timeout needs a whole number of seconds, e.g. 120"},
      {"a timeout beyond an int", kDosrun, "run|--timeout|4294967299|" + kProgram, "",
       "--timeout needs a whole number of seconds, e.g. 120"},
      {"two scripts", kPc, "run|--keys|k|--type|t|" + kProgram, "",
       "give either --keys or --type, once"},
      {"a script twice", kDosrun, "run|--type|a|--type=b|" + kProgram, "",
       "give either --keys or --type, once"},
      {"a --type beyond 1 MB", kPc, "boot|--type|" + tooLong, "",
       "the --type text is longer than a key script may be (1 MB, 1048576 bytes)"},
      {"dosrun's --type beyond 1 MB alike", kDosrun, "run|--type|" + tooLong + "|" + kProgram, "",
       "the --type text is longer than a key script may be (1 MB, 1048576 bytes)"},
      {"headless and terminal", kPc, "boot|--terminal|--type|x|--headless", "",
       "give either --headless or --terminal"},
      {"run without a program", kPc, "run|--headless", "",
       "run needs a PROGRAM, e.g. pc run 'C:\\TAKTWERK\\TAKTWERK.EXE'"},
      {"run without a program after --", kPc, "run|--", "",
       "run needs a PROGRAM, e.g. pc run 'C:\\TAKTWERK\\TAKTWERK.EXE'"},
      {"dosrun without a program", kDosrun, "--machine|D|run", "",
       "run needs a PROGRAM, e.g. dosrun run 'C:\\TAKTWERK\\TAKTWERK.EXE'"},
  };
  for (const Case& c : cases) Check(c);
}

// The one effect at the edge: a --keys file, up to the same limit as --type.
TEST(RunOptionTable, KeyScriptFilesUpTo1MbAreReadLongerOnesAndFoldersRefused) {
  testing_support::TestMachine machine;
  const std::string file = machine.dir() + "/keys.txt";
  // The first two rows stand on either side of the limit. The last two name a path that cannot be
  // read as a file, and their `bytes` plays no part in the result.
  const struct {
    const char* name;
    std::string keysFile;
    size_t bytes;
    std::string error;
  } cases[] = {
      {"1 MB", file, platform::kMaxKeyScriptBytes, ""},
      {"one byte more", file, platform::kMaxKeyScriptBytes + 1,
       "the key script " + file + " is longer than a key script may be (1 MB, 1048576 bytes)"},
      {"a folder", machine.dir(), 0, "cannot read the key script " + machine.dir()},
      {"no file", machine.dir() + "/none", 0,
       "cannot read the key script " + machine.dir() + "/none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before ReadKeyScript() opens it. Truncating removes the previous row's text.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.bytes, 'x');
    CommandLine line;
    line.keysFile = c.keysFile;
    // A value no row expects, so a call that reports success without storing the script is caught.
    std::string keys = "before";
    EXPECT_EQ(platform::ReadKeyScript(line, keys), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(keys, std::string(c.bytes, 'x'));
    }
  }
  // Without a file, the --type text.
  CommandLine typed;
  // The script comes back as typed: "<Enter>" is still seven characters of text here, not yet a
  // key.
  typed.run.keys = "a<Enter>";
  std::string keys;
  EXPECT_EQ(platform::ReadKeyScript(typed, keys), "");
  EXPECT_EQ(keys, "a<Enter>");
}

// The help's layout: the text in its column, below an option too long for it, lines that go on
// indented; and the options two commands share, by name.
TEST(RunOptionTable, HelpLinesStandInTheirColumns) {
  // The last argument is the indent, 2 spaces; the texts start at column 22, counted from 0. The
  // --clock line is too long for that, so its text moves to the next line. The mask kBeforeCommand
  // leaves out --machine and --mount. Spaces and the final line break inside the raw string are
  // part of the comparison, so it must not be re-indented.
  EXPECT_EQ(platform::OptionHelp(kDosrun, platform::kDosrunRun, platform::kBeforeCommand, 2),
            R"(  --headless          accepted as pc run takes it; dosrun is always headless
  --keys FILE         keys from the key script in FILE
  --type TEXT         keys from the key script TEXT (as for pc run: <Enter>, <Esc>, <Click>,
                      <Mouse DX DY>, <Wait N> ...; at most 1 MB and 4096 items)
  --screen FILE       write the final screen to FILE (25 lines of UTF-8 text)
  --clock "YYYY-MM-DD HH:MM:SS[.hh]"
                      start the PC clock at this time
  --timeout SECONDS   stop a run that has not ended after SECONDS (default 120)
  --                  the next word is PROGRAM, even when it starts with a dash
)");
  // Only options that both commands take are named: --cd, which is run's alone, and --after, which
  // is boot's alone, are missing. The note follows the last name, and each wrapped line gets the
  // indent of 8.
  EXPECT_EQ(
      platform::OptionNames(platform::kPcBoot | platform::kPcRun, platform::kBeforeCommand,
                            "as for pc run; the key script feeds every program", 8),
      "        --headless, --keys FILE, --type TEXT, --terminal, --screen FILE, --tones FILE,\n"
      "        --no-mouse as for pc run; the key script feeds every program\n");
}

}  // namespace
