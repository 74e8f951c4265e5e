// TWRUN.EXE, the DOS half of dosrun: runs one program under DOSBox with keys and mouse from a
// script and writes what the host half reads back, all in the control directory Y:\ :
//   KEYS.BIN    the key script, items of 6 bytes (kind, code, two 16-bit values)
//   CLOCK.BIN   where the PC clock starts (dosrun --clock): ms since 1970, 8 bytes; without
//               it the clock starts where DOSBox's stands (see virtual_clock.h)
//   SCREEN.BIN  the columns and the rows (25), then the cells (character, attribute)
//   RESULT.TXT  the exit status in decimal; DONE, written last, tells the host the run is over.
// A key poll (int 16h) with an empty type-ahead buffer takes the next item of the script, as the
// headless front of the emulated PC does; with the script used up the run ends with 124.
// <Until> waits on the true time: DOSBox's clock as the runner found it (the host's local time),
// moved on by the virtual time the run has passed.
#include <cstdint>

#include "dosbuild/dosrun/runner/script_item.h"
#include "dosbuild/dosrun/runner/virtual_clock.h"
#include "dosbuild/services/bios.h"
#include "platform/core/civil_calendar.h"
#include "platform/services.h"

extern "C" {
void HookInt16();
void HookInt33();
void HookInt21();
void HookInt15();
extern uint32_t OldInt16, OldInt21, OldInt15;
extern uint8_t ChildBroken;
extern uint16_t HookRegs[4];
}

namespace dosrun {
namespace {

constexpr uint16_t kBufferHead = 0x1A, kBufferTail = 0x1C, kBufferStart = 0x80, kBufferEnd = 0x82;
constexpr int kUnseenEventPolls = 100;  // as the emulated PC: a move nobody asks about expires
constexpr uint16_t kMaxItems = 4096;
constexpr int kExitScriptUsedUp = 124, kExitMissing = 127, kExitCtrlBreak = 130,
              kExitCannotRun = 126;

ScriptItem script[kMaxItems];
uint16_t itemCount = 0, nextItem = 0;

struct Mouse {
  int16_t x = 320, y = 100;
  uint16_t buttons = 0;
  uint16_t presses = 0;
  bool eventPending = false;
  int unseenPolls = 0;
} mouse;

bool BufferEmpty() {
  return dos::PeekWord(dos::kBiosDataSegment, kBufferHead) ==
         dos::PeekWord(dos::kBiosDataSegment, kBufferTail);
}

void PushKey(uint8_t character, uint8_t scan) {
  const uint16_t tail = dos::PeekWord(dos::kBiosDataSegment, kBufferTail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next == dos::PeekWord(dos::kBiosDataSegment, kBufferEnd)) {
    next = dos::PeekWord(dos::kBiosDataSegment, kBufferStart);
  }
  if (next == dos::PeekWord(dos::kBiosDataSegment, kBufferHead)) return;  // full
  dos::PokeWord(dos::kBiosDataSegment, tail, static_cast<uint16_t>(character | (scan << 8)));
  dos::PokeWord(dos::kBiosDataSegment, kBufferTail, next);
}

int16_t Clamp(int value, int high) {
  return static_cast<int16_t>(value < 0 ? 0 : value > high ? high : value);
}

void WriteFile(const char* path, const void* bytes, uint32_t count) {
  platform::File file;
  if (platform::CreateFile(path, file) != platform::kOk) return;
  uint32_t written = 0;
  (void)platform::WriteBlock(file, bytes, count, written);
  (void)platform::CloseFile(file);
}

void WriteResult(int status) {
  char text[8];
  int length = 0;
  char digits[8];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + status % 10);
    status /= 10;
  } while (status > 0);
  while (count > 0) text[length++] = digits[--count];
  text[length++] = '\r';
  text[length++] = '\n';
  WriteFile("Y:\\RESULT.TXT", text, static_cast<uint32_t>(length));
}

