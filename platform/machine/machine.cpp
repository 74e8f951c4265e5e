// The machine: one state per process, and the machine directory with its state file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
const char kStateHeader[] = "taktwerk-machine 2";
// The first form kept only the PC clock's offset from the host's UTC clock.
const char kOffsetStateHeader[] = "taktwerk-machine 1";

std::string StatePath(const std::string& dir) { return dir + "/" + kStateFileName; }

MachineState NewMachineState() {
  MachineState state;
  const WallClock& host = CurrentWallClock();
  state.clocks = NewMachineClocks(host, host.UtcMs());  // a new PC starts at the host's local time
  return state;
}

// The clock fields of a state file: name, where it goes, and its range (beyond which it cannot
// have come from a PC of 1980 to 2099 and would overflow the sums: such a file is damaged).
struct ClockField {
  const char* key;
  int64_t MachineClocks::*value;
  int64_t min, max;
};
const ClockField kClockFields[] = {
    {"pc-clock-ms", &MachineClocks::pcAtAnchorMs, -kMaxClockMs, kMaxClockMs},
    {"at-host-utc-ms", &MachineClocks::anchorUtcMs, -kMaxClockMs, kMaxClockMs},
    {"travel-ms", &MachineClocks::travelMs, 0, kMaxClockMs},
    {"drift-ms-per-day", &MachineClocks::driftMsPerDay, -kMaxDriftMsPerDay, kMaxDriftMsPerDay},
    {"loss-ms", &MachineClocks::lossMs, -kMaxLossMs, kMaxLossMs},
};

bool ReadNumber(std::istream& fields, int64_t min, int64_t max, int64_t& value) {
  long long number = 0;
  if (!(fields >> number) || number < min || number > max) return false;
  value = number;
  return true;
}

// False when the text is not a state file of ours (then nothing of it is used).
bool ParseState(std::istream& in, MachineState& state) {
  std::string line;
  if (!std::getline(in, line)) return false;
  const bool offsetForm = line == kOffsetStateHeader;
  if (!offsetForm && line != kStateHeader) return false;
  unsigned seen = 0;  // one bit per clock field; the old form's offset counts for all
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    const ClockField* field = nullptr;
    for (const ClockField& f : kClockFields) {
      if (!offsetForm && key == f.key) field = &f;
    }
    if (field) {
      if (!ReadNumber(fields, field->min, field->max, state.clocks.*(field->value))) return false;
      seen |= 1u << (field - kClockFields);
    } else if (offsetForm && key == "clock-offset-ms") {
      // PC clock = host UTC + offset, which is the PC clock showing the offset at UTC 0.
      state.clocks = MachineClocks();
      if (!ReadNumber(fields, -kMaxClockMs, kMaxClockMs, state.clocks.pcAtAnchorMs)) return false;
      seen = (1u << std::size(kClockFields)) - 1;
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
  return seen == (1u << std::size(kClockFields)) - 1;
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
  std::string machine = path.lexically_normal().string();
  const bool created = !fs::exists(path / "C", ec) && !fs::exists(StatePath(machine), ec);
  fs::create_directories(path / "C", ec);
  if (ec || !fs::is_directory(path / "C")) {
    error = "cannot create machine directory " + path.string() + ": " +
            (ec ? ec.message() : std::string("not a directory"));
    return {};
  }
  std::ifstream state(StatePath(machine));
  if (!state) {
    const MachineState made = PeekMachineState(machine);  // a new machine's clock starts now, at local time
    if (created) FurnishMachine(machine, ExternalCommandsDir(), PcClockAt(made.clocks, CurrentWallClock().UtcMs()));
  }
  return machine;
}

namespace {

enum class StateRead : uint8_t { kRead, kMissing, kDamaged };

StateRead ReadState(const std::string& dir, MachineState& state) {
  std::ifstream in(StatePath(dir));
  if (!in) return StateRead::kMissing;
  return ParseState(in, state) ? StateRead::kRead : StateRead::kDamaged;
}

}  // namespace

MachineState LoadMachineState(const std::string& dir) {
  MachineState state;
  const StateRead read = ReadState(dir, state);
  if (read == StateRead::kRead) return state;
  if (read == StateRead::kDamaged) {
    std::fprintf(stderr,
                 "taktwerk: the machine state file %s is damaged; the PC clock starts again at "
                 "the host's local time\n",
                 StatePath(dir).c_str());
  }
  state = NewMachineState();
  SaveMachineState(dir, state);
  return state;
}

MachineState PeekMachineState(const std::string& dir) {
  MachineState state;
  if (ReadState(dir, state) == StateRead::kRead) return state;
  const bool free = WhileMachineFree(dir, [&] {
    state = LoadMachineState(dir);  // read again: the file may have been mended meanwhile
  });
  if (!free) {
    // The running program keeps the state it read at its start and writes it at its end.
    std::fprintf(stderr,
                 "taktwerk: the machine state file %s is damaged or missing; it is not repaired "
                 "while the machine is busy, the PC clock shown is the host's local time\n",
                 StatePath(dir).c_str());
    return NewMachineState();
  }
  return state;
}

bool SaveMachineState(const std::string& dir, const MachineState& state) {
  std::ostringstream out;
  out << kStateHeader << "\n";
  for (const ClockField& field : kClockFields) {
    out << field.key << " " << static_cast<long long>(state.clocks.*(field.value)) << "\n";
  }
  for (int i = 0; i < 26; ++i) {
    if (state.capacityBytes[i] != 0) {
      out << "capacity " << static_cast<char>('A' + i) << " "
          << static_cast<unsigned long long>(state.capacityBytes[i]) << "\n";
    }
  }
  const std::string text = out.str();
  const std::string target = StatePath(dir);
  const std::string temp = target + ".tmp" + std::to_string(getpid());
  // On the disk before the rename, so that a crash leaves the old file or the whole new one.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  const bool synced = done == text.size() && fsync(fd) == 0;
  if (close(fd) != 0 || !synced || std::rename(temp.c_str(), target.c_str()) != 0) {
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

}  // namespace platform::internal
