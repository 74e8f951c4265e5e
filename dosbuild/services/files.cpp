// Files and directories through DOS (int 21h): handles are DOS's own, results DOS's error codes.
#include "dosbuild/services/bios.h"
#include "platform/dos/path_texts.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr uint16_t kChunk = 0xFE00;  // bytes per DOS read or write
constexpr uint16_t kDirectoryAttribute = 0x10;

DosError ErrorOf(const dos::Regs& r) { return r.carry ? static_cast<DosError>(r.ax) : kOk; }

DosError PathCall(uint16_t ax, const Text& path, dos::Regs& r) {
  r.ax = ax;
  r.dx = dos::Offset(path.c_str());
  dos::Call<0x21>(r);
  return ErrorOf(r);
}

DosError PathCall(uint16_t ax, const Text& path) {
  dos::Regs r;
  return PathCall(ax, path, r);
}

DosError Seek(File file, uint8_t how, uint32_t offset, uint32_t& position) {
  dos::Regs r;
  r.ax = static_cast<uint16_t>(0x4200 | how);
  r.bx = static_cast<uint16_t>(file.handle);
  r.cx = static_cast<uint16_t>(offset >> 16);
  r.dx = static_cast<uint16_t>(offset & 0xFFFF);
  dos::Call<0x21>(r);
  position = (uint32_t{r.dx} << 16) | r.ax;
  return ErrorOf(r);
}

uint8_t CurrentDrive() {  // 1 = A:
  dos::Regs r;
  r.ax = 0x1900;
  dos::Call<0x21>(r);
  return static_cast<uint8_t>((r.ax & 0xFF) + 1);
}

// A read (function 3Fh) or write (40h) of `count` bytes in pieces DOS takes; a short piece ends
// it (the end of the file, a full drive). Faults other than a refused handle are `fault`.
DosError BlockCall(uint16_t ax, File file, const uint8_t* bytes, uint32_t count, uint32_t& done,
                   DosError fault) {
  done = 0;
  if (file.handle < 0) return kFileNotOpen;
  while (done < count) {  // a write of 0 bytes would cut the file
    const uint32_t left = count - done;
    dos::Regs r;
    r.ax = ax;
    r.bx = static_cast<uint16_t>(file.handle);
    r.cx = static_cast<uint16_t>(left < kChunk ? left : kChunk);
    r.dx = dos::Offset(bytes + done);
    dos::Call<0x21>(r);
    if (r.carry)
      return r.ax == kAccessDenied || r.ax == kInvalidHandle ? static_cast<DosError>(r.ax) : fault;
    done += r.ax;
    if (r.ax < r.cx) break;
  }
  return kOk;
}

}  // namespace

DosError OpenFile(const Text& path, FileAccess access, File& file) {
  dos::Regs r;
  if (PathCall(0x4300, path, r) == kOk && (r.cx & kDirectoryAttribute)) return kFileNotFound;
  r = dos::Regs();
  const DosError error =
      PathCall(static_cast<uint16_t>(0x3D00 | static_cast<uint8_t>(access)), path, r);
  if (error == kOk) file.handle = r.ax;
  return error;
}

DosError CreateFile(const Text& path, File& file) {
  dos::Regs r;
  r.cx = 0;
  const DosError error = PathCall(0x3C00, path, r);
  if (error == kOk) file.handle = r.ax;
  return error;
}

DosError CreateTempFile(const Text& directory, File& file, Text& path) {
  file.handle = -1;
  path.clear();
  char buffer[80 + 13];  // DOS appends the name's 13 bytes (eight digits and the NUL, with room)
  const char last = directory.empty() ? '\0' : directory.back();
  const bool ended = last == '\\' || last == '/' || last == ':';
  if (directory.size() + (ended ? 0 : 1) + 13 > sizeof buffer) return kPathNotFound;
  size_t length = 0;
  for (char c : directory) buffer[length++] = c;
  if (!ended) buffer[length++] = '\\';
  buffer[length] = '\0';
  dos::Regs r;
  r.ax = 0x5A00;
  r.cx = 0;  // a plain file
  r.dx = dos::Offset(buffer);
  dos::Call<0x21>(r);
  if (r.carry) return static_cast<DosError>(r.ax);
  file.handle = r.ax;
  path = buffer;
  return kOk;
}

