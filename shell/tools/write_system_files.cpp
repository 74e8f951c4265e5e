// Writes the files of a new machine's C:\DOS that are no programs (ANSI.SYS, COUNTRY.SYS) into
// the folder given, from the interpreter's own rules of them: a build step, run on the host.
#include <fstream>
#include <iostream>

#include "shell/start/system_files.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.flush();
  if (!out) std::cerr << "write_system_files: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_system_files FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = Write(folder + "/ANSI.SYS", shell::AnsiSysBytes()) &&
                       Write(folder + "/COUNTRY.SYS", shell::CountrySysBytes());
  return written ? 0 : 1;
}
