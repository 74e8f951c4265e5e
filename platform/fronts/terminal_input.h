#pragma once
// Decoding what a terminal sends: bytes in (text in the locale's character set, escape sequences
// of keys, xterm mouse reports), BIOS keys and mouse events out. Pure: the time is passed in, so a
// lone ESC becomes the Esc key only once nothing has followed it for kEscTimeoutMs.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/fronts/key_sequences.h"

namespace platform::terminal {

struct InputEvent {
  enum class Kind : uint8_t { kKey, kMouseMove, kMousePress, kMouseRelease, kWheelUp, kWheelDown };
  Kind kind = Kind::kKey;
  uint8_t character = 0;    // kKey: code page 437 character, 0 for an extended key
  uint8_t scan = 0;         // kKey: BIOS scan code (the second code of an extended key)
  int column = 0, row = 0;  // mouse and wheel: the pointer's cell, 1-based
  int button = 0;           // kMousePress / kMouseRelease: 0 left, 1 right, 2 middle
  bool operator==(const InputEvent& o) const {
    return kind == o.kind && character == o.character && scan == o.scan && column == o.column &&
           row == o.row && button == o.button;
  }
};

// The code page 437 code of each byte 0x80 to 0xFF that an 8-bit character set types; 0: none.
using HighBytes = std::array<uint8_t, 128>;

class InputDecoder {
 public:
  static constexpr int64_t kEscTimeoutMs = 30;

  // UTF-8 text unless `highBytes` names an 8-bit set; key sequences as `family` sends them.
  explicit InputDecoder(TerminalFamily family = TerminalFamily::kXterm,
                        const HighBytes* highBytes = nullptr);

  // Bytes that arrived at `nowMs` (any monotonic milliseconds).
  void Feed(const std::string& bytes, int64_t nowMs);
  // Lets time pass: a lone ESC older than the timeout becomes the Esc key, and a sequence that
  // stopped short is dropped.
  void Tick(int64_t nowMs);
  // The next decoded event; false when none is ready.
  bool Next(InputEvent& event);
  // How long a caller may sleep before Tick has something to do; -1: no limit.
  int64_t MsUntilTimeout(int64_t nowMs) const;

 private:
  void Decode(bool timedOut);
  // Consumes one complete item at the start of pending_; false when it needs more bytes.
  bool DecodeOne();
  bool DecodeEscape();
  void DecodeAltKey();
  bool DecodeSgrMouse();
  bool DecodeUtf8();
  void Key(uint8_t character, uint8_t scan);
  void Extended(uint8_t scan) { Key(0, scan); }
  void Mouse(int code, int column, int row, bool release);

  TerminalFamily family_;
  bool eightBit_ = false;
  HighBytes highBytes_{};
  std::string pending_;
  int64_t pendingSinceMs_ = 0;
  std::deque<InputEvent> events_;
};

}  // namespace platform::terminal
