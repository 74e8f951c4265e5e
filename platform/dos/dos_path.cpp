// DOS paths onto host files below the machine's drive folders.

#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/core/cp437.h"
#include "platform/core/machine.h"

namespace platform::internal {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

EntryKind KindOf(const std::string& hostPath) {
  struct stat info;
  if (lstat(hostPath.c_str(), &info) != 0) return EntryKind::kMissing;
  if (S_ISLNK(info.st_mode)) return EntryKind::kMissing;  // never followed
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::kDirectory;
  return EntryKind::kOther;
}

// The host entry of `hostDir` whose name is `name` without regard to case; the exact spelling
// wins over others, then the first in sorted order. Empty when there is none.
std::string FindEntry(const std::string& hostDir, const Text& name) {
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) return {};
  Text wanted = DosUpperCase(name);
  std::string spelled = Cp437ToUtf8(name);
  std::vector<std::string> matches;
  while (dirent* entry = readdir(dir)) {
    std::string hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    if (hostName == spelled) {
      matches.assign(1, hostName);
      break;
    }
    Text dosName;
    if (!Utf8ToCp437(hostName, dosName)) continue;
    if (DosUpperCase(dosName) == wanted) matches.push_back(hostName);
  }
  closedir(dir);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<Text> SplitParts(const Text& text) {
  std::vector<Text> parts;
  Text part;
  for (char c : text) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

Text DosUpperCase(const Text& text) {
  Text upper = text;
  for (char& c : upper) c = static_cast<char>(CountryCapital(static_cast<uint8_t>(c)));
  return upper;
}

bool ValidDosName(const Text& name) {
  if (name.empty()) return false;
  for (char c : name) {
    uint8_t code = static_cast<uint8_t>(c);
    if (code < 0x20 || std::strchr("*?<>|\":/\\", c)) return false;
  }
  return true;
}

std::string DriveRoot(uint8_t drive) {
  if (drive < 1 || drive > 26) return {};
  const RunOptions& options = TheMachine().run.options;
  char letter = static_cast<char>('A' + drive - 1);
  for (const auto& mount : options.mounts) {
    if (CountryCapital(static_cast<uint8_t>(mount.first)) == letter) return mount.second;
  }
  if (options.machineDir.empty()) return {};
  std::string root = options.machineDir + "/" + letter;
  if (letter == 'C' || KindOf(root) == EntryKind::kDirectory) return root;
  return {};
}

bool Location::IsFile() const { return error == kOk && nameValid && kind == EntryKind::kFile; }

bool HostEntryExists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

Text Location::DosPath() const {
  Text path(1, static_cast<char>('A' + drive - 1));
  path += ":\\";
  for (const Text& dir : dirs) path += dir + "\\";
  if (!name.empty()) {
    path += DosUpperCase(name);
  } else if (!dirs.empty()) {
    path.pop_back();
  }
  return path;
}

Text Location::DosDir() const {
  Text dir;
  for (const Text& part : dirs) dir += "\\" + part;
  if (!name.empty()) dir += "\\" + DosUpperCase(name);
  return dir.empty() ? Text("\\") : dir;
}

Location Locate(const Text& path) {
  const RunState& run = TheMachine().run;
  Location where;
  Text rest = path;
  where.drive = run.currentDrive;
  if (rest.size() >= 2 && rest[1] == ':') {
    uint8_t letter = CountryCapital(static_cast<uint8_t>(rest[0]));
    if (letter < 'A' || letter > 'Z') {
      where.error = kInvalidDrive;
      return where;
    }
    where.drive = static_cast<uint8_t>(letter - 'A' + 1);
    rest.erase(0, 2);
  }
  std::string root = DriveRoot(where.drive);
  if (root.empty()) {
    where.error = kInvalidDrive;
    return where;
  }

  // The parts from the root: the drive's current directory first unless the path is absolute.
  std::vector<Text> parts;
  if (rest.empty() || !IsSeparator(rest[0])) {
    const std::string& current = run.currentDirs[where.drive];
    for (const Text& part : SplitParts(current)) parts.push_back(part);
  }
  for (const Text& part : SplitParts(rest)) parts.push_back(part);
  std::vector<Text> names;
  for (const Text& part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!names.empty()) names.pop_back();  // at the root, '..' stays at the root
      continue;
    }
    names.push_back(part);
  }

  where.hostDir = root;
  if (names.empty()) {
    where.hostPath = root;
    where.kind = EntryKind::kDirectory;
    return where;
  }
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    Text dir;
    const bool named =
        CutToDosName(names[i], dir) && ValidDosName(dir) && DeviceOf(dir) == Device::kNone;
    std::string entry = named ? FindEntry(where.hostDir, dir) : std::string();
    if (entry.empty() || KindOf(where.hostDir + "/" + entry) != EntryKind::kDirectory) {
      where.error = kPathNotFound;
      return where;
    }
    where.hostDir += "/" + entry;
    where.dirs.push_back(DosUpperCase(dir));
  }
  // A pattern's wildcards stay for the search; they make the name no name of a file.
  where.nameValid = CutToDosName(names.back(), where.name) && ValidDosName(where.name);
  if (!where.nameValid) {
    if (where.name.empty()) where.name = names.back();
    return where;
  }
  where.device = DeviceOf(where.name);
  if (where.device != Device::kNone) return where;
  std::string entry = FindEntry(where.hostDir, where.name);
  where.hostPath = where.hostDir + "/" + (entry.empty() ? Cp437ToUtf8(where.name) : entry);
  where.kind = KindOf(where.hostPath);
  return where;
}

}  // namespace platform::internal

namespace platform {

// The German country setting's map, which names of files are compared by too. The installer has
// its own table for paths, as its rules ask (installer/path_rules.h).
uint8_t CountryCapital(uint8_t c) {
  switch (c) {
    case 0x81: return 0x9A;  // ü
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return AsciiCapital(c);
  }
}

}  // namespace platform
