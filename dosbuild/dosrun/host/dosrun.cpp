// dosrun: runs a program of the DOS distribution disk in DOSBox, headless, with the machine
// folders, mounts, key scripts and screen file of `pc run`, and exits with its exit code.
//
//   dosrun [--machine DIR] [--mount X=HOSTDIR]... run [--type TEXT | --keys FILE]
//          [--screen FILE] [--clock "YYYY-MM-DD HH:MM:SS[.hh]"] [--timeout SECONDS]
//          PROGRAM [ARGS...]
//
// DOSBox gets the machine's drive folders (C/ always) and the mounts (folders, or floppy disk
// images) as its drives, and a control folder as Y: with TWRUN.EXE, which feeds the key script,
// keeps the PC clock as the headless front does and writes the screen and the exit status back. A
// run that does not end within the timeout is stopped (exit status 125).
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dosbuild/dosrun/host/dosrun_files.h"
#include "platform/core/civil_calendar.h"
#include "platform/launcher.h"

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
  bool help = false;
  bool version = false;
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

Machine options:
  --machine DIR       the machine's folder (default: $XDG_DATA_HOME/taktwerk/machine, or
                      ~/.local/share/taktwerk/machine when XDG_DATA_HOME is not set)
  --mount X=HOSTDIR   make the host folder HOSTDIR drive X: (any letter but Y:, which
                      dosrun uses itself), e.g. --mount A=build-dos/dist; a file is a
                      floppy disk image (--mount A=build-dos/release/taktwerk-)" TAKTWERK_VERSION
      R"(-1440.img)

Run options:
  --type TEXT         keys from the key script TEXT (as for pc run: <Enter>, <Esc>, <Click>,
                      <Mouse DX DY>, <Wait N> ...; at most 4096 items)
  --keys FILE         keys from the key script in FILE
  --screen FILE       write the final screen to FILE (25 lines of UTF-8 text)
  --clock "YYYY-MM-DD HH:MM:SS[.hh]"
                      start the PC clock there
  --timeout SECONDS   stop a run that has not ended after SECONDS (default 120)
  --headless          accepted as pc run takes it; dosrun is always headless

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

// Through istream::read, which turns a failing read (a folder) into badbit; the stream buffer
// itself throws, and istreambuf_iterator would let that escape.
bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.clear();
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  return !in.bad();
}

// A positive whole number of seconds that fits an int; anything else would silently become
// another timeout.
bool WholeSeconds(const std::string& text, int& seconds) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value <= 0 || value > INT_MAX) return false;
  seconds = static_cast<int>(value);
  return true;
}

// Parses the command line; a non-empty text is the fault.
std::string Parse(int argc, char** argv, Options& options) {
  int i = 1;
  auto value = [&](const char* name, std::string& out) {
    if (i + 1 >= argc) return std::string(name) + " needs a value";
    out = argv[++i];
    return std::string();
  };
  for (; i < argc && std::string(argv[i]) != "run"; ++i) {
    const std::string arg = argv[i];
    std::string v;
    if (arg == "--machine") {
      if (auto e = value("--machine", options.machineDir); !e.empty()) return e;
    } else if (arg == "--mount") {
      if (auto e = value("--mount", v); !e.empty()) return e;
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
      if (v.size() < 3 || v[1] != '=' || letter < 'A' || letter > 'Z' || letter == 'Y') {
        return "--mount wants X=HOSTDIR with a drive letter other than Y: " + v;
      }
      options.mounts[letter] = fs::absolute(v.substr(2)).string();
    } else if (arg == "--help" || arg == "-h" || arg == "help") {
      options.help = true;
      return {};
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
      return {};
    } else {
      return "unknown option " + arg;
    }
  }
  if (i >= argc) return "no command (run)";
  for (++i; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    const std::string arg = argv[i];
    std::string v;
    if (arg == "--type") {
      if (auto e = value("--type", options.keys); !e.empty()) return e;
    } else if (arg == "--keys") {
      if (auto e = value("--keys", v); !e.empty()) return e;
      if (!ReadWholeFile(v, options.keys)) return "cannot read the key file " + v;
    } else if (arg == "--screen") {
      if (auto e = value("--screen", options.screenFile); !e.empty()) return e;
    } else if (arg == "--timeout") {
      if (auto e = value("--timeout", v); !e.empty()) return e;
      if (!WholeSeconds(v, options.timeoutSeconds)) return "--timeout wants seconds: " + v;
    } else if (arg == "--clock") {
      if (auto e = value("--clock", v); !e.empty()) return e;
      platform::Date date;
      platform::Time time;
      if (!platform::ParseClockText(v, date, time)) {
        return "--clock wants \"YYYY-MM-DD HH:MM:SS[.hh]\": " + v;
      }
      options.clockMs = platform::internal::WallClockMs(date, time);
    } else if (arg == "--headless") {
      // always headless
    } else {
      return "unknown run option " + arg;
    }
  }
  if (i >= argc) return "no program";
  options.program = argv[i++];
  for (; i < argc; ++i) options.args.push_back(argv[i]);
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
  Options options;
  if (std::string error = Parse(argc, argv, options); !error.empty()) return Usage(error);
  if (options.help) {
    PrintHelp();
    return 0;
  }
  if (options.version) {
    std::puts("dosrun (Taktwerk) " TAKTWERK_VERSION);
    return 0;
  }
  if (options.machineDir.empty()) options.machineDir = DefaultMachine();
  std::error_code ec;
  fs::create_directories(fs::path(options.machineDir) / "C", ec);
  if (ec) return Usage("cannot create the machine " + options.machineDir);
  options.machineDir = fs::absolute(options.machineDir).string();

  std::vector<dosrun::ScriptItem> script;
  if (std::string error; !dosrun::ScriptFromText(options.keys, script, error)) return Usage(error);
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
