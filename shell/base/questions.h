#pragma once
// The interpreter's questions and pauses, and Ctrl-C that they or a command meet, which is noted
// for the session: it asks whether the batch files end.

#include "shell/base/text_rules.h"

namespace shell {

// Ctrl-C that a command met (at a question, at a pause, between its steps).
void NoteCtrlC();
bool TakeNotedCtrlC();
// Between the steps of a long command: a waiting Ctrl-C is taken, shown ("^C") and noted.
bool CtrlCTyped();
// True when the key was Ctrl-C (noted).
bool Pause();
// Asks until the answer is J or N (Ctrl-C: N, noted).
bool AskYesNo(const char* question);
// Lines of a listing, with a pause after each screenful when asked; Ctrl-C between the lines
// or at a pause ends it.
class Listing {
 public:
  explicit Listing(bool pauses) : pauses_(pauses) {}
  void Line(const Text& text);  // nothing once stopped
  bool stopped() const { return stopped_; }

 private:
  bool pauses_;
  bool stopped_ = false;
  unsigned lines_ = 0;
};
// Waits for the single key J or N (either case), echoes it and ends the line; ignores the rest.
bool AskYesNoKey(const Text& question);
// The same for the keys of `answers` (upper case letters): the letter of the key pressed, or 0
// for Ctrl-C (shown and noted), which ends the question.
char AskKey(const Text& question, const char* answers);

}  // namespace shell
