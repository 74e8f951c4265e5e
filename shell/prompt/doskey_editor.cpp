#include "shell/prompt/doskey_editor.h"

#include <algorithm>

namespace shell {

namespace {

using platform::kScanDel, platform::kScanDown, platform::kScanEnd, platform::kScanF1,
    platform::kScanF2, platform::kScanF3, platform::kScanF4, platform::kScanF6, platform::kScanF7,
    platform::kScanF8, platform::kScanF9, platform::kScanHome, platform::kScanIns,
    platform::kScanLeft, platform::kScanPgDn, platform::kScanPgUp, platform::kScanRight,
    platform::kScanUp;

// The BIOS's scan codes of the keys with Ctrl and Alt that DOSKEY reads.
constexpr uint8_t kScanAltF7 = 110, kScanAltF10 = 113, kScanCtrlLeft = 115, kScanCtrlRight = 116,
                  kScanCtrlEnd = 117, kScanCtrlHome = 119;

using Pending = DoskeyEdit::Pending;

Text Shown(char c) {
  const auto code = static_cast<uint8_t>(c);
  return code < ' ' ? Text{'^', static_cast<char>(code + '@')} : Text(1, c);
}

// The columns the line's characters from `from` to `to` take on the screen.
size_t Width(const Text& line, size_t from, size_t to) {
  size_t width = 0;
  for (size_t i = from; i < to && i < line.size(); ++i) width += Shown(line[i]).size();
  return width;
}

class Editor {
 public:
  Editor(const DoskeyEdit& edit, const DoskeyMemory& memory, size_t maxChars)
      : maxChars_(maxChars) {
    result_.edit = edit;
    result_.memory = memory;
  }
  DoskeyStep Result() const { return result_; }
  DoskeyEdit& e() { return result_.edit; }
  const std::vector<Text>& history() const { return result_.memory.history; }
  void Echo(const Text& text) { result_.shown.echo += text; }

