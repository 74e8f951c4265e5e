// Keyboard through BIOS service 16h and its type-ahead buffer; the mouse through the driver's
// services at int 33h, when a driver is there.
#include "dosbuild/runtime/runtime.h"
#include "dosbuild/services/bios.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr uint16_t kBufferHead = 0x1A, kBufferTail = 0x1C;

int pendingScan = -1;  // the scan code of an extended key whose 0 was read

enum class Driver : uint8_t { kUnknown, kMissing, kPresent };
Driver driver = Driver::kUnknown;
int16_t lastX = 0, lastY = 0;  // the position last set, for a PC without a driver

// An empty vector or one pointing at a bare IRET means nobody answers int 33h.
bool MouseDriverPresent() {
  if (driver == Driver::kUnknown) {
    const uint16_t offset = dos::PeekWord(0, 0x33 * 4);
    const uint16_t segment = dos::PeekWord(0, 0x33 * 4 + 2);
    const bool empty = (offset == 0 && segment == 0) || dos::PeekByte(segment, offset) == 0xCF;
    driver = empty ? Driver::kMissing : Driver::kPresent;
  }
  return driver == Driver::kPresent;
}

// A Ctrl-Break that DOS saw in one of its calls counts at the program's next look for a key.
void CheckBreakSeen() {
  if (dos::runtime::TakeBreak() && CtrlBreakCheck()) dos::runtime::EndByBreak();
}

}  // namespace

// A Ctrl-C next in the buffer ends the program while the check is on, also in a wait that
// only looks for a key (the emulated PC ends it as the key arrives).
bool KeyPressed() {
  CheckBreakSeen();
  if (pendingScan >= 0) return true;
  dos::Regs r;
  r.ax = 0x0100;
  dos::Call<0x16>(r);
  if (!r.zero && CtrlBreakCheck() && ((r.ax & 0xFF) == kKeyCtrlC || r.ax == 0)) {
    ReadKey();  // takes it and ends the program
  }
  return !r.zero;
}

bool TakeExtendedKey(uint8_t scan) {
  if (pendingScan >= 0) return false;
  dos::Regs r;
  r.ax = 0x0100;
  dos::Call<0x16>(r);
  if (r.zero || (r.ax & 0xFF) != 0 || (r.ax >> 8) != scan) return false;
  r.ax = 0x0000;
  dos::Call<0x16>(r);
  return true;
}

bool KeysToCome() { return true; }

uint8_t ReadKey() {
  if (pendingScan >= 0) {
    const auto scan = static_cast<uint8_t>(pendingScan);
    pendingScan = -1;
    return scan;
  }
  CheckBreakSeen();
  dos::Regs r;
  r.ax = 0x0000;
  dos::Call<0x16>(r);
  const auto character = static_cast<uint8_t>(r.ax & 0xFF);
  const auto scan = static_cast<uint8_t>(r.ax >> 8);
  if (CtrlBreakCheck() && (character == kKeyCtrlC || r.ax == 0)) dos::runtime::EndByBreak();
  if (character == 0) pendingScan = scan;
  return character;
}

// DOS calls its idle interrupt while it waits for a command line; so does this.
uint8_t ReadPromptKey() {
  asm volatile("int $0x28" ::: "memory");
  return ReadKey();
}

// Looks into the type-ahead buffer itself, so that nothing is taken but a Ctrl-Break.
bool TakeCtrlBreak() {
  const uint16_t head = dos::PeekWord(dos::kBiosDataSegment, kBufferHead);
  if (head == dos::PeekWord(dos::kBiosDataSegment, kBufferTail)) return false;
  const uint16_t key = dos::PeekWord(dos::kBiosDataSegment, head);
  if (key != 0 && (key & 0xFF) != kKeyCtrlC) return false;
  dos::Regs r;
  r.ax = 0x0000;
  dos::Call<0x16>(r);
  return true;
}

void CheckCtrlBreak() {
  CheckBreakSeen();
  if (CtrlBreakCheck() && TakeCtrlBreak()) dos::runtime::EndByBreak();
}

void FlushTypeAhead() {
  dos::InterruptsOff();
  dos::PokeWord(dos::kBiosDataSegment, kBufferHead,
                dos::PeekWord(dos::kBiosDataSegment, kBufferTail));
  dos::InterruptsOn();
}

int16_t MouseReset() {
  if (!MouseDriverPresent()) return 0;
  dos::Regs r;
  dos::Call<0x33>(r);
  return static_cast<int16_t>(r.ax);
}

void MouseHide() {
  if (!MouseDriverPresent()) return;
  dos::Regs r;
  r.ax = 2;
  dos::Call<0x33>(r);
}

void MouseGetPosition(int16_t& x, int16_t& y, uint16_t& buttons) {
  if (!MouseDriverPresent()) {
    x = lastX;
    y = lastY;
    buttons = 0;
    return;
  }
  dos::Regs r;
  r.ax = 3;
  dos::Call<0x33>(r);
  x = static_cast<int16_t>(r.cx);
  y = static_cast<int16_t>(r.dx);
  buttons = r.bx;
}

void MouseSetPosition(int16_t x, int16_t y) {
  lastX = x;
  lastY = y;
  if (!MouseDriverPresent()) return;
  dos::Regs r;
  r.ax = 4;
  r.cx = static_cast<uint16_t>(x);
  r.dx = static_cast<uint16_t>(y);
  dos::Call<0x33>(r);
}

uint16_t MousePressCount(uint16_t button) {
  if (!MouseDriverPresent()) return 0;
  dos::Regs r;
  r.ax = 5;
  r.bx = button;
  dos::Call<0x33>(r);
  return r.bx;
}

// DOS shows no pointer: its menus keep their relative movement.
void OfferPointerTargets(const PointerTargets&) {}

}  // namespace platform
