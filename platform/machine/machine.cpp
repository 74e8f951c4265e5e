// The machine: one state per process, and the machine directory with its state file.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

namespace fs = std::filesystem;

namespace platform::internal {

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

namespace {

const char kStateFileName[] = "machine.state";
const char kStateHeader[] = "taktwerk-machine 1";

std::string StatePath(const std::string& dir) { return dir + "/" + kStateFileName; }

MachineState NewMachineState() {
  MachineState state;
  state.clockOffsetMs = HostLocalOffsetMs();  // a new PC starts at the host's local time
  return state;
}

// An offset beyond this cannot have come from a PC clock of 1980 to 2099 (and would overflow
// the sums with the host's time): such a file is damaged.
constexpr long long kMaxClockOffsetMs = 200LL * 366 * 24 * 3600 * 1000;

// False when the text is not a state file of ours (then nothing of it is used).
bool ParseState(std::istream& in, MachineState& state) {
  std::string line;
  if (!std::getline(in, line) || line != kStateHeader) return false;
  bool haveOffset = false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "clock-offset-ms") {
      long long offset = 0;
      if (!(fields >> offset) || offset > kMaxClockOffsetMs || offset < -kMaxClockOffsetMs) return false;
      state.clockOffsetMs = offset;
      haveOffset = true;
    } else if (key == "capacity") {
      char drive = 0;
      std::string digits;
      if (!(fields >> drive >> digits) || drive < 'A' || drive > 'Z') return false;
      if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
      }
      state.capacityBytes[drive - 'A'] = std::stoull(digits);
    } else {
      return false;
    }
    std::string rest;
    if (fields >> rest) return false;
  }
  return haveOffset;
}

struct CachedState {
  std::string dir;
  bool loaded = false;
  MachineState state;
};
CachedState& Cache() {
  static CachedState cache;
  return cache;
}

}  // namespace

std::string DefaultMachineDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/taktwerk/machine";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/taktwerk/machine";
}

std::string EnsureMachine(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::path path = fs::absolute(dir.empty() ? DefaultMachineDir() : dir, ec);
  if (ec) {
    error = "cannot use machine directory " + dir + ": " + ec.message();
    return {};
  }
  fs::create_directories(path / "C", ec);
  if (ec || !fs::is_directory(path / "C")) {
    error = "cannot create machine directory " + path.string() + ": " +
            (ec ? ec.message() : std::string("not a directory"));
    return {};
  }
  std::string machine = path.lexically_normal().string();
  std::ifstream state(StatePath(machine));
  if (!state) LoadMachineState(machine);  // a new machine's clock starts now, at local time
  return machine;
}

MachineState LoadMachineState(const std::string& dir) {
  MachineState state;
  std::ifstream in(StatePath(dir));
  if (!in) {
    state = NewMachineState();
    SaveMachineState(dir, state);
    return state;
  }
  if (!ParseState(in, state)) {
    std::fprintf(stderr,
                 "taktwerk: the machine state file %s is damaged; the PC clock starts again at "
                 "the host's local time\n",
                 StatePath(dir).c_str());
    state = NewMachineState();
    SaveMachineState(dir, state);
  }
  return state;
}

bool SaveMachineState(const std::string& dir, const MachineState& state) {
  std::string target = StatePath(dir);
  std::string temp = target + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << kStateHeader << "\n";
    out << "clock-offset-ms " << static_cast<long long>(state.clockOffsetMs) << "\n";
    for (int i = 0; i < 26; ++i) {
      if (state.capacityBytes[i] != 0) {
        out << "capacity " << static_cast<char>('A' + i) << " "
            << static_cast<unsigned long long>(state.capacityBytes[i]) << "\n";
      }
    }
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

MachineState& CurrentMachineState() {
  CachedState& cache = Cache();
  const std::string& dir = TheMachine().run.options.machineDir;
  if (!cache.loaded || cache.dir != dir) {
    cache.dir = dir;
    cache.state = dir.empty() ? NewMachineState() : LoadMachineState(dir);
    cache.loaded = true;
  }
  return cache.state;
}

void SaveCurrentMachineState() {
  const std::string& dir = TheMachine().run.options.machineDir;
  if (!dir.empty()) SaveMachineState(dir, CurrentMachineState());
}

void ForgetMachineState() { Cache().loaded = false; }

int64_t HostNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t HostLocalOffsetMs() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace platform::internal
