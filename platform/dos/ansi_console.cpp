// ANSI.SYS on the console: the escape sequences that DOS writes to CON act on the screen model;
// the parser is the pure rule of ansi_rules.h, its unfinished sequence kept in the machine.
#include "platform/core/machine.h"
#include "platform/dos/ansi_rules.h"
#include "platform/dos/open_files.h"

namespace platform::internal {

namespace {

uint8_t WindowWidth() {
  const Rect window = GetTextWindow();
  return static_cast<uint8_t>(window.right - window.left + 1);
}
uint8_t WindowHeight() {
  const Rect window = GetTextWindow();
  return static_cast<uint8_t>(window.bottom - window.top + 1);
}

uint8_t Clamped(int value, uint8_t most) {
  return static_cast<uint8_t>(value < 1 ? 1 : value > most ? most : value);
}

// A count of a move or a place: missing or 0 is 1, as the driver takes it.
int CountOf(const AnsiSequence& sequence, uint8_t index) {
  const uint16_t value = sequence.Parameter(index, 1);
  return value == 0 ? 1 : value;
}

// Without wrap, a character at the line's last column stays there, and so does the cursor.
void Show(const Text& text, const ConsoleDriverState& console) {
  if (console.wrap) {
    ShowOnConsole(text);
    return;
  }
  for (const char c : text) {
    if (static_cast<uint8_t>(c) >= ' ' && WhereX() == WindowWidth()) {
      WriteCharAttr(static_cast<uint8_t>(c), GetTextAttr(), 1);
    } else {
      ShowOnConsole(Text(1, c));
    }
  }
}

void SetMode(const AnsiSequence& sequence, ConsoleDriverState& console) {
  const uint16_t mode = sequence.Parameter(0, 0);
  if (mode == 7) {
    console.wrap = sequence.final == 'h';
  } else if (mode <= 3) {
    SetVideoMode(mode);  // the text modes; the graphics modes have no screen here
  }
}

void Perform(const AnsiSequence& sequence, ConsoleDriverState& console) {
  const int column = WhereX();
  const int row = WhereY();
  switch (sequence.final) {
    case 'H':
    case 'f':
      GotoXY(Clamped(CountOf(sequence, 1), WindowWidth()),
             Clamped(CountOf(sequence, 0), WindowHeight()));
      break;
    case 'A':
      GotoXY(static_cast<uint8_t>(column), Clamped(row - CountOf(sequence, 0), WindowHeight()));
      break;
    case 'B':
      GotoXY(static_cast<uint8_t>(column), Clamped(row + CountOf(sequence, 0), WindowHeight()));
      break;
    case 'C':
      GotoXY(Clamped(column + CountOf(sequence, 0), WindowWidth()), static_cast<uint8_t>(row));
      break;
    case 'D':
      GotoXY(Clamped(column - CountOf(sequence, 0), WindowWidth()), static_cast<uint8_t>(row));
      break;
    case 's':
      console.savedColumn = static_cast<uint8_t>(column);
      console.savedRow = static_cast<uint8_t>(row);
      break;
    case 'u':
      GotoXY(Clamped(console.savedColumn, WindowWidth()),
             Clamped(console.savedRow, WindowHeight()));
      break;
    case 'J': ClearWindow(); break;
    case 'K': ClearToEndOfLine(); break;
    case 'm': SetTextAttr(AnsiAttribute(GetTextAttr(), sequence)); break;
    case 'h':
    case 'l': SetMode(sequence, console); break;
    default: break;  // key reassignment, the cursor report and the rest: taken, nothing done
  }
}

}  // namespace

void WriteThroughAnsi(const char* bytes, uint32_t count) {
  ConsoleDriverState& console = TheMachine().dos.console;
  AnsiParser parser;
  for (const char c : console.held) FeedAnsi(parser, static_cast<uint8_t>(c));
  Text text;
  for (uint32_t i = 0; i < count; ++i) {
    const AnsiStep step = FeedAnsi(parser, static_cast<uint8_t>(bytes[i]));
    text += step.shown;
    if (step.sequence.final == 0) continue;
    Show(text, console);
    text.clear();
    Perform(step.sequence, console);
  }
  Show(text, console);
  console.held = parser.raw;
}

}  // namespace platform::internal
