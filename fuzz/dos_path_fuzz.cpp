// The DOS path mapping on any path. Property: a path that resolves names a host entry inside its
// drive's folder, whatever its '..', separators, drive letters or links; so does every directory
// on the way.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "platform/dos/dos_path.h"

namespace fs = std::filesystem;

namespace {

bool Inside(const std::string& root, const std::string& hostPath) {
  if (hostPath == root) return true;
  if (hostPath.compare(0, root.size() + 1, root + "/") != 0) return false;
  const std::string rest = hostPath.substr(root.size() + 1);
  // No part of what follows the root climbs out of it.
  for (const auto& part : fs::path(rest)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzMachine& machine = fuzz::TheFuzzMachine();
  if (size > 512) return 0;
  const platform::Text path(reinterpret_cast<const char*>(data), size);
  const platform::internal::Location where = platform::internal::Locate(path);
  if (where.error != platform::kOk) return 0;
  const std::string root = platform::internal::DriveRoot(where.drive);
  FUZZ_CHECK(root == machine.cRoot || root == machine.aRoot);
  FUZZ_CHECK(Inside(root, where.hostDir));
  if (!where.nameValid) return 0;  // a name no file can have: there is no host path
  if (where.device != platform::internal::Device::kNone) {
    FUZZ_CHECK(where.hostPath.empty());  // a device is never a host file
    return 0;
  }
  FUZZ_CHECK(Inside(root, where.hostPath));
  // The folder on the host is inside the drive once every link is resolved.
  std::error_code ec;
  const fs::path real = fs::canonical(where.hostDir, ec);
  if (!ec) FUZZ_CHECK(Inside(fs::canonical(root).string(), real.string()));
  if (where.kind != platform::internal::EntryKind::kMissing) {
    const fs::path entry = fs::canonical(where.hostPath, ec);
    if (!ec) FUZZ_CHECK(Inside(fs::canonical(root).string(), entry.string()));
  }
  return 0;
}
