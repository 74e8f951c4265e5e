// DATE, TIME, PAUSE, CLS, VER and the pauses of long listings.
#include <cstring>

#include "platform/dos_system.h"
#include "shell/commands.h"
#include "shell/console_io.h"
#include "shell/messages.h"

namespace shell {

namespace {

bool SetDate(const Text& text) {
  uint16_t year = 0, month = 0, day = 0;
  return ParseDateText(text, year, month, day) && platform::SetSystemDate(year, month, day);
}

bool SetTime(const Text& text) {
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  return ParseTimeText(text, hour, minute, second, hundredths) &&
         platform::SetSystemTime(hour, minute, second, hundredths);
}

// The next line of the redirected standard input, without its line end (the LF of a CR LF is
// passed over at the next line's start); false at the input's end.
bool ReadInputLine(Text& line) {
  line.clear();
  for (;;) {
    uint8_t byte = 0;
    uint32_t got = 0;
    if (platform::ReadBlock(platform::kStandardInput, &byte, 1, got) != platform::kOk || got == 0 ||
        byte == platform::kKeyCtrlZ)
      return !line.empty();
    if (byte == '\n' && line.empty()) continue;
    if (byte == '\r' || byte == '\n') return true;
    line += static_cast<char>(byte);
  }
}

// Asks for a new value until one is accepted or the answer is empty (the clock stays). Question
// and a redirected answer go to the standard output, as DOS writes them: "ECHO.|DATE >> LOG"
// keeps both lines in the log and shows nothing; a redirected input's end keeps the clock too.
void AskUntilSet(const char* question, const char* refusal, bool (*set)(const Text&)) {
  for (;;) {
    Out(question);
    Text answer;
    bool cancelled = false;
    if (platform::IsConsole(platform::kStandardInput)) {
      answer = Trim(platform::ReadBufferedLine(ReadInputKey, &cancelled));
    } else {
      const bool given = ReadInputLine(answer);
      Say(answer);
      if (!given) return;
      answer = Trim(answer);
    }
    if (cancelled) NoteCtrlC();
    if (cancelled || answer.empty() || set(answer)) return;
    Say(refusal);
  }
}

bool& CtrlCNoted() {
  static bool noted = false;
  return noted;
}

void ShowOrSet(const Text& args, const Text& current, const char* question, const char* refusal,
               bool (*set)(const Text&)) {
  const Text given = Trim(args);
  if (!given.empty()) {
    if (set(given)) return;
    Say(refusal);
  } else {
    Say(current);
  }
  AskUntilSet(question, refusal, set);
}

}  // namespace

void Date(const Text& args) {
  ShowOrSet(args, messages::kCurrentDate + DateText(platform::GetSystemDate()), messages::kNewDate,
            messages::kBadDate, SetDate);
}

void Time(const Text& args) {
  ShowOrSet(args, messages::kCurrentTime + TimeText(platform::GetSystemTime()), messages::kNewTime,
            messages::kBadTime, SetTime);
}

void ClearScreen(const Text&) {
  WholeScreen();
  platform::ClearWindow();
}

void Version(const Text&) {
  Say("");
  Say(kDosVersion);
}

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
