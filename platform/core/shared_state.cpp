// The machine state handed between a parent program, its child and the launcher: a compact
// binary stream of the whole machine (screen, keyboard, mouse, the run and its options) and
// the front's own state.
// One Transfer per part describes the layout for both directions; LoadShared checks every
// field and changes nothing unless the whole stream is sound.
#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/core/state_stream.h"

namespace platform::internal {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'M', 'A', 'C', 'H', '0', '4'};
constexpr uint32_t kEndMark = 0x454E4421;  // "END!"

template <typename Stream>
void Transfer(Stream& s, ScreenState& screen) {
  s.U16(screen.videoMode);
  for (auto& row : screen.cells) {
    for (Cell& cell : row) {
      s.U8(cell.character);
      s.U8(cell.attr);
    }
  }
  s.U8(screen.window.left);
  s.U8(screen.window.top);
  s.U8(screen.window.right);
  s.U8(screen.window.bottom);
  s.U8(screen.attr);
  s.U8(screen.cursorColumn);
  s.U8(screen.cursorRow);
  s.U8(screen.cursorStart);
  s.U8(screen.cursorEnd);
  s.Bool(screen.ctrlBreakCheck);
  s.Bool(screen.dirty);
}

template <typename Stream>
void Transfer(Stream& s, KeyboardState& k) {
  s.Items(k.buffer, kMaxKeys, [&s](auto& key) {
    s.U8(key.first);
    s.U8(key.second);
  });
  // No pending scan code travels as 0xFFFF.
  uint16_t pending = k.pendingScan < 0 ? 0xFFFF : static_cast<uint16_t>(k.pendingScan);
  s.U16(pending);
  if constexpr (Stream::kReading) k.pendingScan = pending == 0xFFFF ? -1 : pending;
}

template <typename Stream>
void Transfer(Stream& s, MouseState& m) {
  s.Bool(m.installed);
  s.U16(m.x);
  s.U16(m.y);
  s.U16(m.buttons);
  for (uint16_t& count : m.pressCount) s.U16(count);
  s.Bool(m.eventPending);
}

template <typename Stream>
void Transfer(Stream& s, RunOptions& o) {
  s.Text(o.machineDir);
  s.Items(o.mounts, kMaxItems, [&s](auto& mount) {
    s.U8(mount.first);
    s.Text(mount.second);
  });
  s.Bool(o.headless);
  s.Text(o.keys);
  s.Text(o.clock);
  s.Text(o.screenFile);
  s.Text(o.toneFile);
  s.Bool(o.noMouse);
  s.Text(o.currentDir);
  s.U16(o.videoMode);
  s.Text(o.program);
  s.Items(o.args, kMaxItems, [&s](auto& arg) { s.Text(arg); });
}

template <typename Stream>
void Transfer(Stream& s, LentHandle& handle) {
  s.U8(handle.device);
  int64_t fd = handle.fd;
  s.I64(fd);
  if constexpr (Stream::kReading) handle.fd = fd >= -1 && fd <= 65535 ? static_cast<int>(fd) : -2;
  s.U8(handle.access);
  s.U8(handle.drive);
  s.Text(handle.hostPath);
  s.Text(handle.shadowPath);
  s.U32(handle.mode);
  int64_t replaced = static_cast<int64_t>(handle.replacedBytes);
  s.I64(replaced);
  if constexpr (Stream::kReading) handle.replacedBytes = static_cast<uint64_t>(replaced);
}

template <typename Stream>
void Transfer(Stream& s, RunState& run) {
  Transfer(s, run.options);
  s.Bool(run.scriptExhausted);
  s.Bool(run.scriptEndedAtPrompt);
  s.U8(run.endedHow);
  s.Text(run.lostChange);
  s.U16(run.lastChildExitCode);
  s.Text(run.programPath);
  s.Items(run.params, kMaxItems, [&s](auto& param) { s.Text(param); });
  s.Text(run.commandLine);
  for (LentHandle& handle : run.standardHandles) Transfer(s, handle);
  s.U8(run.currentDrive);
  for (std::string& dir : run.currentDirs) s.Text(dir);
  s.Items(run.environment, kMaxItems, [&s](auto& variable) { s.Text(variable); });
  s.U8(run.level);
}

