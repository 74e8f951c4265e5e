// Decoding the terminal's bytes into BIOS keys and mouse events.
#include "platform/fronts/terminal_input.h"

#include <vector>

#include "platform/core/cp437.h"
#include "platform/core/key_codes.h"

namespace platform::terminal {
namespace {

constexpr char kEsc = 27;
constexpr size_t kMaxReport = 32;  // longer "mouse reports" are garbage and dropped

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

InputDecoder::InputDecoder(TerminalFamily family, const HighBytes* highBytes) : family_(family) {
  if (highBytes) {
    eightBit_ = true;
    highBytes_ = *highBytes;
  }
}

void InputDecoder::Feed(const std::string& bytes, int64_t nowMs) {
  if (bytes.empty()) return;
  if (pending_.empty()) pendingSinceMs_ = nowMs;
  pending_ += bytes;
  const size_t before = pending_.size();
  Decode(false);
  if (!pending_.empty() && pending_.size() < before) pendingSinceMs_ = nowMs;
}

void InputDecoder::Tick(int64_t nowMs) {
  if (!pending_.empty() && nowMs - pendingSinceMs_ >= kEscTimeoutMs) Decode(true);
}

int64_t InputDecoder::MsUntilTimeout(int64_t nowMs) const {
  if (pending_.empty()) return -1;
  const int64_t left = pendingSinceMs_ + kEscTimeoutMs - nowMs;
  return left > 0 ? left : 0;
}

bool InputDecoder::Next(InputEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void InputDecoder::Decode(bool timedOut) {
  while (!pending_.empty()) {
    if (DecodeOne()) continue;
    if (!timedOut) return;
    // Nothing more came. A lone ESC was the Esc key, ESC and one more byte Alt with that key; a
    // sequence cut short runs to the end of what came and goes whole; so does a cut-off
    // character.
    if (pending_[0] != kEsc) {
      pending_.erase(0, 1);
    } else if (pending_.size() == 1) {
      Key(kKeyEsc, internal::ScanCodeOf(kKeyEsc));
      pending_.clear();
    } else if (pending_.size() == 2) {
      DecodeAltKey();
    } else {
      pending_.clear();
    }
  }
}

bool InputDecoder::DecodeOne() {
  const auto lead = static_cast<uint8_t>(pending_[0]);
  if (lead == kEsc) return DecodeEscape();
  if (lead >= 0x80) {
    if (!eightBit_) return DecodeUtf8();
    pending_.erase(0, 1);
    if (const uint8_t code = highBytes_[lead - 0x80]; code != 0) Key(code, 0);
    return true;
  }
  pending_.erase(0, 1);
  // Ctrl-Space and Ctrl-@ send NUL, which the PC's keyboard gives as Ctrl-2: 0 with scan code 3
  // (0 with 0 is Ctrl-Break).
  if (lead == 0) {
    Extended(internal::kScanCtrl2);
    return true;
  }
  // Terminals send DEL for the Backspace key.
  const uint8_t character = lead == 0x7F ? kKeyBackspace : lead;
  Key(character, internal::ScanCodeOf(character));
  return true;
}

bool InputDecoder::DecodeEscape() {
  if (pending_.size() < 2) return false;
  const char second = pending_[1];
  if (second != '[' && second != 'O') {
    DecodeAltKey();
    return true;
  }
  if (second == '[' && pending_.size() >= 3) {
    if (pending_[2] == 'M') {  // X10 mouse report: ESC [ M b x y, each plus 32
      if (pending_.size() < 6) return false;
      const int code = static_cast<uint8_t>(pending_[3]) - 32;
      const int column = static_cast<uint8_t>(pending_[4]) - 32;
      const int row = static_cast<uint8_t>(pending_[5]) - 32;
      pending_.erase(0, 6);
      Mouse(code, column, row, (code & 3) == 3 && !(code & 64));
      return true;
    }
    if (pending_[2] == '<') return DecodeSgrMouse();
  }
  size_t length = 0;
  PcKey key;
  if (MatchKeySequence(pending_, family_, length, key) == SequenceMatch::kIncomplete) return false;
  pending_.erase(0, length);
  if (key.character != 0 || key.scan != 0) Key(key.character, key.scan);
  return true;
}

// Terminals send Alt with a key as ESC and the key. On the PC that is an extended key, which
// programs ignore unless they ask for it; an Esc in its place would leave a menu or an entry.
// ESC before anything else (another ESC, Alt with another key) is an Esc of its own.
void InputDecoder::DecodeAltKey() {
  if (const uint8_t scan = internal::AltKeyScan(pending_[1]); scan != 0) {
    Extended(scan);
    pending_.erase(0, 2);
    return;
  }
  Key(kKeyEsc, internal::ScanCodeOf(kKeyEsc));
  pending_.erase(0, 1);
}

// ESC [ < b ; x ; y M, or m for a release.
bool InputDecoder::DecodeSgrMouse() {
  size_t end = 3;
  while (end < pending_.size() && end < kMaxReport &&
         (IsDigit(pending_[end]) || pending_[end] == ';')) {
    ++end;
  }
  if (end >= pending_.size()) return false;
  const char final = pending_[end];
  const bool report = final == 'M' || final == 'm';
  const std::vector<int> p = SequenceParameters(pending_.substr(3, end - 3));
  // Not a report after all: a final byte belongs to it, anything else stays.
  const auto ch = static_cast<uint8_t>(final);
  pending_.erase(0, report || (ch >= 0x40 && ch <= 0x7E) ? end + 1 : end);
  if (report && p.size() == 3) Mouse(p[0], p[1], p[2], final == 'm');
  return true;
}

bool InputDecoder::DecodeUtf8() {
  const auto lead = static_cast<uint8_t>(pending_[0]);
  size_t length = 0;
  if ((lead & 0xE0) == 0xC0) length = 2;
  else if ((lead & 0xF0) == 0xE0)
    length = 3;
  else if ((lead & 0xF8) == 0xF0)
    length = 4;
  if (length == 0) {  // a stray continuation byte
    pending_.erase(0, 1);
    return true;
  }
  for (size_t i = 1; i < length && i < pending_.size(); ++i) {
    if ((static_cast<uint8_t>(pending_[i]) & 0xC0) != 0x80) {
      pending_.erase(0, i);  // broken sequence: drop it, keep what follows
      return true;
    }
  }
  if (pending_.size() < length) return false;
  std::string code;
  if (Utf8ToCp437(pending_.substr(0, length), code) && code.size() == 1) {
    Key(static_cast<uint8_t>(code[0]), 0);
  }
  pending_.erase(0, length);
  return true;
}

void InputDecoder::Key(uint8_t character, uint8_t scan) {
  InputEvent event;
  event.kind = InputEvent::Kind::kKey;
  event.character = character;
  event.scan = scan;
  events_.push_back(event);
}

void InputDecoder::Mouse(int code, int column, int row, bool release) {
  if (column < 1 || row < 1) return;  // no cell of the screen: not a report a terminal sends
  InputEvent event;
  event.column = column;
  event.row = row;
  if (code & 64) {  // the wheel: buttons 4 and 5 turn it up and down (6 and 7 sideways)
    if ((code & 32) || release || (code & 3) > 1) return;
    event.kind = (code & 3) == 0 ? InputEvent::Kind::kWheelUp : InputEvent::Kind::kWheelDown;
    events_.push_back(event);
    return;
  }
  event.kind = InputEvent::Kind::kMouseMove;
  events_.push_back(event);
  if (code & 32) return;  // motion only
  // Terminals number the buttons left, middle, right; the driver left, right, middle.
  static constexpr int kDriverButton[4] = {0, 2, 1, 0};
  event.kind = release ? InputEvent::Kind::kMouseRelease : InputEvent::Kind::kMousePress;
  event.button = kDriverButton[code & 3];
  events_.push_back(event);
}

}  // namespace platform::terminal
