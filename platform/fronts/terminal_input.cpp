// Decoding the terminal's bytes into BIOS keys and mouse events.
#include "platform/fronts/terminal_input.h"

#include <vector>

#include "platform/core/cp437.h"
#include "platform/core/key_codes.h"

namespace platform::terminal {
namespace {

constexpr char kEsc = 27;
constexpr size_t kMaxSequence = 32;  // longer "sequences" are garbage and dropped

int ArrowScan(char final) {
  switch (final) {
    case 'A': return kScanUp;
    case 'B': return kScanDown;
    case 'C': return kScanRight;
    case 'D': return kScanLeft;
    case 'H': return kScanHome;
    case 'F': return kScanEnd;
    case 'P': return kScanF1;
    case 'Q': return kScanF2;
    case 'R': return kScanF3;
    case 'S': return kScanF4;
    default: return -1;
  }
}

// The key of "ESC [ n ~": F1 to F12 have the numbers 11-15, 17-21, 23 and 24.
int TildeScan(int n) {
  switch (n) {
    case 1:
    case 7: return kScanHome;
    case 4:
    case 8: return kScanEnd;
    case 2: return kScanIns;
    case 3: return kScanDel;
    case 5: return kScanPgUp;
    case 6: return kScanPgDn;
    case 23: return kScanF11;
    case 24: return kScanF12;
    default: break;
  }
  if (n >= 11 && n <= 15) return internal::FunctionKeyScan(n - 10);
  if (n >= 17 && n <= 21) return internal::FunctionKeyScan(n - 11);
  return -1;
}

std::vector<int> Parameters(const std::string& text) {
  std::vector<int> numbers(1, 0);
  for (const char ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (ch >= '0' && ch <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (ch - '0');
    }
  }
  return numbers;
}

}  // namespace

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
    // Nothing more came: a lone ESC was the Esc key; a cut-off character is dropped.
    if (pending_[0] == kEsc) Key(kKeyEsc, internal::ScanCodeOf(kKeyEsc));
    pending_.erase(0, 1);
  }
}

bool InputDecoder::DecodeOne() {
  const auto lead = static_cast<uint8_t>(pending_[0]);
  if (lead == kEsc) return DecodeEscape();
  if (lead >= 0x80) return DecodeUtf8();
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
  if (pending_[1] == '[') return DecodeCsi();
  if (pending_[1] == 'O') {
    if (pending_.size() < 3) return false;
    const int scan = ArrowScan(pending_[2]);
    if (scan >= 0) Extended(static_cast<uint8_t>(scan));
    pending_.erase(0, 3);
    return true;
  }
  // Terminals send Alt with a key as ESC and the key. On the PC that is an extended key, which
  // programs ignore unless they ask for it; an Esc in its place would leave a menu or an entry.
  if (const uint8_t scan = internal::AltKeyScan(pending_[1]); scan != 0) {
    Extended(scan);
    pending_.erase(0, 2);
    return true;
  }
  // ESC before anything else (another ESC, Alt with another key) is an Esc of its own.
  Key(kKeyEsc, internal::ScanCodeOf(kKeyEsc));
  pending_.erase(0, 1);
  return true;
}

bool InputDecoder::DecodeCsi() {
  if (pending_.size() < 3) return false;
  if (pending_[2] == 'M') {  // X10 mouse report: ESC [ M b x y, each plus 32
    if (pending_.size() < 6) return false;
    const int code = static_cast<uint8_t>(pending_[3]) - 32;
    const int column = static_cast<uint8_t>(pending_[4]) - 32;
    const int row = static_cast<uint8_t>(pending_[5]) - 32;
    pending_.erase(0, 6);
    Mouse(code, column, row, (code & 3) == 3);
    return true;
  }
  size_t end = 2;
  while (end < pending_.size()) {
    const auto ch = static_cast<uint8_t>(pending_[end]);
    if (ch >= 0x40 && ch <= 0x7E) break;
    if (ch < 0x20 || ch > 0x3F || end >= kMaxSequence) {  // not a sequence after all
      pending_.erase(0, end);
      return true;
    }
    ++end;
  }
  if (end == pending_.size()) return false;
  const char final = pending_[end];
  const std::string body = pending_.substr(2, end - 2);
  pending_.erase(0, end + 1);
  if (!body.empty() && body[0] == '<') {  // SGR mouse report: ESC [ < b ; x ; y M (m: release)
    if (final != 'M' && final != 'm') return true;
    const std::vector<int> p = Parameters(body.substr(1));
    if (p.size() == 3) Mouse(p[0], p[1], p[2], final == 'm');
    return true;
  }
  if (final == '~') {
    const int scan = TildeScan(Parameters(body)[0]);
    if (scan >= 0) Extended(static_cast<uint8_t>(scan));
  } else if (final == 'Z') {
    Extended(kScanShiftTab);
  } else if (const int scan = ArrowScan(final); scan >= 0) {
    Extended(static_cast<uint8_t>(scan));
  }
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
  if (code & 64) return;              // the wheel
  if (column < 1 || row < 1) return;  // no cell of the screen: not a report a terminal sends
  InputEvent event;
  event.column = column;
  event.row = row;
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
