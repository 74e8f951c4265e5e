// The machine state handed between a parent program, its child and the launcher: a compact
// binary stream of the whole machine (screen, keyboard, mouse, the run and its options).
// LoadShared checks every field and changes nothing unless the whole stream is sound.
#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>

#include "platform/internal.h"

namespace platform::internal {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'M', 'A', 'C', 'H', '0', '1'};
constexpr uint32_t kEndMark = 0x454E4421;   // "END!"
constexpr uint32_t kMaxText = 64u << 20;    // a key script may be long, but not endless
constexpr uint32_t kMaxItems = 16u << 20;

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}
  void U8(uint8_t v) { out_.put(static_cast<char>(v)); }
  void U16(uint16_t v) { Bytes(v, 2); }
  void U32(uint32_t v) { Bytes(v, 4); }
  void I64(int64_t v) { Bytes(static_cast<uint64_t>(v), 8); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void String(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    out_.write(s.data(), static_cast<std::streamsize>(s.size()));
  }

 private:
  void Bytes(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::ostream& out_;
};

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  uint8_t U8() {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) ok_ = false;
    return ok_ ? static_cast<uint8_t>(c) : 0;
  }
  uint16_t U16() { return static_cast<uint16_t>(Bytes(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Bytes(4)); }
  int64_t I64() { return static_cast<int64_t>(Bytes(8)); }
  bool Bool() {
    const uint8_t v = U8();
    if (v > 1) ok_ = false;
    return v == 1;
  }
  std::string String() {
    const uint32_t size = U32();
    if (!ok_ || size > kMaxText) {
      ok_ = false;
      return {};
    }
    std::string s;
    // Read in pieces so that a bogus length in a short stream costs no huge allocation.
    char chunk[4096];
    uint32_t left = size;
    while (left > 0 && ok_) {
      const uint32_t piece = left < sizeof chunk ? left : static_cast<uint32_t>(sizeof chunk);
      in_.read(chunk, piece);
      if (in_.gcount() != static_cast<std::streamsize>(piece)) ok_ = false;
      s.append(chunk, piece);
      left -= piece;
    }
    return ok_ ? s : std::string();
  }
  uint32_t Count() {
    const uint32_t n = U32();
    if (n > kMaxItems) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  uint64_t Bytes(int count) {
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
    return ok_ ? v : 0;
  }
  std::istream& in_;
  bool ok_ = true;
};

void SaveScreen(Writer& w, const ScreenState& s) {
  w.U16(s.videoMode);
  for (const auto& row : s.cells) {
    for (const Cell& cell : row) {
      w.U8(cell.character);
      w.U8(cell.attr);
    }
  }
  w.U8(s.window.left);
  w.U8(s.window.top);
  w.U8(s.window.right);
  w.U8(s.window.bottom);
  w.U8(s.attr);
  w.U8(s.cursorColumn);
  w.U8(s.cursorRow);
  w.U8(s.cursorStart);
  w.U8(s.cursorEnd);
  w.Bool(s.ctrlBreakCheck);
  w.Bool(s.dirty);
}

void LoadScreen(Reader& r, ScreenState& s) {
  s.videoMode = r.U16();
  for (auto& row : s.cells) {
    for (Cell& cell : row) {
      cell.character = r.U8();
      cell.attr = r.U8();
    }
  }
  s.window.left = r.U8();
  s.window.top = r.U8();
  s.window.right = r.U8();
  s.window.bottom = r.U8();
  s.attr = r.U8();
  s.cursorColumn = r.U8();
  s.cursorRow = r.U8();
  s.cursorStart = r.U8();
  s.cursorEnd = r.U8();
  s.ctrlBreakCheck = r.Bool();
  s.dirty = r.Bool();
  const uint8_t columns = s.videoMode <= 1 ? 40 : 80;
  const Rect& w = s.window;
  if (w.left < 1 || w.top < 1 || w.left > w.right || w.top > w.bottom || w.right > columns ||
      w.bottom > 25 || s.cursorColumn < w.left || s.cursorColumn > w.right ||
      s.cursorRow < w.top || s.cursorRow > w.bottom) {
    r.Fail();
  }
}

void SaveKeyboardAndMouse(Writer& w, const KeyboardState& k, const MouseState& m) {
  w.U32(static_cast<uint32_t>(k.buffer.size()));
  for (const auto& [character, scan] : k.buffer) {
    w.U8(character);
    w.U8(scan);
  }
  w.U16(static_cast<uint16_t>(k.pendingScan < 0 ? 0xFFFF : k.pendingScan));
  w.Bool(m.installed);
  w.U16(static_cast<uint16_t>(m.x));
  w.U16(static_cast<uint16_t>(m.y));
  w.U16(m.buttons);
  for (const uint16_t count : m.pressCount) w.U16(count);
  w.Bool(m.eventPending);
  w.U16(m.unseenEventPolls);
}

void LoadKeyboardAndMouse(Reader& r, KeyboardState& k, MouseState& m) {
  const uint32_t keys = r.Count();
  if (keys > 64) r.Fail();
  for (uint32_t i = 0; i < keys && r.ok(); ++i) {
    const uint8_t character = r.U8();
    k.buffer.emplace_back(character, r.U8());
  }
  const uint16_t pending = r.U16();
  if (pending != 0xFFFF && pending > 0xFF) r.Fail();
  k.pendingScan = pending == 0xFFFF ? -1 : pending;
  m.installed = r.Bool();
  m.x = static_cast<int16_t>(r.U16());
  m.y = static_cast<int16_t>(r.U16());
  m.buttons = r.U16();
  for (uint16_t& count : m.pressCount) count = r.U16();
  m.eventPending = r.Bool();
  m.unseenEventPolls = r.U16();
  if (m.x < 0 || m.x > 639 || m.y < 0 || m.y > 199) r.Fail();
}

void SaveOptions(Writer& w, const RunOptions& o) {
  w.String(o.machineDir);
  w.U32(static_cast<uint32_t>(o.mounts.size()));
  for (const auto& [drive, dir] : o.mounts) {
    w.U8(static_cast<uint8_t>(drive));
    w.String(dir);
  }
  w.Bool(o.headless);
  w.String(o.keys);
  w.String(o.clock);
  w.String(o.screenFile);
  w.String(o.toneFile);
  w.Bool(o.noMouse);
  w.String(o.currentDir);
  w.U16(o.videoMode);
  w.String(o.program);
  w.U32(static_cast<uint32_t>(o.args.size()));
  for (const std::string& arg : o.args) w.String(arg);
}

void LoadOptions(Reader& r, RunOptions& o) {
  o.machineDir = r.String();
  const uint32_t mounts = r.Count();
  for (uint32_t i = 0; i < mounts && r.ok(); ++i) {
    const char drive = static_cast<char>(r.U8());
    o.mounts.emplace_back(drive, r.String());
  }
  o.headless = r.Bool();
  o.keys = r.String();
  o.clock = r.String();
  o.screenFile = r.String();
  o.toneFile = r.String();
  o.noMouse = r.Bool();
  o.currentDir = r.String();
  o.videoMode = r.U16();
  o.program = r.String();
  const uint32_t args = r.Count();
  for (uint32_t i = 0; i < args && r.ok(); ++i) o.args.push_back(r.String());
}

void SaveRun(Writer& w, const RunState& run) {
  SaveOptions(w, run.options);
  w.Bool(run.headless);
  w.U32(static_cast<uint32_t>(run.script.size()));
  for (const ScriptItem& item : run.script) {
    w.U8(static_cast<uint8_t>(item.kind));
    w.U8(item.code);
    w.U16(static_cast<uint16_t>(item.dx));
    w.U16(static_cast<uint16_t>(item.dy));
    w.U32(item.ms);
  }
  w.U32(static_cast<uint32_t>(run.tones.size()));
  for (const ToneEvent& tone : run.tones) {
    w.U16(tone.hz);
    w.U32(tone.ms);
  }
  w.I64(run.virtualClockMs);
  w.Bool(run.scriptExhausted);
  w.U8(run.endedHow);
  w.U16(run.lastChildExitCode);
  w.Bool(run.speakerSounding);
  w.String(run.programPath);
  w.U32(static_cast<uint32_t>(run.params.size()));
  for (const Text& param : run.params) w.String(param);
  w.U8(run.currentDrive);
  for (const std::string& dir : run.currentDirs) w.String(dir);
}

void LoadRun(Reader& r, RunState& run) {
  LoadOptions(r, run.options);
  run.headless = r.Bool();
  const uint32_t items = r.Count();
  for (uint32_t i = 0; i < items && r.ok(); ++i) {
    ScriptItem item;
    const uint8_t kind = r.U8();
    if (kind > static_cast<uint8_t>(ScriptItem::Kind::kWait)) r.Fail();
    item.kind = static_cast<ScriptItem::Kind>(kind);
    item.code = r.U8();
    item.dx = static_cast<int16_t>(r.U16());
    item.dy = static_cast<int16_t>(r.U16());
    item.ms = r.U32();
    run.script.push_back(item);
  }
  const uint32_t tones = r.Count();
  for (uint32_t i = 0; i < tones && r.ok(); ++i) {
    ToneEvent tone;
    tone.hz = r.U16();
    tone.ms = r.U32();
    run.tones.push_back(tone);
  }
  run.virtualClockMs = r.I64();
  run.scriptExhausted = r.Bool();
  run.endedHow = r.U8();
  run.lastChildExitCode = r.U16();
  run.speakerSounding = r.Bool();
  run.programPath = r.String();
  const uint32_t params = r.Count();
  for (uint32_t i = 0; i < params && r.ok(); ++i) run.params.push_back(r.String());
  run.currentDrive = r.U8();
  if (run.currentDrive < 1 || run.currentDrive > 26) r.Fail();
  for (std::string& dir : run.currentDirs) dir = r.String();
}

}  // namespace

void SaveShared(std::ostream& out) {
  const Machine& machine = TheMachine();
  out.write(kMagic, sizeof kMagic);
  Writer w(out);
  SaveScreen(w, machine.screen);
  SaveKeyboardAndMouse(w, machine.keyboard, machine.mouse);
  SaveRun(w, machine.run);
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
  LoadScreen(r, loaded->screen);
  LoadKeyboardAndMouse(r, loaded->keyboard, loaded->mouse);
  LoadRun(r, loaded->run);
  if (!r.ok() || r.U32() != kEndMark || !r.ok()) return false;
  TheMachine() = std::move(*loaded);
  return true;
}

}  // namespace platform::internal
