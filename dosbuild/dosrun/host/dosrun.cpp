// dosrun: runs a program of the DOS distribution disk in DOSBox, headless, with the machine
// folders, mounts, key scripts and screen file of `pc run`, and exits with its exit code.
//
//   dosrun [--machine DIR] [--mount X=HOSTDIR]... run [--type TEXT | --keys FILE]
//          [--screen FILE] [--clock "YYYY-MM-DD HH:MM:SS[.hh]"] [--timeout SECONDS]
//          PROGRAM [ARGS...]
//
// Its options come from the run option table of pc (platform/run_option_table.h), read as pc
// reads them. DOSBox gets the machine's drive folders (C/ always) and the mounts (folders, or
// floppy disk images) as its drives, and a control folder as Y: with TWRUN.EXE, which feeds the
// key script, keeps the PC clock as the headless front does and writes the screen and the exit
// status back. A run that does not end within the timeout is stopped (exit status 125).
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dosbuild/dosrun/host/dosrun_files.h"
#include "platform/launcher.h"
#include "platform/run_option_table.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitUsage = 2, kExitTimeout = 125, kExitCannotRun = 126, kExitMissing = 127;
constexpr size_t kMaxScriptItems = 4096;  // what TWRUN.EXE holds

struct Options {
  std::string machineDir;
  std::map<char, std::string> mounts;
  std::string keys;
  std::string screenFile;
  int timeoutSeconds = 120;
  std::optional<int64_t> clockMs;  // where the PC clock starts; none: where DOSBox's stands
  std::string program;
  std::vector<std::string> args;
};

int Usage(const std::string& message) {
  std::fprintf(stderr,
               "dosrun: %s\nusage: dosrun [--machine DIR] [--mount X=HOSTDIR]... run "
               "[--type TEXT | --keys FILE] [--screen FILE] [--clock TIME] [--timeout SECONDS] "
               "PROGRAM [ARGS...]\n"
               "Try 'dosrun --help' for the options and exit statuses.\n",
               message.c_str());
  return kExitUsage;
}

void PrintHelp() {
  std::fputs(
      R"(dosrun - runs a program of the DOS build's distribution disk in DOSBox, as `pc run` does

Usage: dosrun [--machine DIR] [--mount X=HOSTDIR]... run [OPTIONS] PROGRAM [ARGS...]

DOSBox gets the machine's drive folders (C/ always) and the mounts as its drives, starts in
C:\ and runs PROGRAM, a DOS path such as 'A:\INSTALLT.EXE' (quote it in the shell), with ARGS
as its command line. It runs headless, with no window and no sound. The PC clock is virtual,
as in a headless pc run: it starts at the host's time (or at --clock), waits take no time, and
every clock read and input poll moves it on by 1 ms.

Machine options, before or after `run` but before PROGRAM (what follows PROGRAM is its
command line). Every option's value follows it after a blank or an =, as in
--machine /tmp/m or --machine=/tmp/m.
)",
      stdout);
  using platform::Tool;
  std::fputs(platform::OptionHelp(Tool::kDosrun, platform::kBeforeCommand, 0, 2).c_str(), stdout);
  std::fputs("\nRun options:\n", stdout);
  std::fputs(platform::OptionHelp(Tool::kDosrun, platform::kDosrunRun, platform::kBeforeCommand, 2)
                 .c_str(),
             stdout);
  std::fputs(
      R"(
  dosrun --help       this text
  dosrun --version    the version of dosrun and Taktwerk (also -V)

Exit status:
  the program's exit code, or
  2    usage error (bad option, unknown <Name> in a key script), or the machine's
       folder cannot be made
  124  the key script was used up while the program waited for input
  125  the run did not end within the timeout
  126  the program or DOSBox could not be started, or the run left no result
  127  PROGRAM does not exist
  130  the program was ended by Ctrl-Break
)",
      stdout);
}

std::string DefaultMachine() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/taktwerk/machine";
}

// The options of the run from the command line as the table read it: the mounts made absolute
// (not Y:, dosrun's own), the key script read, the clock's start in ms. A non-empty text is the
// fault.
std::string OptionsOf(const platform::CommandLine& line, Options& options) {
  options.machineDir = line.run.machineDir;
  for (const auto& [letter, dir] : line.run.mounts) {
    if (letter == 'Y') return "drive Y: is dosrun's own; mount " + dir + " as another drive";
    options.mounts[letter] = fs::absolute(dir).string();
  }
  if (std::string error = platform::ReadKeyScript(line, options.keys); !error.empty()) {
    return error;
  }
  options.screenFile = line.run.screenFile;
  options.timeoutSeconds = line.timeoutSeconds;
  if (int64_t clockMs = 0; platform::ParseClockText(line.run.clock, clockMs)) {
    options.clockMs = clockMs;
  }
  options.program = line.run.program;
  options.args = line.run.args;
  return {};
}

