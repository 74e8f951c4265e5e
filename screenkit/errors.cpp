// The error tone, error messages and the fatal stop.
#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace screenkit {

void ErrorTone() {
  struct Tone {
    uint16_t hz;
    uint32_t ms;
  };
  static constexpr Tone kTones[] = {{8000, 1}, {5000, 1}, {400, 7}, {500, 5}, {9000, 2}};
  for (const Tone& tone : kTones) {
    platform::ToneOn(tone.hz);
    platform::WaitMilliseconds(tone.ms);
  }
  platform::ToneOff();
}

void ErrorMessage(const Text& text) {
  platform::WriteLine(" " + CutText(text, kMessageLimit));
  ErrorTone();
  platform::GotoXY(2, platform::WhereY());
  WaitKeyOrClick();
  if (kit.LastKey == kExtendedKey) kit.LastKey = platform::ReadKey();
}

void ReportError(const Text& text) {
  ErrorMessage(text);
  kit.ErrorOccurred = true;
}

void FatalError(const Text& text) {
  const Text message = CutText(text, kit.profile.fatalTextLimit);
  switch (kit.profile.fatalStyle) {
    case FatalStyle::kWriteAndWaitKeyOrClick:
      platform::WriteLine(message);
      WaitKeyOrClick();
      break;
    case FatalStyle::kErrorMessage: ErrorMessage(message); break;
    case FatalStyle::kMessageWaitKey: MessageWaitKey(message); break;
  }
  LeaveProgram(1);
}

void LeaveProgram(int exitCode) {
  platform::SetVideoMode(kit.StartMode);
  platform::Halt(exitCode);
}

}  // namespace screenkit