void WriteScreen() {
  static uint8_t cells[2 + 80 * 25 * 2];
  const uint8_t columns = dos::PeekByte(dos::kBiosDataSegment, 0x4A) <= 40 ? 40 : 80;
  const uint16_t segment = (dos::PeekByte(dos::kBiosDataSegment, 0x49) == 7) ? 0xB000 : 0xB800;
  cells[0] = columns;
  cells[1] = 25;
  const uint16_t bytes = static_cast<uint16_t>(columns * 25 * 2);
  for (uint16_t i = 0; i < bytes; ++i) cells[2 + i] = dos::PeekByte(segment, i);
  WriteFile("Y:\\SCREEN.BIN", cells, uint32_t{bytes} + 2);
}

void Finish(int status) {
  WriteScreen();
  WriteResult(status);
  WriteFile("Y:\\DONE", "", 0);
}

// The script is used up while the program waits: the host ends DOSBox on seeing DONE.
[[noreturn]] void EndWhileWaiting() {
  Finish(kExitScriptUsedUp);
  for (;;) asm volatile("sti\n\thlt");
}

// One poll for a key with nothing in the buffer: the next item becomes available.
void FeedOne() {
  if (nextItem == itemCount) {
    if (mouse.eventPending && ++mouse.unseenPolls <= kUnseenEventPolls) return;
    EndWhileWaiting();
  }
  const ScriptItem& item = script[nextItem++];
  switch (item.kind) {
    case kItemKey: PushKey(item.code, static_cast<uint8_t>(item.a)); break;
    case kItemExtendedKey: PushKey(0, item.code); break;
    case kItemClick:
      ++mouse.presses;
      mouse.eventPending = true;
      mouse.unseenPolls = 0;
      break;
    case kItemMouseMove:
      mouse.x = Clamp(mouse.x + static_cast<int16_t>(item.a), 639);
      mouse.y = Clamp(mouse.y + static_cast<int16_t>(item.b), 199);
      mouse.eventPending = true;
      mouse.unseenPolls = 0;
      break;
    case kItemWait:  // nothing becomes available at this poll
      PassMs((uint32_t{item.b} << 16) | item.a);
      break;
    case kItemUntil:
      PassMs(static_cast<uint32_t>(
          platform::internal::MsUntilTimeOfDay(TrueTimeMs(), (uint32_t{item.b} << 16) | item.a)));
      break;
    default: break;
  }
}

}  // namespace
}  // namespace dosrun

using namespace dosrun;

// Each poll lets 1 ms pass, a blocking read one for every look at the buffer.
extern "C" void KeyPoll() {
  const uint8_t service = static_cast<uint8_t>(HookRegs[0] >> 8);
  const bool blocking = service == 0x00 || service == 0x10;
  PassMs(1);
  if (!BufferEmpty()) return;
  FeedOne();
  while (blocking && BufferEmpty()) {
    PassMs(1);
    FeedOne();
  }
}

extern "C" void MouseService() {
  uint16_t* r = HookRegs;  // ax, bx, cx, dx
  switch (r[0]) {
    case 0:  // reset
      mouse.x = 320;
      mouse.y = 100;
      mouse.presses = 0;
      r[0] = 0xFFFF;
      r[1] = 2;
      break;
    case 3:
      PassMs(1);
      mouse.eventPending = false;
      r[1] = 0;  // a click is a press and a release between two polls
      r[2] = static_cast<uint16_t>(mouse.x);
      r[3] = static_cast<uint16_t>(mouse.y);
      break;
    case 4:
      mouse.x = Clamp(static_cast<int16_t>(r[2]), 639);
      mouse.y = Clamp(static_cast<int16_t>(r[3]), 199);
      break;
    case 5: {
      PassMs(1);
      mouse.eventPending = false;
      const uint16_t button = r[1];
      r[0] = 0;
      r[1] = button == 0 ? mouse.presses : 0;
      if (button == 0) mouse.presses = 0;
      r[2] = static_cast<uint16_t>(mouse.x);
      r[3] = static_cast<uint16_t>(mouse.y);
      break;
    }
    default: break;
  }
}

