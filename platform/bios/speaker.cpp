// The PC speaker and the BIOS wait service. Headless, both are recorded and a wait moves the
// virtual clock at once; in the terminal a wait really passes.
#include "platform/fronts/front.h"
#include "platform/machine/internal.h"
#include "platform/services.h"

namespace platform {

void ToneOn(uint16_t hz) {
  internal::RunState& run = internal::TheMachine().run;
  if (run.headless) {
    run.tones.push_back(ToneEvent{hz, 0});
  } else {
    internal::SpeakerChanged(true);
  }
}

void ToneOff() {
  internal::RunState& run = internal::TheMachine().run;
  if (run.headless) {
    run.tones.push_back(ToneEvent{0, 0});
  } else {
    internal::SpeakerChanged(false);
  }
}

void WaitMilliseconds(uint32_t ms) {
  internal::RunState& run = internal::TheMachine().run;
  if (ms == 0) return;
  if (run.headless) {
    run.tones.push_back(ToneEvent{0, ms});
    internal::AdvanceClockMs(ms);
  } else {
    internal::SleepMilliseconds(ms);
  }
}

}  // namespace platform
