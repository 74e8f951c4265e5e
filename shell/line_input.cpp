// The console's line input: the line editor's rule on the keys read, its echo on the screen,
// and the template kept from one line to the next.
#include "shell/console_io.h"
#include "shell/line_editor.h"

namespace shell {

namespace {

// One template for every line read, as DOS keeps it in its input buffer.
Text& LastLine() {
  static Text line;
  return line;
}

// Takes the last character back from the screen, also across a line's start.
void EraseLastCharacter() {
  if (platform::WhereX() > 1) {
    platform::WriteText("\b \b");
    return;
  }
  if (platform::WhereY() <= 1) return;
  const uint8_t column =
      static_cast<uint8_t>(platform::GetTextWindow().right - platform::GetTextWindow().left + 1);
  const uint8_t row = static_cast<uint8_t>(platform::WhereY() - 1);
  platform::GotoXY(column, row);
  platform::WriteCharAttr(' ', platform::GetTextAttr(), 1);
}

void ShowEcho(const Text& echo) {
  Text run;
  for (char c : echo) {
    if (c != '\b' && c != '\n') {
      run += c;
      continue;
    }
    if (!run.empty()) platform::WriteText(run);
    run.clear();
    if (c == '\b') {
      EraseLastCharacter();
    } else {
      platform::WriteLine();
    }
  }
  if (!run.empty()) platform::WriteText(run);
}

}  // namespace

Text ReadLine(KeyReader readKey, bool* cancelled, size_t maxChars) {
  LineEdit edit;
  edit.templ = LastLine();
  while (edit.end == LineEdit::End::kNone) {
    LineKey key;
    key.character = readKey();
    if (key.character == 0) key.scan = readKey();
    const LineEditStep step = EditLine(edit, key, maxChars);
    ShowEcho(step.echo);
    edit = step.edit;
  }
  if (cancelled) *cancelled = edit.end == LineEdit::End::kCancelled;
  if (edit.end != LineEdit::End::kEntered) return {};
  LastLine() = edit.line;
  return edit.line;
}

}  // namespace shell
