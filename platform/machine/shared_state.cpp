// The machine state handed between a parent program, its child and the launcher: a compact
// binary stream of the whole machine (screen, keyboard, mouse, the run and its options).
// One Transfer per part describes the layout for both directions; LoadShared checks every
// field and changes nothing unless the whole stream is sound.
#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>

#include "platform/machine/internal.h"

namespace platform::internal {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'M', 'A', 'C', 'H', '0', '2'};
constexpr uint32_t kEndMark = 0x454E4421;   // "END!"
constexpr uint32_t kMaxText = 64u << 20;    // a key script may be long, but not endless
constexpr uint32_t kMaxItems = 16u << 20;
constexpr uint32_t kMaxKeys = 64;

// Fields are little-endian; U8 and U16 take any integer or enum of the machine state and store
// it in that many bytes.
class Writer {
 public:
  static constexpr bool kReading = false;
  explicit Writer(std::ostream& out) : out_(out) {}
  template <typename T>
  void U8(const T& v) { Put(static_cast<uint8_t>(v), 1); }
  template <typename T>
  void U16(const T& v) { Put(static_cast<uint16_t>(v), 2); }
  void U32(const uint32_t& v) { Put(v, 4); }
  void I64(const int64_t& v) { Put(static_cast<uint64_t>(v), 8); }
  void Bool(const bool& v) { Put(v ? 1 : 0, 1); }
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    out_.write(s.data(), static_cast<std::streamsize>(s.size()));
  }
  // A list: its size, then each item as `each` describes it.
  template <typename List, typename Each>
  void Items(const List& list, uint32_t /*limit*/, Each each) {
    U32(static_cast<uint32_t>(list.size()));
    for (const auto& item : list) each(item);
  }

 private:
  void Put(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) out_.put(static_cast<char>(static_cast<uint8_t>(v >> (8 * i))));
  }
  std::ostream& out_;
};

// Once a read fails, every further field reads as 0 and every list as empty.
class Reader {
 public:
  static constexpr bool kReading = true;
  explicit Reader(std::istream& in) : in_(in) {}
  bool ok() const { return ok_; }
  template <typename T>
  void U8(T& v) { v = static_cast<T>(static_cast<uint8_t>(Get(1))); }
  template <typename T>
  void U16(T& v) { v = static_cast<T>(static_cast<uint16_t>(Get(2))); }
  void U32(uint32_t& v) { v = static_cast<uint32_t>(Get(4)); }
  void I64(int64_t& v) { v = static_cast<int64_t>(Get(8)); }
  void Bool(bool& v) {
    const uint64_t byte = Get(1);
    if (byte > 1) ok_ = false;
    v = byte == 1;
  }
  void Text(std::string& s) {
    uint32_t size = 0;
    U32(size);
    s.clear();
    if (size > kMaxText) ok_ = false;
    // Read in pieces so that a bogus length in a short stream costs no huge allocation.
    char chunk[4096];
    uint32_t left = ok_ ? size : 0;
    while (left > 0 && ok_) {
      const uint32_t piece = left < sizeof chunk ? left : static_cast<uint32_t>(sizeof chunk);
      in_.read(chunk, piece);
      if (in_.gcount() != static_cast<std::streamsize>(piece)) ok_ = false;
      s.append(chunk, piece);
      left -= piece;
    }
    if (!ok_) s.clear();
  }
  // A list of at most `limit` items, grown one read item at a time (a bogus count in a short
  // stream ends at the stream's end, not in a huge allocation).
  template <typename List, typename Each>
  void Items(List& list, uint32_t limit, Each each) {
    uint32_t count = 0;
    U32(count);
    if (count > limit) ok_ = false;
    list.clear();
    for (uint32_t i = 0; i < count && ok_; ++i) {
      list.emplace_back();
      each(list.back());
    }
  }

 private:
  uint64_t Get(int count) {
    uint64_t v = 0;
    for (int i = 0; i < count && ok_; ++i) {
      const int c = in_.get();
      if (c == std::char_traits<char>::eof()) ok_ = false;
      v |= static_cast<uint64_t>(static_cast<uint8_t>(c)) << (8 * i);
    }
    return ok_ ? v : 0;
  }
  std::istream& in_;
  bool ok_ = true;
};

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
  s.U16(m.unseenEventPolls);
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
void Transfer(Stream& s, RunState& run) {
  Transfer(s, run.options);
  s.Bool(run.headless);
  s.Items(run.script, kMaxItems, [&s](auto& item) {
    s.U8(item.kind);
    s.U8(item.code);
    s.U16(item.dx);
    s.U16(item.dy);
    s.U32(item.ms);
  });
  s.Items(run.tones, kMaxItems, [&s](auto& tone) {
    s.U16(tone.hz);
    s.U32(tone.ms);
  });
  s.I64(run.virtualClockMs);
  s.Bool(run.scriptExhausted);
  s.Bool(run.scriptEndedAtPrompt);
  s.U8(run.endedHow);
  s.U16(run.lastChildExitCode);
  s.Bool(run.speakerSounding);
  s.Text(run.programPath);
  s.Items(run.params, kMaxItems, [&s](auto& param) { s.Text(param); });
  s.U8(run.currentDrive);
  for (std::string& dir : run.currentDirs) s.Text(dir);
}

template <typename Stream>
void Transfer(Stream& s, Machine& machine) {
  Transfer(s, machine.screen);
  Transfer(s, machine.keyboard);
  Transfer(s, machine.mouse);
  Transfer(s, machine.run);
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
  const RunState& run = machine.run;
  for (const ScriptItem& item : run.script) {
    if (static_cast<uint8_t>(item.kind) > static_cast<uint8_t>(ScriptItem::Kind::kWait)) return false;
  }
  return run.currentDrive >= 1 && run.currentDrive <= 26;
}

}  // namespace

void SaveShared(std::ostream& out) {
  out.write(kMagic, sizeof kMagic);
  Writer w(out);
  Transfer(w, TheMachine());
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
  uint32_t end = 0;
  r.U32(end);
  if (!r.ok() || end != kEndMark || !Sound(*loaded)) return false;
  TheMachine() = std::move(*loaded);
  return true;
}

}  // namespace platform::internal
