// The console's line input: a line rule (DOS's line editor, or DOSKEY's in its place) on the
// keys read, its echo on the screen, and the template kept from one line to the next.
#include "shell/console_io.h"
#include "shell/line_editor.h"

namespace shell {

namespace {

// One template for every line read, as DOS keeps it in its input buffer.
Text& LastLine() {
  static Text line;
  return line;
}

// DOS's own line editing (line_editor.h) as a line rule.
class DosLineRule : public LineRule {
 public:
  explicit DosLineRule(size_t maxChars) : maxChars_(maxChars) { edit_.templ = LastLine(); }
  LineRuleStep Key(LineKey key) override {
    const LineEditStep step = EditLine(edit_, key, maxChars_);
    edit_ = step.edit;
    return {step.echo, false, {}};
  }
  LineEdit::End end() const override { return edit_.end; }
  Text line() const override { return edit_.line; }

 private:
  LineEdit edit_;
  size_t maxChars_;
};

// A column back, also across a line's start; the character there stays unless `erase`.
void StepBack(bool erase) {
  if (platform::WhereX() > 1) {
    platform::WriteText(erase ? "\b \b" : "\b");
    return;
  }
  if (platform::WhereY() <= 1) return;
  const uint8_t column =
      static_cast<uint8_t>(platform::GetTextWindow().right - platform::GetTextWindow().left + 1);
  const uint8_t row = static_cast<uint8_t>(platform::WhereY() - 1);
  platform::GotoXY(column, row);
  if (erase) platform::WriteCharAttr(' ', platform::GetTextAttr(), 1);
}

void ShowEcho(const Text& echo) {
  Text run;
  for (char c : echo) {
    if (c != '\b' && c != kEchoLeft && c != '\n') {
      run += c;
      continue;
    }
    if (!run.empty()) platform::WriteText(run);
    run.clear();
    if (c == '\n') {
      platform::WriteLine();
    } else {
      StepBack(c == '\b');
    }
  }
  if (!run.empty()) platform::WriteText(run);
}

}  // namespace

Text LineTemplate() { return LastLine(); }

Text ReadLineBy(LineRule& rule, KeyReader readKey, const std::function<void()>& writePrompt,
                bool* cancelled) {
  while (rule.end() == LineEdit::End::kNone) {
    LineKey key;
    key.character = readKey();
    if (key.character == 0) key.scan = readKey();
    const LineRuleStep step = rule.Key(key);
    ShowEcho(step.echo);
    if (step.prompt && writePrompt) writePrompt();
    ShowEcho(step.then);
  }
  if (cancelled) *cancelled = rule.end() == LineEdit::End::kCancelled;
  if (rule.end() != LineEdit::End::kEntered) return {};
  LastLine() = rule.line();
  return rule.line();
}

Text ReadLine(KeyReader readKey, bool* cancelled, size_t maxChars) {
  DosLineRule rule(maxChars);
  return ReadLineBy(rule, readKey, nullptr, cancelled);
}

}  // namespace shell