// `Held` is const for the writer, as a list's items come to it.
template <typename Stream, typename Held>
void TransferBlock(Stream& s, Held& held) {
  auto& block = held.block;
  s.Text(block.owner);
  s.U8(block.use);
  s.U32(block.bytes);
  s.Bool(block.resident);
  s.Text(block.data);
  s.U8(held.level);
}

template <typename Stream>
void Transfer(Stream& s, DosState& dos) {
  s.Items(dos.memory, kMaxItems, [&s](auto& held) { TransferBlock(s, held); });
  ConsoleDriverState& console = dos.console;
  s.Bool(console.ansi);
  s.Text(console.held);
  s.U8(console.savedColumn);
  s.U8(console.savedRow);
  s.Bool(console.wrap);
}

template <typename Stream>
void Transfer(Stream& s, Machine& machine) {
  Transfer(s, machine.screen);
  Transfer(s, machine.keyboard);
  Transfer(s, machine.mouse);
  Transfer(s, machine.run);
  Transfer(s, machine.dos);
}

// The parts that Transfer carries replace this process's; its files and its hold on the machine
// directory stay.
void TakeHanded(Machine& machine, Machine&& handed) {
  machine.screen = handed.screen;
  machine.keyboard = std::move(handed.keyboard);
  machine.mouse = handed.mouse;
  machine.run = std::move(handed.run);
  machine.dos = std::move(handed.dos);
}

// What a read machine must satisfy beyond the stream's form.
bool Sound(const Machine& machine) {
  const ScreenState& screen = machine.screen;
  const uint8_t columns = screen.videoMode <= 1 ? 40 : 80;
  const Rect& w = screen.window;
  if (w.left < 1 || w.top < 1 || w.left > w.right || w.top > w.bottom || w.right > columns ||
      w.bottom > 25 || screen.cursorColumn < w.left || screen.cursorColumn > w.right ||
      screen.cursorRow < w.top || screen.cursorRow > w.bottom) {
    return false;
  }
  if (machine.keyboard.pendingScan > 0xFF) return false;
  const MouseState& m = machine.mouse;
  if (m.x < 0 || m.x > 639 || m.y < 0 || m.y > 199) return false;
  for (const LentHandle& handle : machine.run.standardHandles) {
    if (handle.device > Device::kConsole || handle.fd < -1 ||
        (handle.device == Device::kNone) != (handle.fd >= 0) ||
        handle.access > FileAccess::kReadWrite) {
      return false;
    }
  }
  for (const HeldBlock& held : machine.dos.memory) {
    if (held.block.use > MemoryUse::kDriver) return false;
  }
  const ConsoleDriverState& console = machine.dos.console;
  if (console.held.size() > kMaxAnsiSequence || console.savedColumn < 1 ||
      console.savedColumn > columns || console.savedRow < 1 || console.savedRow > 25)
    return false;
  return machine.run.currentDrive >= 1 && machine.run.currentDrive <= 26;
}

}  // namespace

void SaveShared(std::ostream& out) {
  out.write(kMagic, sizeof kMagic);
  Writer w(out);
  Transfer(w, TheMachine());
  TheFront().Save(w);
  w.U32(kEndMark);
  out.flush();
}

bool LoadShared(std::istream& in) {
  char magic[sizeof kMagic] = {};
  in.read(magic, sizeof magic);
  if (in.gcount() != static_cast<std::streamsize>(sizeof magic) ||
      !std::equal(std::begin(magic), std::end(magic), std::begin(kMagic))) {
    return false;
  }
  auto loaded = std::make_unique<Machine>();
  Reader r(in);
  Transfer(r, *loaded);
  std::unique_ptr<Front> front = NewFront(loaded->run.options.headless);
  front->Load(r);
  uint32_t end = 0;
  r.U32(end);
  if (!r.ok() || end != kEndMark || !Sound(*loaded)) return false;
  TakeHanded(TheMachine(), std::move(*loaded));
  if (!TheFront().TakeState(*front)) UseFront(std::move(front));
  return true;
}

}  // namespace platform::internal
