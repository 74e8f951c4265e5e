// The edge of the run options: a --keys file read from the host.

#include <fstream>
#include <string>

#include "platform/run_option_table.h"

namespace platform {

// Reads no more than one byte beyond the longest script, whatever the file holds.
// istream::read turns a failing read (a folder, whose stream buffer throws) into badbit.
std::string ReadKeyScript(const CommandLine& line, std::string& keys) {
  if (line.keysFile.empty()) {
    keys = line.run.keys;
    return {};
  }
  const std::string cannotRead = "cannot read the key script " + line.keysFile;
  std::ifstream in(line.keysFile, std::ios::binary);
  if (!in) return cannotRead;
  keys.assign(kMaxKeyScriptBytes + 1, '\0');
  in.read(keys.data(), static_cast<std::streamsize>(keys.size()));
  if (in.bad()) return cannotRead;
  keys.resize(static_cast<size_t>(in.gcount()));
  if (keys.size() > kMaxKeyScriptBytes) return KeyScriptTooLong("the key script " + line.keysFile);
  return {};
}

}  // namespace platform
