// The interpreter's questions and pauses, and the Ctrl-C they note.
#include "shell/base/questions.h"

#include <cstring>

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/messages.h"

namespace shell {

namespace {

bool& CtrlCNoted() {
  static bool noted = false;
  return noted;
}

}  // namespace

void Listing::Line(const Text& text) {
  if (stopped_) return;
  Say(text);
  stopped_ = CtrlCTyped() || (pauses_ && ++lines_ % 23 == 0 && Pause());
}

void NoteCtrlC() { CtrlCNoted() = true; }

bool TakeNotedCtrlC() {
  const bool noted = CtrlCNoted();
  CtrlCNoted() = false;
  return noted;
}

bool CtrlCTyped() {
  if (!platform::TakeCtrlBreak()) return false;
  platform::WriteLine("^C");
  NoteCtrlC();
  return true;
}

// Its text is standard output, so that "PAUSE > NUL" waits without a word, as in DOS.
bool Pause() {
  Out(messages::kPause);
  const uint8_t key = ReadInputKey();
  if (key == 0) ReadInputKey();
  if (key == platform::kKeyCtrlC) {
    platform::WriteLine("^C");
    NoteCtrlC();
    return true;
  }
  Say("");
  return false;
}

bool AskYesNo(const char* question) {
  for (;;) {
    platform::WriteText(Text(question) + " ");
    bool cancelled = false;
    const Text answer = UpperCase(Trim(platform::ReadBufferedLine(ReadInputKey, &cancelled)));
    if (cancelled) NoteCtrlC();
    if (cancelled || answer == "N") return false;
    if (answer == "J") return true;
  }
}

namespace {

// The key of `answers` pressed, in upper case; 0 for Ctrl-C when it counts.
char AnswerKey(const Text& question, const char* answers, bool ctrlCEnds) {
  platform::WriteText(question + " ");
  for (;;) {
    const uint8_t key = ReadInputKey();
    if (key == 0) {
      ReadInputKey();  // an extended key's scan code
      continue;
    }
    if (key == platform::kKeyCtrlC && ctrlCEnds) {
      platform::WriteLine("^C");
      NoteCtrlC();
      return 0;
    }
    const char typed = static_cast<char>(key);
    const char upper = UpperCase(Text(1, typed))[0];
    if (upper != 0 && std::strchr(answers, upper) != nullptr) {
      platform::WriteLine(Text(1, typed));
      return upper;
    }
  }
}

}  // namespace

bool AskYesNoKey(const Text& question) { return AnswerKey(question, "JN", false) == 'J'; }

char AskKey(const Text& question, const char* answers) {
  return AnswerKey(question, answers, true);
}

}  // namespace shell
