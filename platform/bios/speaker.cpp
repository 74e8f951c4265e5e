// The PC speaker and the BIOS wait service, sounded and waited by the front.
#include "platform/core/front.h"
#include "platform/services.h"

namespace platform {

void ToneOn(uint16_t hz) { internal::TheFront().Tone(hz); }

void ToneOff() { internal::TheFront().Tone(0); }

void WaitMilliseconds(uint32_t ms) {
  if (ms > 0) internal::TheFront().Wait(ms);
}

}  // namespace platform
