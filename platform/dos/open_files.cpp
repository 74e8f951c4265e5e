// DOS's handles onto the open files and devices: opening, duplicating, closing, and the standard
// handles a program gets from its parent.

#include "platform/dos/open_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/machine.h"
#include "platform/machine/shadow_file.h"

namespace platform {

namespace internal {

namespace {

constexpr int kStandardHandles = 2;

// Handle number -> index into OpenEntries(); -1: the handle is not open.
std::vector<int>& Handles() { return TheMachine().files.handles; }

// Index of an entry that no handle refers to, growing the table when there is none. Growth can
// move the entries, so references and pointers from an earlier LookUp must not be used afterwards.
// The entry is not reserved until the caller sets its count.
int FreeEntry() {
  std::vector<OpenEntry>& entries = OpenEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].handles == 0) return static_cast<int>(i);
  }
  entries.emplace_back();
  return static_cast<int>(entries.size() - 1);
}

// Gives the lowest free handle from kFirstFileHandle up. The slot still holds -1 on return, so the
// caller must fill it before asking again, or it gets the same number twice.
int FreeHandle() {
  std::vector<int>& handles = Handles();
  for (size_t i = kFirstFileHandle; i < handles.size(); ++i) {
    if (handles[i] < 0) return static_cast<int>(i);
  }
  handles.push_back(-1);
  return static_cast<int>(handles.size() - 1);
}

bool IsOpen(int handle) {
  return handle >= 0 && static_cast<size_t>(handle) < Handles().size() && Handles()[handle] >= 0;
}

}  // namespace

// The handle must be open: it is used as an index unchecked, so callers test it first. While other
// handles share the entry, only the count drops and the file stays open.
DosError CloseHandle(int handle) {
  OpenEntry& entry = OpenEntries()[Handles()[handle]];
  if (entry.handles > 1) {
    --entry.handles;
    Handles()[handle] = -1;
    return kOk;
  }
  // An injected stop inside leaves the file open, as a kill would find it.
  const DosError result = CloseEntry(entry);
  // The handle is given up even when CloseEntry reports an error; the caller only learns of it
  // from the result.
  Handles()[handle] = -1;
  return result;
}

namespace {

void OpenStandardHandle(int handle, const LentHandle& lent) {
  OpenEntry entry;
  entry.device = lent.device;
  entry.access = lent.access;
  // A lent device needs only its kind and access; descriptor, paths and mode matter for files
  // alone.
  if (lent.device == Device::kNone) {
    entry.borrowed = true;
    entry.fd = lent.fd;
    entry.drive = lent.drive;
    // A shadow path means the lender had already prepared the file for writing, so the entry
    // starts out as written.
    entry.written = !lent.shadowPath.empty();
    entry.hostPath = lent.hostPath;
    entry.shadowPath = lent.shadowPath;
    entry.mode = static_cast<mode_t>(lent.mode);
    entry.replacedBytes = lent.replacedBytes;
    fcntl(entry.fd, F_SETFD, FD_CLOEXEC);  // lent on only when this program lends it again
  }
  const int index = FreeEntry();
  OpenEntries()[index] = entry;
  OpenEntries()[index].handles = 1;
  Handles()[handle] = index;
}

}  // namespace

std::vector<OpenEntry>& OpenEntries() { return TheMachine().files.entries; }

// On failure `entry` is null, and a negative handle gets a different error from one that is out of
// range or closed. On success the pointer holds only until the entry table grows.
DosError LookUp(File file, OpenEntry*& entry) {
  entry = nullptr;
  if (!IsOpen(file.handle)) return file.handle < 0 ? kFileNotOpen : kInvalidHandle;
  entry = &OpenEntries()[Handles()[file.handle]];
  return kOk;
}

int AddEntry(const OpenEntry& entry) {
  const int index = FreeEntry();
  OpenEntries()[index] = entry;
  // The new entry has exactly one handle, whatever count the caller's copy carried.
  OpenEntries()[index].handles = 1;
  const int handle = FreeHandle();
  Handles()[handle] = index;
  return handle;
}

