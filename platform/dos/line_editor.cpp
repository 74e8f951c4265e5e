/*
 * Works out, from one key and a copy of the line's state, the next state and the text to echo.
 * EditLine first settles a line that has ended or a pending F2 or F4, then passes the key to a
 * Step, directly or through Extended. Step changes line, template position and echo together, so
 * the three stay in agreement. Nothing is kept between calls: the caller must pass the returned
 * state in with the next key.
 */
#include "platform/dos/line_editor.h"

#include <algorithm>

#include "platform/bios/console_rules.h"

namespace platform::internal {

namespace {

// How the screen shows a character of the line at `column` of the window.
Text Shown(char c, unsigned column) {
  if (c == '\t') return Text(BlanksToTabStop(column), ' ');
  const auto code = static_cast<uint8_t>(c);
  // Control codes take two columns, a caret and the code plus 64: 26 shows as ^Z.
  return code < ' ' ? Text{'^', static_cast<char>(code + '@')} : Text(1, c);
}

// The columns the echo of `line` takes from `start` on.
size_t EchoWidth(const Text& line, unsigned start) {
  // Walks the line from its start, because a tab's width depends on the column reached before it.
  unsigned column = start;
  for (char c : line) column += static_cast<unsigned>(Shown(c, column).size());
  return column - start;
}

class Step {
 public:
  Step(const LineEdit& edit, size_t maxChars) : maxChars_(maxChars) { result_.edit = edit; }
  LineEditStep Result() const { return result_; }
  LineEdit& edit() { return result_.edit; }

  // A character typed or taken from the template; false when the line is full.
  bool Add(char c, bool fromTemplate) {
    LineEdit& e = edit();
    if (e.line.size() >= maxChars_) return false;
    // The echo is worked out before `c` joins the line, so its column is the one just after the
    // existing text.
    result_.echo +=
        Shown(c, e.startColumn + static_cast<unsigned>(EchoWidth(e.line, e.startColumn)));
    e.line += c;
    // Typing over uses up a template character, inserting does not: with template "ABC", after
    // typing X F1 gives B, but in insert mode still A.
    if ((fromTemplate || !e.insert) && e.templatePos < e.templ.size()) ++e.templatePos;
    return true;
  }
  void Type(char c) {
    if (!Add(c, false)) result_.echo += '\a';
  }
  // The template's characters from its position to `end`.
  void CopyTemplate(size_t end) {
    LineEdit& e = edit();
    // F1 passes a position one further on, which at the template's end would lie past it. A full
    // line ends the copy without the bell that Type gives.
    end = std::min(end, e.templ.size());
    while (e.templatePos < end && Add(e.templ[e.templatePos], true)) {
    }
  }
  void TakeBack() {
    LineEdit& e = edit();
    if (e.line.empty()) return;
    const size_t width = EchoWidth(e.line, e.startColumn);
    e.line.pop_back();
    // One '\b' for each column the last character took, so two for ^Z and the whole gap for a tab.
    result_.echo += Text(width - EchoWidth(e.line, e.startColumn), '\b');
    if (e.templatePos > 0) --e.templatePos;
  }
  // Where the template next holds `c` after its current character; npos when nowhere.
  size_t NextInTemplate(char c) const {
    const LineEdit& e = result_.edit;
    return e.templatePos < e.templ.size() ? e.templ.find(c, e.templatePos + 1) : Text::npos;
  }
  void StartAfresh(const char* mark) {
    LineEdit& e = edit();
    result_.echo += mark;
    result_.echo += '\n';
    e.line.clear();
    e.templatePos = 0;
    e.insert = false;
    e.startColumn = 1;
  }
  void Echo(const char* text) { result_.echo += text; }

 private:
  LineEditStep result_;
  size_t maxChars_;
};

void Extended(Step& step, uint8_t scan) {
  LineEdit& e = step.edit();
  switch (scan) {
    case kScanF1:
    case kScanRight: step.CopyTemplate(e.templatePos + 1); break;
    case kScanF2: e.pending = LineEdit::Pending::kCopyUpTo; break;
    case kScanF3: step.CopyTemplate(e.templ.size()); break;
    case kScanF4: e.pending = LineEdit::Pending::kSkipUpTo; break;
    case kScanF5: {
      // Copied first, since StartAfresh clears the line that becomes the template.
      const Text line = e.line;
      step.StartAfresh("@");
      e.templ = line;
      break;
    }
    case kScanF6: step.Type(static_cast<char>(kKeyCtrlZ)); break;
    case kScanLeft: step.TakeBack(); break;
    case kScanIns: e.insert = !e.insert; break;
    case kScanDel:
      if (e.templatePos < e.templ.size()) ++e.templatePos;
      break;
    default: break;
  }
}

}  // namespace

LineEditStep EditLine(const LineEdit& edit, LineKey key, size_t maxChars) {
  Step step(edit, maxChars);
  LineEdit& e = step.edit();
  if (e.end != LineEnd::kNone) return step.Result();
  if (e.pending != LineEdit::Pending::kNone) {
    const LineEdit::Pending pending = e.pending;
    // Cleared before the key is looked at, so an extended key or a character not found ends the
    // wait and does nothing else.
    e.pending = LineEdit::Pending::kNone;
    if (key.character == 0) return step.Result();
    const size_t found = step.NextInTemplate(static_cast<char>(key.character));
    if (found == Text::npos) return step.Result();
    if (pending == LineEdit::Pending::kCopyUpTo) {
      // The found character itself is not copied: with template "HELLO" at 0, F2 and L add "HE"
      // and leave the position at 2. F4 and L move to 2 and add nothing.
      step.CopyTemplate(found);
    } else {
      e.templatePos = found;
    }
    return step.Result();
  }
  switch (key.character) {
    case 0: Extended(step, key.scan); break;
    case kKeyEnter:
      e.end = LineEnd::kEntered;
      e.templ = e.line;
      e.templatePos = 0;
      step.Echo("\n");
      break;
    case kKeyCtrlC:
      e.end = LineEnd::kCancelled;
      step.Echo("^C\n");
      break;
    case kKeyBackspace: step.TakeBack(); break;
    case kKeyEsc: step.StartAfresh("\\"); break;
    case kKeyTab: step.Type('\t'); break;
    case kKeyCtrlZ: step.Type(static_cast<char>(kKeyCtrlZ)); break;
    default:
      if (key.character >= ' ' && key.character != 127) step.Type(static_cast<char>(key.character));
      break;
  }
  return step.Result();
}

}  // namespace platform::internal
