// The devices behind DOS's device names: NUL (and the printer and serial devices, with nothing
// attached) and CON, which reads the keyboard a line at a time and writes to the screen as DOS's
// console driver does.

#include <algorithm>
#include <cstring>

#include "platform/bios/console_rules.h"
#include "platform/core/machine.h"
#include "platform/dos/open_files.h"
#include "platform/dos_system.h"

namespace platform::internal {

DosError ReadDevice(Device device, void* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  if (device != Device::kConsole || count == 0) return kOk;
  // A line at a time, as DOS's console gives it: through the buffered line input, ended by CR
  // LF; Ctrl-C (when it reaches here) gives nothing.
  std::string& unread = TheMachine().run.lineInput.unread;
  if (unread.empty()) {
    bool cancelled = false;
    const Text line = ReadBufferedLine(ReadKey, &cancelled);
    if (!cancelled) unread = line + "\r\n";
  }
  bytesRead = static_cast<uint32_t>(std::min<size_t>(count, unread.size()));
  std::memcpy(buffer, unread.data(), bytesRead);
  unread.erase(0, bytesRead);
  return kOk;
}

void WriteDevice(Device device, const void* buffer, uint32_t count) {
  if (device != Device::kConsole) return;
  const char* bytes = static_cast<const char*>(buffer);
  if (TheMachine().dos.console.ansi) {
    WriteThroughAnsi(bytes, count);
  } else {
    ShowOnConsole(Text(bytes, count));
  }
}

void ShowOnConsole(const Text& shown) {
  Text text;
  for (const char c : shown) {
    if (c != '\t') {
      text += c;
      continue;
    }
    WriteText(text);
    text.clear();
    text.assign(BlanksToTabStop(WhereX()), ' ');
  }
  WriteText(text);
}

}  // namespace platform::internal
