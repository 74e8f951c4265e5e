// CD, drive changes, MD and RD.
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

using platform::kOk;

}  // namespace

void ChangeDrive(const Text& drive) {
  // Only the letter and colon are passed on, so the drive changes but its current directory does
  // not.
  if (platform::ChangeDirectory(drive.substr(0, 2)) != kOk) Say(messages::kBadDrive);
}

void ChangeDir(const Text& args) {
  const Text target = Trim(args);
  // "D:" alone asks where D: stands and changes nothing.
  const bool driveOnly = target.size() == 2 && target[1] == ':';
  if (target.empty() || driveOnly) {
    const Text absolute = AbsolutePath(target);
    Text current;
    // The empty test must come first, as the drive number is taken from the first letter: "C:\X"
    // gives 3.
    if (absolute.empty() || platform::GetCurrentDirectory(
                                static_cast<uint8_t>(absolute[0] - 'A' + 1), current) != kOk) {
      Say(messages::kBadDrive);
    } else {
      Say(current);
    }
    return;
  }
  // CD D:\X sets the current directory of D: without making D: the current drive.
  Text before;
  // Drive 0 means the current one. It must be read before the change, which may switch drives.
  platform::IgnoreResult(platform::GetCurrentDirectory(0, before), "empty: nothing to go back to");
  const int result = platform::ChangeDirectory(target);
  if (result == platform::kInvalidDrive) {
    Say(messages::kBadDrive);
  } else if (result != kOk) {
    Say(messages::kBadDirectory);
  }
  if (!before.empty()) {
    // This runs after a failed change too. Passing just "C:" selects the drive without a path, so
    // a CD \X on C: itself is not undone.
    platform::IgnoreResult(platform::ChangeDirectory(before.substr(0, 2)), "the drive was current");
  }
}

void MakeDir(const Text& args) {
  const Text target = Trim(args);
  // Blanks alone count as no name, because the text is trimmed first.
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

}  // namespace shell