DosError ReadBlock(File file, void* buffer, uint32_t count, uint32_t& bytesRead) {
  const DosError result = BlockCall(0x3F00, file, static_cast<const uint8_t*>(buffer), count,
                                    bytesRead, kDiskReadError);
  if (IsConsole(file)) FollowBiosCursor();  // DOS echoed the line
  return result;
}

DosError WriteBlock(File file, const void* buffer, uint32_t count, uint32_t& bytesWritten) {
  const DosError result = BlockCall(0x4000, file, static_cast<const uint8_t*>(buffer), count,
                                    bytesWritten, kDiskWriteError);
  if (IsConsole(file)) FollowBiosCursor();
  return result;
}

DosError SeekFile(File file, uint32_t offset) {
  if (file.handle < 0) return kFileNotOpen;
  uint32_t position = 0;
  return Seek(file, 0, offset, position);
}

DosError GetFileSize(File file, uint32_t& size) {
  if (file.handle < 0) return kFileNotOpen;
  uint32_t here = 0, ignored = 0;
  if (DosError error = Seek(file, 1, 0, here); error != kOk) return error;
  if (DosError error = Seek(file, 2, 0, size); error != kOk) return error;
  return Seek(file, 0, here, ignored);
}

DosError GetFileStamp(File file, uint32_t& stamp) {
  if (file.handle < 0) return kFileNotOpen;
  dos::Regs r;
  r.ax = 0x5700;
  r.bx = static_cast<uint16_t>(file.handle);
  dos::Call<0x21>(r);
  if (r.carry) return ErrorOf(r);
  stamp = (uint32_t{r.dx} << 16) | r.cx;
  return kOk;
}

DosError SetFileStamp(File file, uint32_t stamp) {
  if (file.handle < 0) return kFileNotOpen;
  dos::Regs r;
  r.ax = 0x5701;
  r.bx = static_cast<uint16_t>(file.handle);
  r.cx = static_cast<uint16_t>(stamp & 0xFFFF);
  r.dx = static_cast<uint16_t>(stamp >> 16);
  dos::Call<0x21>(r);
  return ErrorOf(r);
}

DosError CloseFile(File& file) {
  if (file.handle < 0) return kFileNotOpen;
  dos::Regs r;
  r.ax = 0x3E00;
  r.bx = static_cast<uint16_t>(file.handle);
  dos::Call<0x21>(r);
  file.handle = -1;
  return ErrorOf(r);
}

DosError DeleteFile(const Text& path) { return PathCall(0x4100, path); }

DosError RenameFile(const Text& from, const Text& to) {
  dos::Regs r;
  r.di = dos::Offset(to.c_str());  // ES:DI, and ES is the program's segment
  return PathCall(0x5600, from, r);
}

DosError MakeDirectory(const Text& path) { return PathCall(0x3900, path); }

DosError ChangeDirectory(const Text& path) {
  if (path.size() >= 2 && path[1] == ':') {
    const auto letter = static_cast<uint8_t>(path[0] & ~0x20);
    if (letter < 'A' || letter > 'Z') return kInvalidDrive;
    dos::Regs r;
    r.ax = 0x0E00;
    r.dx = static_cast<uint16_t>(letter - 'A');
    dos::Call<0x21>(r);
    if (CurrentDrive() != letter - 'A' + 1) return kInvalidDrive;
    if (path.size() == 2) return kOk;
  }
  return PathCall(0x3B00, path);
}

DosError GetCurrentDirectory(uint8_t drive, Text& directory) {
  char buffer[68];
  dos::Regs r;
  r.ax = 0x4700;
  r.dx = drive;
  r.si = dos::Offset(buffer);
  dos::Call<0x21>(r);
  if (r.carry) return ErrorOf(r);
  const uint8_t letter = drive == 0 ? CurrentDrive() : drive;
  directory = Text(1, static_cast<char>('A' + letter - 1)) + ":\\" + buffer;
  return kOk;
}

int32_t DiskFree(uint8_t drive) {
  dos::Regs r;
  r.ax = 0x3600;
  r.dx = drive;
  dos::Call<0x21>(r);
  if (r.ax == 0xFFFF) return -1;
  const uint64_t bytes = uint64_t{r.ax} * r.bx * r.cx;
  return bytes > 2147483647u ? 2147483647 : static_cast<int32_t>(bytes);
}

bool IsPcFile(const Text& path) {
  dos::Regs r;
  return PathCall(0x4300, path, r) == kOk && (r.cx & kDirectoryAttribute) == 0;
}

}  // namespace platform
