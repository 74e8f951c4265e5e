// The devices behind DOS's device names: NUL (and the printer and serial devices, with nothing
// attached) and CON, which reads the keyboard a line at a time and writes to the screen as DOS's
// console driver does.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bios/console_rules.h"
#include "platform/core/machine.h"
#include "platform/dos/open_files.h"

namespace platform::internal {

namespace {

constexpr size_t kMaxLineChars = 127;  // DOS's line buffer holds 128 bytes with the Enter

// The rest of the line typed last, handed out by the next reads.
std::vector<uint8_t>& PendingInput() {
  static std::vector<uint8_t> pending;
  return pending;
}

// Shows a typed character as CON writes it (a tab up to the next stop); `width` is the columns
// it took, for Backspace to take back.
void Echo(uint8_t key, unsigned& width) {
  const unsigned before = WhereX();
  WriteDevice(Device::kConsole, &key, 1);
  width = WhereX() > before ? WhereX() - before : 1;
}

// One line from the keyboard as DOS's cooked console gives it: echoed, Backspace takes the last
// character back, Esc starts afresh ("\"), Ctrl-Z (or F6) stands for the end of the text,
// Enter ends the line, which ends with CR LF. Ctrl-C (when it reaches here) gives nothing.
std::vector<uint8_t> ReadConsoleLine() {
  std::vector<uint8_t> line;
  std::vector<unsigned> widths;  // columns each character's echo took
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 0) {
      if (ReadKey() != kScanF6) continue;
      key = kKeyCtrlZ;
    }
    if (key == kKeyEnter) {
      WriteText("\r\n");
      line.push_back('\r');
      line.push_back('\n');
      return line;
    }
    if (key == kKeyCtrlC) {
      WriteText("^C\r\n");
      return {};
    }
    if (key == kKeyEsc) {
      WriteText("\\\r\n");
      line.clear();
      widths.clear();
      continue;
    }
    if (key == kKeyBackspace) {
      if (line.empty()) continue;
      for (unsigned i = 0; i < widths.back(); ++i) WriteText("\b \b");
      line.pop_back();
      widths.pop_back();
      continue;
    }
    if (line.size() >= kMaxLineChars) {
      WriteText("\a");  // the buffer is full: DOS beeps
      continue;
    }
    unsigned width = 1;
    if (key == kKeyCtrlZ) {
      WriteText("^Z");
      width = 2;
    } else if (key < ' ' && key != kKeyTab) {
      continue;
    } else {
      Echo(key, width);
    }
    line.push_back(key);
    widths.push_back(width);
  }
}

}  // namespace

DosError ReadDevice(Device device, void* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  if (device != Device::kConsole || count == 0) return kOk;
  std::vector<uint8_t>& pending = PendingInput();
  if (pending.empty()) pending = ReadConsoleLine();
  bytesRead = static_cast<uint32_t>(std::min<size_t>(count, pending.size()));
  std::memcpy(buffer, pending.data(), bytesRead);
  pending.erase(pending.begin(), pending.begin() + bytesRead);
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