void OpenStandardHandles() {
  for (int handle = 0; handle < kStandardHandles; ++handle) {
    // Closing first drops the old entry's count; overwriting the slot alone would leave that entry
    // in use with no handle to close it.
    if (IsOpen(handle))
      IgnoreResult(CloseHandle(handle), "a program starts with the handles it is given");
    OpenStandardHandle(handle, TheMachine().run.standardHandles[handle]);
  }
}

DosError LendStandardHandles() {
  for (int handle = 0; handle < kStandardHandles; ++handle) {
    LentHandle lent;
    OpenEntry* entry = nullptr;
    if (LookUp(File{handle}, entry) != kOk) {
      lent.device = Device::kNul;  // a closed standard handle: the child reads and writes nothing
    } else if (entry->device != Device::kNone) {
      lent.device = entry->device;
      lent.access = entry->access;
    } else {
      // What the child writes goes into the shadow that this program's close puts in place.
      if (entry->access != FileAccess::kRead) {
        // Must come before the fields are copied below, so that the child is lent the descriptor
        // and shadow path as they stand once the shadow exists. A failure on handle 1 returns with
        // handle 0 already filled in.
        if (DosError error = EnsureShadow(*entry); error != kOk) return error;
        // Set although this program may have written nothing, since the child's writes do not pass
        // through this entry.
        entry->written = true;
      }
      lent.device = Device::kNone;
      lent.fd = entry->fd;
      lent.access = entry->access;
      lent.drive = entry->drive;
      lent.hostPath = entry->hostPath;
      lent.shadowPath = entry->shadowPath;
      lent.mode = entry->mode;
      lent.replacedBytes = entry->replacedBytes;
    }
    TheMachine().run.standardHandles[handle] = lent;
  }
  return kOk;
}

// Goes by handle, so an entry shared by several is closed when the last of them is reached. Errors
// are dropped and the remaining handles are still closed.
void CloseAllFiles() {
  for (size_t handle = 0; handle < Handles().size(); ++handle) {
    if (Handles()[handle] >= 0)
      IgnoreResult(CloseHandle(static_cast<int>(handle)), "the program has ended");
  }
  ReleaseAllTempFiles();
}

// Goes by entry instead of by handle, so a file with duplicates is abandoned once. Both tables
// keep their size, with every entry reset and every handle marked closed.
void AbandonAllFiles() {
  for (OpenEntry& entry : OpenEntries()) {
    if (entry.handles > 0) AbandonEntry(entry);
    entry = OpenEntry();
  }
  for (int& index : Handles()) index = -1;
  AbandonTempFiles();
}

}  // namespace internal

// The copy shares the entry and thus the file position: if handle 5 refers to entry 2, the copy
// may be handle 6, also on entry 2, whose count goes from 1 to 2. On failure `copy` holds -1.
DosError DuplicateHandle(File file, File& copy) {
  copy.handle = -1;
  internal::OpenEntry* entry = nullptr;
  if (DosError error = internal::LookUp(file, entry); error != kOk) return error;
  ++entry->handles;
  const int index = internal::Handles()[file.handle];
  copy.handle = internal::FreeHandle();
  internal::Handles()[copy.handle] = index;
  return kOk;
}

DosError ForceDuplicateHandle(File file, File target) {
  internal::OpenEntry* entry = nullptr;
  if (DosError error = internal::LookUp(file, entry); error != kOk) return error;
  std::vector<int>& handles = internal::Handles();
  // The target may be closed but must lie within the table, which is not grown here.
  if (target.handle < 0 || static_cast<size_t>(target.handle) >= handles.size())
    return kInvalidHandle;
  // Without this a file's only handle would go through a needless close and reopen of its own
  // slot.
  if (target.handle == file.handle) return kOk;
  const int index = handles[file.handle];
  ++entry->handles;  // before the target's close, which may be of the same entry
  DosError closed = kOk;
  if (handles[target.handle] >= 0) closed = internal::CloseHandle(target.handle);
  // Follows the close, because CloseHandle sets this slot to -1.
  handles[target.handle] = index;
  IgnoreResult(closed, "DOS closes what the target referred to without a word");
  return kOk;
}

bool IsConsole(File file) {
  internal::OpenEntry* entry = nullptr;
  // A handle that is not open answers false; the order of the tests keeps the null entry from
  // being read.
  return internal::LookUp(file, entry) == kOk && entry->device == internal::Device::kConsole;
}

}  // namespace platform