// CLOCK.BIN for TWRUN.EXE: the ms of the clock's start, 8 bytes little endian.
void WriteClock(const std::string& path, int64_t ms) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(static_cast<uint64_t>(ms) >> (8 * i));
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes, sizeof bytes);
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string Config(const Options& options, const std::string& controlDir) {
  std::string conf =
      "[sdl]\nusescancodes=false\n"
      "[dosbox]\nmemsize=16\n"
      "[cpu]\ncore=normal\ncputype=386\ncycles=max\n"
      "[mixer]\nnosound=true\n"
      "[speaker]\npcspeaker=false\ntandy=off\n"
      "[serial]\nserial1=disabled\nserial2=disabled\n"
      "[dos]\nkeyboardlayout=none\n"
      "[autoexec]\n";
  std::map<char, std::string> drives;
  for (const auto& entry : fs::directory_iterator(options.machineDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.size() == 1 &&
        std::isalpha(static_cast<unsigned char>(name[0]))) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      if (letter != 'Y') drives[letter] = fs::absolute(entry.path()).string();
    }
  }
  for (const auto& [letter, dir] : options.mounts) drives[letter] = dir;
  for (const auto& [letter, dir] : drives) {
    const std::string drive(1, static_cast<char>(std::tolower(letter)));
    if (fs::is_regular_file(dir)) {
      conf += "imgmount " + drive + " " + Quoted(dir) + " -t floppy\n";
    } else {
      conf += "mount " + drive + " " + Quoted(dir) + "\n";
    }
  }
  conf += "mount y " + Quoted(controlDir) + "\n";
  conf += "c:\ncd \\\n";
  std::string line = "y:\\twrun.exe " + options.program;
  for (const std::string& arg : options.args) line += " " + arg;
  conf += line + "\nexit\n";
  return conf;
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine line;
  std::string error;
  if (!platform::ParseCommandLine(platform::Tool::kDosrun,
                                  std::vector<std::string>(argv + 1, argv + argc), line, error)) {
    return Usage(error);
  }
  if (line.help) {
    PrintHelp();
    return 0;
  }
  if (line.version) {
    std::puts("dosrun (Taktwerk) " TAKTWERK_VERSION);
    return 0;
  }
  Options options;
  if (error = OptionsOf(line, options); !error.empty()) return Usage(error);
  if (options.machineDir.empty()) options.machineDir = DefaultMachine();
  std::error_code ec;
  fs::create_directories(fs::path(options.machineDir) / "C", ec);
  if (ec) return Usage("cannot create the machine " + options.machineDir);
  options.machineDir = fs::absolute(options.machineDir).string();

  std::vector<dosrun::ScriptItem> script;
  if (!dosrun::ScriptFromText(options.keys, script, error)) return Usage(error);
  if (script.size() > kMaxScriptItems) return Usage("the key script has more than 4096 items");

  const char* tmp = std::getenv("TMPDIR");
  std::string controlTemplate = std::string(tmp && *tmp ? tmp : "/tmp") + "/dosrun.XXXXXX";
  if (!mkdtemp(controlTemplate.data())) return Usage("cannot make a control folder");
  const std::string controlDir = controlTemplate;
  const fs::path runner = fs::canonical("/proc/self/exe").parent_path() / "dosrun.d" / "TWRUN.EXE";
  int status = kExitCannotRun;
  if (!fs::copy_file(runner, fs::path(controlDir) / "TWRUN.EXE", ec)) {
    std::fprintf(stderr, "dosrun: cannot find %s\n", runner.c_str());
  } else {
    dosrun::WriteScript(controlDir + "/KEYS.BIN", script);
    if (options.clockMs) WriteClock(controlDir + "/CLOCK.BIN", *options.clockMs);
    const std::string confPath = controlDir + "/dosbox.conf";
    std::ofstream(confPath) << Config(options, controlDir);
    status = dosrun::RunDosBox(confPath, controlDir, options.timeoutSeconds, kExitTimeout);
    // As pc run: a program that is not there leaves no screen.
    if (!options.screenFile.empty() && status != kExitMissing) {
      std::string screen;
      if (dosrun::ReadScreen(controlDir + "/SCREEN.BIN", screen)) {
        std::ofstream(options.screenFile, std::ios::binary | std::ios::trunc) << screen;
      }
    }
  }
  fs::remove_all(controlDir, ec);
  return status;
}
