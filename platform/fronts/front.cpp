// The two fronts behind one seam: headless (key script, nothing shown) or the terminal.
#include "platform/fronts/front.h"
#include "platform/fronts/terminal_front.h"
#include "platform/machine/internal.h"

namespace platform::internal {
namespace {

bool Headless() { return TheMachine().run.headless; }

}  // namespace

uint8_t ScanCodeOf(uint8_t character) {
  switch (character) {
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case ' ': return 57;
    default: return 0;
  }
}

void PollInput(bool waitingForKey) {
  if (Headless()) {
    PollHeadless(waitingForKey);
  } else {
    terminal::Poll(waitingForKey);
  }
}

void StartFront() {
  if (!Headless()) terminal::Start();
}

void StopFront() {
  if (!Headless()) terminal::Stop();
}

void SuspendFront() {
  if (!Headless()) terminal::Suspend();
}

void ResumeFront() {
  if (!Headless()) terminal::Resume();
}

void ShowScreen() {
  if (!Headless()) terminal::Show();
}

void SoundBell() {
  if (!Headless()) terminal::Bell();
}

// The terminal has no speaker to tune: one bell for each run of tones (a ToneOn after silence).
void SpeakerChanged(bool on) {
  bool& sounding = TheMachine().run.speakerSounding;
  if (on && !sounding && !Headless()) terminal::Bell();
  sounding = on;
}

void SleepMilliseconds(uint32_t waitMs) {
  if (!Headless()) terminal::Sleep(waitMs);
}

}  // namespace platform::internal
