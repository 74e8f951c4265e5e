// Directory search with DOS wildcards, and removing directories.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/core/cp437.h"
#include "platform/core/machine.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/search_order.h"
#include "platform/machine/folder_stamp.h"

namespace platform {

namespace {

// Name and extension of a directory entry; "." and ".." have no extension.
void SplitName(const Text& name, Text& base, Text& ext) {
  size_t dot = name == "." || name == ".." ? Text::npos : name.rfind('.');
  base = name.substr(0, dot);
  ext = dot == Text::npos ? Text() : name.substr(dot + 1);
}

// One part (name or extension) against its pattern, both upper case.
bool MatchPart(const Text& pattern, const Text& part) {
  size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < part.size()) ++at;  // or nothing, at the end
      continue;
    }
    if (at >= part.size() || part[at] != p) return false;
    ++at;
  }
  return at == part.size();
}

bool Matches(const Text& pattern, const Text& name) {
  // The pattern is parsed as DOS parses a file name: the extension starts at its first dot.
  size_t dot = pattern.find('.');
  Text patternBase = pattern.substr(0, dot);
  Text patternExt = dot == Text::npos ? Text() : pattern.substr(dot + 1);
  Text base;
  Text ext;
  SplitName(name, base, ext);
  return MatchPart(patternBase, base) && MatchPart(patternExt, ext);
}

// Whether DOS could have made an entry of this name: a host name that is longer than 8.3, or a
// device's, is no entry of the drive (no DOS path could reach it).
bool IsDosName(const Text& hostName) {
  Text cut;
  return internal::CutToDosName(hostName, cut) && cut == hostName &&
         internal::ValidDosName(hostName) &&
         internal::DeviceOf(hostName) == internal::Device::kNone;
}

bool IsCurrentDirectory(const internal::Location& where) {
  return internal::TheMachine().run.currentDirs[where.drive] == where.DosDir();
}

bool HasEntries(const std::string& hostDir) {
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

DosError FindFirst(const Text& pattern, uint8_t attributes, FileSearch& search) {
  search = FileSearch();
  internal::Location where = internal::Locate(pattern);
  if (where.error != kOk) return kPathNotFound;
  if (where.name.empty()) return kFileNotFound;
  const Text wanted = internal::DosUpperCase(where.name);
  if (where.device != internal::Device::kNone) {
    // A device is found in every directory, under its name alone, stamped now.
    const Text name = wanted.substr(0, wanted.find('.'));
    return StartSearch(
        {FoundEntry{name, 0, internal::StampOfWallClockMs(internal::ClockNowMs()), kAttrDevice}},
        search);
  }
  const bool directories = (attributes & kAttrDirectory) != 0;

  std::vector<FoundEntry> found;
  struct stat info;
  if (directories && !where.dirs.empty() && lstat(where.hostDir.c_str(), &info) == 0) {
    const uint32_t stamp =
        internal::StampOfWallClockMs(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000);
    for (const char* dots : {".", ".."}) {
      if (Matches(wanted, dots)) found.push_back(FoundEntry{dots, 0, stamp, kAttrDirectory});
    }
  }
  DIR* dir = opendir(where.hostDir.c_str());
  if (!dir) return kPathNotFound;
  while (dirent* entry = readdir(dir)) {
    const std::string hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    Text dosName;
    if (!Utf8ToCp437(hostName, dosName) || !IsDosName(dosName)) continue;
    dosName = internal::DosUpperCase(dosName);
    if (!Matches(wanted, dosName)) continue;
    if (lstat((where.hostDir + "/" + hostName).c_str(), &info) != 0) continue;
    FoundEntry item;
    item.name = dosName;
    item.stamp = internal::StampOfWallClockMs(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000);
    if (S_ISDIR(info.st_mode)) {
      if (!directories) continue;
      item.attributes = kAttrDirectory;
    } else if (S_ISREG(info.st_mode)) {
      item.size = static_cast<uint32_t>(
          std::min<uint64_t>(static_cast<uint64_t>(info.st_size), UINT32_MAX));
      item.attributes = (info.st_mode & S_IWUSR) == 0 ? kAttrReadOnly : kAttrArchive;
    } else {
      continue;  // symbolic links and devices are not entries of the drive
    }
    found.push_back(item);
  }
  closedir(dir);
  std::stable_sort(found.begin(), found.end(), FoundBefore);
  return StartSearch(found, search);
}

DosError RemoveDirectory(const Text& path) {
  internal::Location where = internal::Locate(path);
  if (where.error != kOk || !where.nameValid) return kPathNotFound;
  if (where.name.empty() && where.dirs.empty()) return kAccessDenied;  // a root
  if (where.kind != internal::EntryKind::kDirectory) return kPathNotFound;
  if (IsCurrentDirectory(where) || HasEntries(where.hostPath)) return kAccessDenied;
  internal::KeepFolderStamp keep(where.hostPath);
  return rmdir(where.hostPath.c_str()) == 0 ? kOk : kAccessDenied;
}

}  // namespace platform
