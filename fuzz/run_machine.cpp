#include "fuzz/run_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr uint64_t kDriveBytes = 256 * 1024;

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// By a rolling hash, not by comparing texts: the fuzzer learns the texts that are compared (and
// would type this one); a hash it cannot turn back into one.
bool HoldsOutsideText(const std::string& text) {
  const std::string& outside = OutsideText();
  const size_t length = outside.size();
  if (text.size() < length) return false;
  constexpr uint64_t kBase = 1099511628211ULL;
  uint64_t want = 0, have = 0, top = 1;  // top: kBase to the length
  for (size_t i = 0; i < length; ++i) {
    want = want * kBase + static_cast<uint8_t>(outside[i]);
    have = have * kBase + static_cast<uint8_t>(text[i]);
    top *= kBase;
  }
  for (size_t i = length;; ++i) {
    if (have == want) return true;
    if (i == text.size()) return false;
    have =
        have * kBase + static_cast<uint8_t>(text[i]) - static_cast<uint8_t>(text[i - length]) * top;
  }
}

bool OnADrive(const RunMachine& machine, const std::string& path) {
  for (const std::string& drive : {machine.cRoot, machine.aRoot}) {
    if (path == drive || path.compare(0, drive.size() + 1, drive + "/") == 0) return true;
  }
  return false;
}

bool MachinesOwn(const RunMachine& machine, const fs::path& path) {
  if (path.parent_path() != machine.dir) return false;
  const std::string name = path.filename().string();
  return name.rfind("machine.", 0) == 0 || name.rfind(".handoff-", 0) == 0;
}

void Lay(const RunMachine& machine) {
  std::error_code ec;
  for (const std::string& drive : {machine.cRoot, machine.aRoot}) {
    for (auto it = fs::recursive_directory_iterator(drive, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all,
                      fs::perm_options::add | fs::perm_options::nofollow, ec);
    }
    fs::remove_all(drive, ec);
    fs::create_directories(drive, ec);
  }
  Write(machine.cRoot + "/AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  Write(machine.cRoot + "/TAKTWERK/TAKTWERK.DAT", std::string(28, '\0'));
  Write(machine.cRoot + "/TEXT.TXT", "Zeile eins\r\nZeile zwei\r\n");
  fs::create_directories(machine.cRoot + "/DOS", ec);
  fs::create_symlink(machine.outside, machine.cRoot + "/OUT", ec);
  fs::create_symlink("../..", machine.cRoot + "/UP", ec);
  Write(machine.aRoot + "/IC.DAT", "x");
}

}  // namespace

const std::string& OutsideText() {
  static const std::string text = [] {
    std::random_device random;
    std::string letters;
    for (int i = 0; i < 24; ++i) letters += static_cast<char>('A' + random() % 26);
    return letters;
  }();
  return text;
}

const RunMachine& TheRunMachine() {
  static const RunMachine* machine = [] {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "taktwerk-fuzz-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    RunMachine made;
    made.root = pattern;
    made.dir = made.root + "/machine";
    made.cRoot = made.dir + "/C";
    made.aRoot = made.root + "/disk";
    made.outside = made.root + "/outside";
    Write(made.outside + "/SECRET.TXT", OutsideText() + "\r\n");
    Write(made.outside + "/SUB/SECRET.BAT", "ECHO " + OutsideText() + "\r\n");
    Write(made.dir + "/NOTES.TXT", OutsideText() + "\r\n");
    Lay(made);
    // Small disks, so that a batch file that loops and doubles a file fills one soon.
    platform::SetDriveCapacity(made.dir, 'C', kDriveBytes);
    platform::SetDriveCapacity(made.dir, 'A', kDriveBytes);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(TheRunMachine().root, ignored);
    });
    return new RunMachine(made);
  }();
  return *machine;
}

void ResetDrives() { Lay(TheRunMachine()); }

std::string OutsideSnapshot() {
  const RunMachine& machine = TheRunMachine();
  std::vector<std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(machine.root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string path = it->path().string();
    if (OnADrive(machine, path)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) it.disable_recursion_pending();
      continue;
    }
    if (MachinesOwn(machine, it->path())) continue;
    struct stat info {};
    lstat(path.c_str(), &info);
    std::string entry = path + " " + std::to_string(info.st_mode);
    // A folder's own size and time change with its entries, which are listed themselves (and the
    // machine directory's with the machine's own files).
    if (!S_ISDIR(info.st_mode)) {
      entry += " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) +
               "." + std::to_string(info.st_mtim.tv_nsec);
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end());
  std::string snapshot;
  for (const std::string& entry : entries) snapshot += entry + "\n";
  return snapshot;
}

bool OutsideLeaked(const std::string& screen) {
  if (HoldsOutsideText(screen)) return true;
  const RunMachine& machine = TheRunMachine();
  std::error_code ec;
  for (const std::string& drive : {machine.cRoot, machine.aRoot}) {
    for (auto it = fs::recursive_directory_iterator(drive, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec) && !it->is_symlink(ec) && HoldsOutsideText(Read(it->path())))
        return true;
    }
  }
  return false;
}

platform::RunOptions RunOptionsFor(const std::string& program, const std::string& keys) {
  const RunMachine& machine = TheRunMachine();
  platform::RunOptions options;
  options.machineDir = machine.dir;
  options.mounts = {{'A', machine.aRoot}};
  options.headless = true;
  options.keys = keys;
  options.clock = "1996-05-10 14:05:00";
  options.program = program;
  options.busyWaitMs = 0;
  return options;
}

}  // namespace fuzz
