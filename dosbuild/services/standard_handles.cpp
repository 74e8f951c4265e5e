// The standard handles and handle duplicates through DOS (functions 45h, 46h, 4400h), and the
// command tail as typed.
#include "dosbuild/services/bios.h"
#include "platform/services.h"

namespace platform {

namespace {

constexpr uint16_t kCommandTail = 0x80;
constexpr uint16_t kDevice = 0x80, kConsoleInput = 0x01, kConsoleOutput = 0x02;

}  // namespace

DosError DuplicateHandle(File file, File& copy) {
  copy.handle = -1;
  if (file.handle < 0) return kFileNotOpen;
  dos::Regs r;
  r.ax = 0x4500;
  r.bx = static_cast<uint16_t>(file.handle);
  dos::Call<0x21>(r);
  if (r.carry) return static_cast<DosError>(r.ax);
  copy.handle = r.ax;
  return kOk;
}

DosError ForceDuplicateHandle(File file, File target) {
  if (file.handle < 0) return kFileNotOpen;
  if (target.handle < 0) return kInvalidHandle;
  dos::Regs r;
  r.ax = 0x4600;
  r.bx = static_cast<uint16_t>(file.handle);
  r.cx = static_cast<uint16_t>(target.handle);
  dos::Call<0x21>(r);
  return r.carry ? static_cast<DosError>(r.ax) : kOk;
}

bool IsConsole(File file) {
  if (file.handle < 0) return false;
  dos::Regs r;
  r.ax = 0x4400;
  r.bx = static_cast<uint16_t>(file.handle);
  dos::Call<0x21>(r);
  return !r.carry && (r.dx & kDevice) && (r.dx & (kConsoleInput | kConsoleOutput));
}

Text ProgramCommandLine() {
  const uint8_t length = dos::PeekByte(dos::PspSegment(), kCommandTail);
  Text line;
  for (uint16_t i = 0; i < length; ++i) {
    const auto c = static_cast<char>(
        dos::PeekByte(dos::PspSegment(), static_cast<uint16_t>(kCommandTail + 1 + i)));
    if (c == '\r') break;
    if (!line.empty() || c != ' ')
      line += c;  // the blank after the program's name is no part of it
  }
  return line;
}

}  // namespace platform
