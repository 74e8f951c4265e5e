#include "platform/dos/ansi_rules.h"

namespace platform::internal {

namespace {

constexpr uint8_t kEsc = 27;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// ANSI's colour order (1 red, 4 blue) in the PC's (1 blue, 4 red): bits 0 and 2 swapped.
uint8_t PcColour(uint16_t ansi) {
  return static_cast<uint8_t>(((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2));
}

// The bytes of a sequence that came to nothing, shown as without the driver, and the parser
// back at the text.
std::string GiveUp(AnsiParser& parser) {
  std::string shown = parser.raw;
  parser = AnsiParser();
  return shown;
}

void TakeDigit(AnsiSequence& sequence, uint8_t digit) {
  if (sequence.count == 0) sequence.count = 1;
  if (sequence.count > kMaxAnsiParameters) return;  // beyond the last one kept: read, not kept
  uint16_t& value = sequence.parameters[sequence.count - 1];
  const uint32_t next = value * 10u + (digit - '0');
  value = next > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(next);
  sequence.given[sequence.count - 1] = true;
}

void NextParameter(AnsiSequence& sequence) {
  if (sequence.count == 0) sequence.count = 1;  // ";5H": the first one is missing
  if (sequence.count <= kMaxAnsiParameters) ++sequence.count;
}

}  // namespace

uint16_t AnsiSequence::Parameter(uint8_t index, uint16_t missing) const {
  return index < count && index < kMaxAnsiParameters && given[index] ? parameters[index] : missing;
}

AnsiStep FeedAnsi(AnsiParser& parser, uint8_t byte) {
  AnsiStep step;
  if (parser.phase == AnsiParser::Phase::kText) {
    if (byte == kEsc) {
      parser.phase = AnsiParser::Phase::kEscape;
      parser.raw.assign(1, static_cast<char>(byte));
    } else {
      step.shown.assign(1, static_cast<char>(byte));
    }
    return step;
  }
  if (parser.raw.size() >= kMaxAnsiSequence) {
    step.shown = GiveUp(parser);
    const AnsiStep rest = FeedAnsi(parser, byte);
    step.shown += rest.shown;
    step.sequence = rest.sequence;
    return step;
  }
  switch (parser.phase) {
    case AnsiParser::Phase::kText: break;
    case AnsiParser::Phase::kEscape:
      if (byte == '[') {
        parser.phase = AnsiParser::Phase::kParameters;
        parser.raw += '[';
        return step;
      }
      break;
    case AnsiParser::Phase::kQuoted:
      parser.raw += static_cast<char>(byte);
      if (byte == '"') parser.phase = AnsiParser::Phase::kParameters;
      return step;
    case AnsiParser::Phase::kParameters: {
      AnsiSequence& sequence = parser.sequence;
      const bool first = parser.raw.size() == 2;
      if (IsDigit(byte)) {
        TakeDigit(sequence, byte);
      } else if (byte == ';') {
        NextParameter(sequence);
      } else if ((byte == '=' || byte == '?') && first) {
        sequence.mark = static_cast<char>(byte);
      } else if (byte == '"') {
        parser.phase = AnsiParser::Phase::kQuoted;
      } else if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
        sequence.final = static_cast<char>(byte);
        if (sequence.count > kMaxAnsiParameters) sequence.count = kMaxAnsiParameters;
        step.sequence = sequence;
        parser = AnsiParser();
        return step;
      } else {
        break;
      }
      parser.raw += static_cast<char>(byte);
      return step;
    }
  }
  // Not a sequence: what was held back shows, and this byte is read afresh (it may start one).
  step.shown = GiveUp(parser);
  const AnsiStep rest = FeedAnsi(parser, byte);
  step.shown += rest.shown;
  return step;
}

uint8_t AnsiAttribute(uint8_t attr, const AnsiSequence& sequence) {
  const uint8_t count = sequence.count == 0 ? 1 : sequence.count;
  for (uint8_t i = 0; i < count; ++i) {
    const uint16_t value = sequence.Parameter(i, 0);
    const uint8_t foreground = attr & 0x07;
    const uint8_t background = (attr >> 4) & 0x07;
    if (value == 0) {
      attr = 0x07;
    } else if (value == 1) {
      attr |= 0x08;
    } else if (value == 5) {
      attr |= 0x80;
    } else if (value == 7) {
      attr = static_cast<uint8_t>((attr & 0x88) | (foreground << 4) | background);
    } else if (value == 8) {
      attr = static_cast<uint8_t>((attr & 0xF0) | background);
    } else if (value >= 30 && value <= 37) {
      attr = static_cast<uint8_t>((attr & 0xF8) | PcColour(value - 30));
    } else if (value >= 40 && value <= 47) {
      attr = static_cast<uint8_t>((attr & 0x8F) | (PcColour(value - 40) << 4));
    }
  }
  return attr;
}

}  // namespace platform::internal
