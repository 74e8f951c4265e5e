// The terminal's input decoder on any bytes, through its public interface. Properties: how the
// bytes are cut into reads does not change what they mean; once the Esc timeout has passed,
// every byte is used; printable ASCII is itself; every event is one the BIOS and the mouse
// driver can take (no key reads as Ctrl-Break, mouse cells are 1-based).
//
// Input: one byte giving the size of the reads (1..16), then the bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/fronts/terminal_input.h"

namespace {

using platform::terminal::InputDecoder;
using platform::terminal::InputEvent;

std::vector<InputEvent> Drain(InputDecoder& decoder) {
  std::vector<InputEvent> events;
  InputEvent event;
  while (decoder.Next(event)) events.push_back(event);
  return events;
}

// The bytes fed in reads of `piece` bytes, `gapMs` apart; then time enough for the timeout.
std::vector<InputEvent> Decode(const std::string& bytes, size_t piece, int64_t gapMs) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  int64_t nowMs = 1000;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    decoder.Feed(bytes.substr(at, piece), nowMs);
    nowMs += gapMs;
    decoder.Tick(nowMs);
    for (const InputEvent& event : Drain(decoder)) events.push_back(event);
  }
  nowMs += InputDecoder::kEscTimeoutMs;
  decoder.Tick(nowMs);
  for (const InputEvent& event : Drain(decoder)) events.push_back(event);
  FUZZ_CHECK(decoder.MsUntilTimeout(nowMs) == -1);  // nothing left waiting
  return events;
}

void CheckSound(const std::vector<InputEvent>& events, size_t bytes) {
  FUZZ_CHECK(events.size() <= bytes);
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Kind::kKey) {
      FUZZ_CHECK(event.character != 0 || event.scan != 0);
    } else {
      FUZZ_CHECK(event.column >= 1 && event.row >= 1);
      FUZZ_CHECK(event.button >= 0 && event.button <= 2);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const size_t piece = 1 + data[0] % 16;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::vector<InputEvent> whole = Decode(bytes, bytes.size() + 1, 0);
  CheckSound(whole, bytes.size());
  FUZZ_CHECK(Decode(bytes, piece, 0) == whole);
  // Reads far apart: an ESC may stand alone then, but nothing else goes wrong.
  CheckSound(Decode(bytes, piece, InputDecoder::kEscTimeoutMs), bytes.size());

  bool printable = true;
  for (const char c : bytes) printable = printable && c >= 0x20 && c <= 0x7E;
  if (printable) {
    FUZZ_CHECK(whole.size() == bytes.size());
    for (size_t i = 0; i < whole.size(); ++i) {
      FUZZ_CHECK(whole[i].kind == InputEvent::Kind::kKey);
      FUZZ_CHECK(whole[i].character == static_cast<uint8_t>(bytes[i]));
    }
  }
  return 0;
}
