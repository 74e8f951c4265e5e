// DATE, TIME, CLS and VER.
#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/commands/commands.h"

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

}  // namespace shell
