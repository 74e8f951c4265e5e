// DOS's buffered line input (function 0Ah): a line rule (DOS's own, or a resident editor in its
// place) on the keys read, its echo on the screen, and the running program's template.
#include "platform/core/machine.h"
#include "platform/dos/line_editor.h"

namespace platform {

namespace {

Text& LastLine() { return internal::TheMachine().run.lineInput.lastLine; }

// DOS's own line editing (line_editor.h) as a line rule.
class DosLineRule : public LineRule {
 public:
  explicit DosLineRule(size_t maxChars) : maxChars_(maxChars) {
    edit_.templ = LastLine();
    edit_.startColumn = WhereX();
  }
  LineRuleStep Key(LineKey key) override {
    const internal::LineEditStep step = internal::EditLine(edit_, key, maxChars_);
    edit_ = step.edit;
    return {step.echo, false, {}};
  }
  LineEnd end() const override { return edit_.end; }
  Text line() const override { return edit_.line; }

 private:
  internal::LineEdit edit_;
  size_t maxChars_;
};

// A column back, also across a line's start; the character there stays unless `erase`.
void StepBack(bool erase) {
  if (WhereX() > 1) {
    WriteText(erase ? "\b \b" : "\b");
    return;
  }
  if (WhereY() <= 1) return;
  const uint8_t column = static_cast<uint8_t>(GetTextWindow().right - GetTextWindow().left + 1);
  const uint8_t row = static_cast<uint8_t>(WhereY() - 1);
  GotoXY(column, row);
  if (erase) WriteCharAttr(' ', GetTextAttr(), 1);
}

void ShowEcho(const Text& echo) {
  Text run;
  for (char c : echo) {
    if (c != '\b' && c != kEchoLeft && c != '\n') {
      run += c;
      continue;
    }
    if (!run.empty()) WriteText(run);
    run.clear();
    if (c == '\n') {
      WriteLine();
    } else {
      StepBack(c == '\b');
    }
  }
  if (!run.empty()) WriteText(run);
}

}  // namespace

Text LineTemplate() { return LastLine(); }

Text ReadLineByRule(LineRule& rule, KeyReader readKey, const std::function<void()>& writePrompt,
                    bool* cancelled) {
  while (rule.end() == LineEnd::kNone) {
    LineKey key;
    key.character = readKey();
    if (key.character == 0) key.scan = readKey();
    const LineRuleStep step = rule.Key(key);
    ShowEcho(step.echo);
    if (step.prompt && writePrompt) writePrompt();
    ShowEcho(step.then);
  }
  if (cancelled) *cancelled = rule.end() == LineEnd::kCancelled;
  if (rule.end() != LineEnd::kEntered) return {};
  LastLine() = rule.line();
  return rule.line();
}

Text ReadBufferedLine(KeyReader readKey, bool* cancelled, size_t maxChars) {
  DosLineRule rule(maxChars);
  return ReadLineByRule(rule, readKey, nullptr, cancelled);
}

}  // namespace platform
