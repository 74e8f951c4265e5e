#include "tests/installer/installer_scenario.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <utime.h>

#include "installer/installer.h"

namespace fs = std::filesystem;

namespace installer_test {

const char* const kDistFiles[7] = {"IC.DAT",      "INSTALLT.EXE", "DEMOTW.EXE",  "TAKTWERK.EXE",
                                   "JUSTAKT.EXE", "JUSTAKT.ICO",  "LIESMICH.TXT"};

InstallerScenario::InstallerScenario() {
  disk = machine.dir() + "/disk";
  fs::create_directories(disk);
  for (const char* name : kDistFiles) {
    fs::copy_file(testing_support::DistDir() + "/" + name, disk + "/" + name,
                  fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks);
    // Keep the disk's stamps, as a copied diskette would.
    SetMtime(disk + "/" + name, Mtime(testing_support::DistDir() + "/" + name));
  }
  options = machine.Options("A:\\INSTALLT.EXE");
  options.mounts.push_back({'A', disk});
}

platform::RunResult InstallerScenario::RunKeys(const std::string& keys) {
  options.keys = keys;
  return platform::RunInProcess(options, installer::InstallerMain);
}

long long InstallerScenario::Mtime(const std::string& hostPath) {
  struct stat info {};
  if (stat(hostPath.c_str(), &info) != 0) return -1;
  return static_cast<long long>(info.st_mtime);
}

void InstallerScenario::SetMtime(const std::string& hostPath, long long seconds) {
  struct utimbuf times {};
  times.actime = static_cast<time_t>(seconds);
  times.modtime = static_cast<time_t>(seconds);
  utime(hostPath.c_str(), &times);
}

std::vector<uint8_t> InstallerScenario::ReadHost(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void InstallerScenario::WriteHost(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}

uint64_t InstallerScenario::BytesOnC() const {
  uint64_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(machine.HostPath(""))) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  return total;
}

}  // namespace installer_test
