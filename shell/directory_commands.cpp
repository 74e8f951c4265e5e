// CD, drive changes, MD, RD and DIR.
#include <cstdio>

#include "shell/commands.h"
#include "shell/console_io.h"
#include "shell/messages.h"

namespace shell {

namespace {

using platform::kOk;

// What DIR lists for its parameter: a directory's entries, "NAME" as "NAME.*".
Text DirPattern(const Text& target) {
  if (target.empty()) return "*.*";
  const char last = target.back();
  if (last == '\\' || last == '/' || last == ':') return target + "*.*";
  if (IsDirectory(target)) return target + "\\*.*";
  const platform::PathParts parts = platform::SplitPath(target);
  if (parts.ext.empty()) return target + ".*";
  return target;
}

Text Padded(const Text& text, size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

Text RightAligned(const Text& text, size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}

Text EntryLine(const platform::FoundEntry& entry) {
  Text base = entry.name;
  Text ext;
  const size_t dot = entry.name[0] == '.' ? Text::npos : entry.name.rfind('.');
  if (dot != Text::npos) {
    base = entry.name.substr(0, dot);
    ext = entry.name.substr(dot + 1);
  }
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(entry.stamp, date, time);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, " %02u.%02u.%02u %6s", date.day % 100u, date.month % 100u, date.year % 100u,
                (std::to_string(time.hour % 100u) + ":" + (time.minute < 10 ? "0" : "") +
                 std::to_string(time.minute % 100u)).c_str());
  const bool directory = (entry.attributes & platform::kAttrDirectory) != 0;
  const Text size = directory ? Text(" <DIR>        ") : RightAligned(GroupedNumber(entry.size), 14);
  return Padded(base, 8) + " " + Padded(ext, 3) + size + stamp;
}

Text WideName(const platform::FoundEntry& entry) {
  const bool directory = (entry.attributes & platform::kAttrDirectory) != 0;
  return Padded(directory ? "[" + entry.name + "]" : entry.name, 16);
}

}  // namespace

void ChangeDrive(const Text& drive) {
  if (platform::ChangeDirectory(drive.substr(0, 2)) != kOk) Say(messages::kBadDrive);
}

void ChangeDir(const Text& args) {
  const Text target = Trim(args);
  const bool driveOnly = target.size() == 2 && target[1] == ':';
  if (target.empty() || driveOnly) {
    const Text absolute = AbsolutePath(target);
    Text current;
    if (absolute.empty() || platform::GetCurrentDirectory(static_cast<uint8_t>(absolute[0] - 'A' + 1), current) != kOk) {
      Say(messages::kBadDrive);
    } else {
      Say(current);
    }
    return;
  }
  // CD D:\X sets the current directory of D: without making D: the current drive.
  Text before;
  platform::IgnoreResult(platform::GetCurrentDirectory(0, before), "empty: nothing to go back to");
  const int result = platform::ChangeDirectory(target);
  if (result == platform::kInvalidDrive) {
    Say(messages::kBadDrive);
  } else if (result != kOk) {
    Say(messages::kBadDirectory);
  }
  if (!before.empty()) {
    platform::IgnoreResult(platform::ChangeDirectory(before.substr(0, 2)), "the drive was current");
  }
}

void MakeDir(const Text& args) {
  const Text target = Trim(args);
  if (target.empty()) {
    Say(messages::kParameterMissing);
  } else if (platform::MakeDirectory(target) != kOk) {
    Say(messages::kCannotMakeDirectory);
  }
}

void RemoveDir(const Text& args) {
  const Text target = Trim(args);
  if (target.empty()) {
    Say(messages::kParameterMissing);
  } else if (platform::RemoveDirectory(target) != kOk) {
    Say(messages::kCannotRemoveDirectory);
  }
}

void Dir(const Text& args) {
  bool wide = false;
  bool pauses = false;
  Text target;
  for (const Text& word : SplitWordsAndSwitches(args)) {
    if (word[0] == '/') {
      if (SameWord(word, "/W")) {
        wide = true;
      } else if (SameWord(word, "/P")) {
        pauses = true;
      } else {
        Say(messages::kBadSwitch + word);
        return;
      }
    } else if (target.empty()) {
      target = word;
    } else {
      Say(messages::kTooManyParameters + Text(" - ") + word);
      return;
    }
  }
  const Text pattern = DirPattern(target);
  const Text directory = AbsolutePath(platform::SplitPath(pattern).dir);
  if (directory.empty()) {
    Say(messages::kBadDrive);
    return;
  }
  Listing listing(pauses);
  listing.Line(messages::kVolumeInDrive + directory.substr(0, 2) + messages::kNoVolumeLabel);
  listing.Line(messages::kDirectoryOf + directory);
  listing.Line("");
  platform::FileSearch search;
  if (platform::FindFirst(pattern, platform::kAttrDirectory, search) != kOk) {
    listing.Line(messages::kFileNotFound);
    return;
  }
  unsigned count = 0;
  uint64_t bytes = 0;
  Text row;
  do {
    ++count;
    bytes += search.found.size;
    if (!wide) {
      listing.Line(EntryLine(search.found));
      continue;
    }
    row += WideName(search.found);
    if (count % 5 == 0) {
      listing.Line(Trim(row));  // a full row would wrap onto the next
      row.clear();
    }
  } while (platform::FindNext(search) == kOk);
  if (!row.empty()) listing.Line(Trim(row));
  listing.Line(RightAligned(std::to_string(count), 9) + messages::kFilesCount +
               RightAligned(GroupedNumber(bytes), 15) + messages::kBytes);
  const int32_t free = platform::DiskFree(static_cast<uint8_t>(directory[0] - 'A' + 1));
  listing.Line(RightAligned(GroupedNumber(free < 0 ? 0 : static_cast<uint64_t>(free)), 34) + messages::kBytesFree);
}

}  // namespace shell