namespace {

uint32_t ReadFile(const char* path, void* bytes, uint32_t count) {
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk) return 0;
  uint32_t got = 0;
  (void)platform::ReadBlock(file, bytes, count, got);
  (void)platform::CloseFile(file);
  return got;
}

void LoadScript() {
  const uint32_t bytes = ReadFile("Y:\\KEYS.BIN", script, sizeof(script));
  itemCount = static_cast<uint16_t>(bytes / sizeof(ScriptItem));
}

// Read before the clock is hooked: DOSBox's own clock, the host's, is the true time.
void LoadClock() {
  const int64_t trueMs =
      platform::internal::WallClockMs(platform::GetSystemDate(), platform::GetSystemTime());
  int64_t startMs = 0;
  if (ReadFile("Y:\\CLOCK.BIN", &startMs, sizeof startMs) != sizeof startMs) startMs = trueMs;
  StartClock(startMs, trueMs);
}

// Sets the vector and gives the old one, also to `oldInCode`, where the hook jumps through it.
uint32_t SetVector(uint8_t number, void (*handler)(), uint32_t* oldInCode = nullptr) {
  const uint16_t at = static_cast<uint16_t>(number * 4);
  const uint32_t old = (uint32_t{dos::PeekWord(0, at + 2)} << 16) | dos::PeekWord(0, at);
  dos::InterruptsOff();
  dos::PokeWord(0, at, dos::Offset(reinterpret_cast<const void*>(handler)));
  dos::PokeWord(0, at + 2, dos::PspSegment());
  dos::InterruptsOn();
  if (oldInCode) {
    dos::PokeWord(dos::PspSegment(), dos::Offset(oldInCode), static_cast<uint16_t>(old));
    dos::PokeWord(dos::PspSegment(), dos::Offset(oldInCode) + 2, static_cast<uint16_t>(old >> 16));
  }
  return old;
}

void RestoreVector(uint8_t number, uint32_t old) {
  const uint16_t at = static_cast<uint16_t>(number * 4);
  dos::InterruptsOff();
  dos::PokeWord(0, at, static_cast<uint16_t>(old & 0xFFFF));
  dos::PokeWord(0, at + 2, static_cast<uint16_t>(old >> 16));
  dos::InterruptsOn();
}

int RunnerMain() {
  const auto& params = platform::ProgramParams();
  if (params.empty()) return 2;
  platform::SetVideoMode(3);  // a clear screen, as a run on the emulated PC starts
  platform::Text commandLine;
  for (size_t i = 1; i < params.size(); ++i) commandLine += " " + params[i];
  LoadScript();
  LoadClock();
  const uint32_t oldInt16 = SetVector(0x16, HookInt16, &OldInt16);
  const uint32_t oldInt33 = SetVector(0x33, HookInt33);
  const uint32_t oldInt21 = SetVector(0x21, HookInt21, &OldInt21);
  const uint32_t oldInt15 = SetVector(0x15, HookInt15, &OldInt15);
  const int error = platform::RunChildProgram(params[0], commandLine);
  RestoreVector(0x15, oldInt15);
  RestoreVector(0x21, oldInt21);
  RestoreVector(0x16, oldInt16);
  RestoreVector(0x33, oldInt33);
  int status = 0;
  if (error == platform::kFileNotFound || error == platform::kPathNotFound) {
    status = kExitMissing;
  } else if (error != platform::kOk) {
    status = kExitCannotRun;
  } else {
    const uint16_t code = platform::ChildExitCode();
    const bool broken = dos::PeekByte(dos::PspSegment(), dos::Offset(&ChildBroken)) != 0;
    status = broken || (code >> 8) == 1 ? kExitCtrlBreak : (code & 0xFF);
  }
  Finish(status);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, RunnerMain); }