  // The cursor to `position` of the line, the screen's with it.
  void MoveTo(size_t position) {
    position = std::min(position, e().line.size());
    if (position < e().cursor) {
      Echo(Text(Width(e().line, position, e().cursor), kEchoLeft));
    } else {
      for (size_t i = e().cursor; i < position; ++i) Echo(Shown(e().line[i]));
    }
    e().cursor = position;
  }
  // Removes `count` characters at the cursor, redrawing what follows them.
  void DeleteHere(size_t count) {
    const Text gone = e().line.substr(e().cursor, count);
    e().line.erase(e().cursor, count);
    const Text rest = e().line.substr(e().cursor);
    const size_t blanks = Width(gone, 0, gone.size());
    Echo(ShownText(rest) + Text(blanks, ' ') +
         Text(Width(rest, 0, rest.size()) + blanks, kEchoLeft));
  }
  // A character at the cursor: inserted or over the one there.
  void Put(char c, bool insert) {
    DoskeyEdit& edit = e();
    const bool grows = insert || edit.cursor >= edit.line.size();
    if (grows && edit.line.size() >= maxChars_) {
      Echo("\a");
      return;
    }
    if (!grows) {
      const Text old = Shown(edit.line[edit.cursor]);
      edit.line[edit.cursor] = c;
      Echo(Shown(c));
      ++edit.cursor;
      // ^Z over a plain character (or the other way) changes what follows on the screen.
      if (old.size() != Shown(c).size()) Redraw(old.size() > Shown(c).size());
      return;
    }
    edit.line.insert(edit.cursor, 1, c);
    ++edit.cursor;
    const Text rest = edit.line.substr(edit.cursor);
    Echo(Shown(c) + ShownText(rest) + Text(Width(rest, 0, rest.size()), kEchoLeft));
  }
  void Redraw(bool shorter) {
    const Text rest = e().line.substr(e().cursor);
    const size_t blank = shorter ? 1 : 0;
    Echo(ShownText(rest) + Text(blank, ' ') + Text(Width(rest, 0, rest.size()) + blank, kEchoLeft));
  }
  // The line `text` in place of the one shown, the cursor at its end.
  void Replace(const Text& text) {
    const size_t oldWidth = Width(e().line, 0, e().line.size());
    MoveTo(0);
    e().line = text;
    e().cursor = text.size();
    const size_t newWidth = Width(text, 0, text.size());
    Echo(ShownText(text));
    if (oldWidth > newWidth)
      Echo(Text(oldWidth - newWidth, ' ') + Text(oldWidth - newWidth, kEchoLeft));
  }
  void Recall(size_t index) {
    e().recall = index;
    Replace(index < history().size() ? history()[index] : Text());
  }
  // The prompt again, then the line as it stands with the cursor in its place.
  void PromptAgain() {
    result_.shown.prompt = true;
    const Text& line = e().line;
    result_.shown.then = ShownText(line) + Text(Width(line, e().cursor, line.size()), kEchoLeft);
  }
  void FromTemplate(size_t end) {
    const Text templ = e().templ;
    for (size_t i = e().cursor; i < std::min(end, templ.size()); ++i) Put(templ[i], false);
  }
  void Listing() {
    Echo("\n");
    for (size_t i = 0; i < history().size(); ++i)
      Echo(std::to_string(i + 1) + ": " + ShownText(history()[i]) + "\n");
    PromptAgain();
  }
  void Search() {
    const size_t size = history().size();
    if (size == 0) return;
    const Text typed = UpperCase(e().line.substr(0, e().cursor));
    const size_t from = e().recall == 0 ? size : e().recall;
    for (size_t step = 1; step <= size; ++step) {
      const size_t index = (from + size - step) % size;
      if (UpperCase(history()[index]).compare(0, typed.size(), typed) != 0) continue;
      const size_t keep = e().cursor;
      Recall(index);
      MoveTo(keep);
      return;
    }
  }
  void WordLeft() {
    const Text& line = e().line;
    size_t i = e().cursor;
    while (i > 0 && IsBlank(line[i - 1])) --i;
    while (i > 0 && !IsBlank(line[i - 1])) --i;
    MoveTo(i);
  }
  void WordRight() {
    const Text& line = e().line;
    size_t i = e().cursor;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    while (i < line.size() && IsBlank(line[i])) ++i;
    MoveTo(i);
  }
  void ForgetLines() {
    result_.memory.history.clear();
    e().recall = 0;
  }
  void ForgetMacros() { result_.memory.macros.clear(); }
  void Enter() {
    e().end = LineEnd::kEntered;
    Echo("\n");
    RememberLine(result_.memory, e().line);
  }

 private:
  static Text ShownText(const Text& text) {
    Text shown;
    for (char c : text) shown += Shown(c);
    return shown;
  }

