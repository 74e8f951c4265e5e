#include "tests/support/test_machine.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

TestMachine::TestMachine() {
  std::string pattern = (fs::temp_directory_path() / "taktwerk-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  fs::create_directories(fs::path(dir_) / "C");
}

TestMachine::~TestMachine() {
  std::error_code ignored;
  // Read-only files and folders made by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(dir_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir_, ignored);
}

std::string TestMachine::HostPath(const std::string& relative) const {
  return (fs::path(dir_) / "C" / relative).string();
}

void TestMachine::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  fs::path path = HostPath(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void TestMachine::WriteFile(const std::string& relative, const std::string& bytes) const {
  WriteFile(relative, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> TestMachine::ReadFile(const std::string& relative) const {
  std::ifstream in(HostPath(relative), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestMachine::Exists(const std::string& relative) const {
  return fs::exists(HostPath(relative));
}

void TestMachine::MakeDir(const std::string& relative) const {
  fs::create_directories(HostPath(relative));
}

platform::RunOptions TestMachine::Options(const std::string& program, const std::string& keys,
                                          const std::string& clock) const {
  platform::RunOptions options;
  options.machineDir = dir_;
  options.program = program;
  options.keys = keys;
  options.clock = clock;
  return options;
}

std::string BuildDir() { return TAKTWERK_BUILD_DIR; }
std::string DistDir() { return std::string(TAKTWERK_BUILD_DIR) + "/dist"; }

std::string HostFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
