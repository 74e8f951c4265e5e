#pragma once
// A machine for the fuzzers that need one: a folder under the host's temporary directory with
// drive C: (a directory, a file and a symbolic link out of the drive) and a mounted drive A:,
// made once per fuzzer process and used as a running program uses its machine.

#include <string>

namespace fuzz {

struct FuzzMachine {
  std::string dir;    // the machine directory
  std::string cRoot;  // host folder of C:
  std::string aRoot;  // host folder of A:
};

const FuzzMachine& TheFuzzMachine();

}  // namespace fuzz