  DoskeyStep result_;
  size_t maxChars_;
};

void Extended(Editor& ed, uint8_t scan) {
  DoskeyEdit& e = ed.e();
  const size_t size = ed.history().size();
  switch (scan) {
    case kScanLeft:
      if (e.cursor > 0) ed.MoveTo(e.cursor - 1);
      break;
    case kScanRight:
      if (e.cursor < e.line.size()) {
        ed.MoveTo(e.cursor + 1);
      } else {
        ed.FromTemplate(e.cursor + 1);
      }
      break;
    case kScanHome: ed.MoveTo(0); break;
    case kScanEnd: ed.MoveTo(e.line.size()); break;
    case kScanCtrlLeft: ed.WordLeft(); break;
    case kScanCtrlRight: ed.WordRight(); break;
    case kScanIns: e.insert = !e.insert; break;
    case kScanDel:
      if (e.cursor < e.line.size()) ed.DeleteHere(1);
      break;
    case kScanCtrlEnd: ed.DeleteHere(e.line.size() - e.cursor); break;
    case kScanCtrlHome: {
      const size_t count = e.cursor;
      ed.MoveTo(0);
      ed.DeleteHere(count);
      break;
    }
    case kScanUp:
      if (size > 0) ed.Recall(e.recall == 0 ? 0 : std::min(e.recall, size) - 1);
      break;
    case kScanDown:
      if (e.recall + 1 < size) {
        ed.Recall(e.recall + 1);
      } else if (e.recall < size) {
        ed.Recall(size);  // past the newest: an empty line
      }
      break;
    case kScanPgUp:
      if (size > 0) ed.Recall(0);
      break;
    case kScanPgDn:
      if (size > 0) ed.Recall(size - 1);
      break;
    case kScanF7: ed.Listing(); break;
    case kScanF8: ed.Search(); break;
    case kScanF9:
      e.pending = Pending::kLineNumber;
      e.number.clear();
      ed.Echo(Text("\n") + kDoskeyLineNumber);
      break;
    case kScanAltF7: ed.ForgetLines(); break;
    case kScanAltF10: ed.ForgetMacros(); break;
    case kScanF1: ed.FromTemplate(e.cursor + 1); break;
    case kScanF3: ed.FromTemplate(e.templ.size()); break;
    case kScanF2: e.pending = Pending::kCopyUpTo; break;
    case kScanF4: e.pending = Pending::kDeleteUpTo; break;
    case kScanF6: ed.Put(static_cast<char>(platform::kKeyCtrlZ), e.insert); break;
    default: break;
  }
}

// F9's number: digits, BS; Enter shows the line of that number (none: the line as it was).
void LineNumberKey(Editor& ed, LineKey key) {
  DoskeyEdit& e = ed.e();
  if (key.character >= '0' && key.character <= '9' && e.number.size() < 5) {
    e.number += static_cast<char>(key.character);
    ed.Echo(Text(1, static_cast<char>(key.character)));
  } else if (key.character == platform::kKeyBackspace && !e.number.empty()) {
    e.number.pop_back();
    ed.Echo("\b");
  } else if (key.character == platform::kKeyEnter || key.character == platform::kKeyEsc) {
    e.pending = Pending::kNone;
    ed.Echo("\n");
    const size_t number = e.number.empty() || key.character == platform::kKeyEsc
                              ? 0
                              : static_cast<size_t>(std::stoul(e.number));
    if (number >= 1 && number <= ed.history().size()) {
      e.recall = number - 1;
      e.line = ed.history()[number - 1];
      e.cursor = e.line.size();
    }
    ed.PromptAgain();
  }
}

void UpToKey(Editor& ed, Pending pending, uint8_t character) {
  DoskeyEdit& e = ed.e();
  const char c = static_cast<char>(character);
  if (pending == Pending::kCopyUpTo) {
    const size_t found = e.cursor < e.templ.size() ? e.templ.find(c, e.cursor + 1) : Text::npos;
    if (found != Text::npos) ed.FromTemplate(found);
  } else {
    const size_t found = e.cursor < e.line.size() ? e.line.find(c, e.cursor + 1) : Text::npos;
    if (found != Text::npos) ed.DeleteHere(found - e.cursor);
  }
}

}  // namespace

DoskeyEdit StartDoskeyLine(const DoskeyMemory& memory, const Text& templ) {
  DoskeyEdit edit;
  edit.insert = memory.insert;
  edit.recall = memory.history.size();
  edit.templ = templ;
  return edit;
}

DoskeyStep EditDoskeyLine(const DoskeyEdit& edit, const DoskeyMemory& memory, LineKey key,
                          size_t maxChars) {
  Editor ed(edit, memory, maxChars);
  DoskeyEdit& e = ed.e();
  if (e.end != LineEnd::kNone) return ed.Result();
  if (e.pending == Pending::kLineNumber) {
    LineNumberKey(ed, key);
    return ed.Result();
  }
  if (e.pending != Pending::kNone) {
    const Pending pending = e.pending;
    e.pending = Pending::kNone;
    if (key.character != 0) UpToKey(ed, pending, key.character);
    return ed.Result();
  }
  switch (key.character) {
    case 0: Extended(ed, key.scan); break;
    case platform::kKeyEnter: ed.Enter(); break;
    case platform::kKeyCtrlC:
      e.end = LineEnd::kCancelled;
      ed.MoveTo(e.line.size());
      ed.Echo("^C\n");
      break;
    case platform::kKeyBackspace:
      if (e.cursor > 0) {
        ed.MoveTo(e.cursor - 1);
        ed.DeleteHere(1);
      }
      break;
    case platform::kKeyEsc: ed.Replace(""); break;
    case platform::kKeyCtrlZ: ed.Put(static_cast<char>(platform::kKeyCtrlZ), e.insert); break;
    default:
      if (key.character >= ' ' && key.character != 127)
        ed.Put(static_cast<char>(key.character), e.insert);
      break;
  }
  return ed.Result();
}

}  // namespace shell
