#include "fuzz/fuzz_machine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/machine.h"

namespace fs = std::filesystem;

namespace fuzz {

const FuzzMachine& TheFuzzMachine() {
  // Kept to the very end, for the removal at exit.
  static const FuzzMachine* machine = [] {
    FuzzMachine made;
    std::string pattern = (fs::temp_directory_path() / "taktwerk-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    made.dir = pattern;
    made.cRoot = made.dir + "/C";
    made.aRoot = made.dir + "/disk";
    fs::create_directories(made.cRoot + "/TAKTWERK");
    fs::create_directories(made.aRoot);
    std::ofstream(made.cRoot + "/TAKTWERK/TAKTWERK.DAT") << std::string(28, '\0');
    std::ofstream(made.aRoot + "/IC.DAT") << "x";
    fs::create_symlink("/", made.cRoot + "/OUT");
    platform::RunOptions& options = platform::internal::TheMachine().run.options;
    options.machineDir = made.dir;
    options.mounts.push_back({'A', made.aRoot});
    if (platform::ChangeDirectory("C:\\") != platform::kOk) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(TheFuzzMachine().dir, ec);
    });
    return new FuzzMachine(made);
  }();
  return *machine;
}

}  // namespace fuzz
