// Waiting for the user: a key or a left-button click, or just a key left in the buffer.
#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace screenkit {

// Each pass looks at the keyboard before the mouse and the pass's own answers decide, so a key
// wins over a click that came with it and nothing is asked for once the wait has ended.
void WaitKeyOrClick() {
  FlushKeyboard();
  platform::MousePressCount(0);  // a click made before the wait does not count
  bool keyWaiting = false;
  uint16_t presses = 0;
  do {
    if (kit.profile.clockLineInWaits) UpdateClockLine();
    keyWaiting = platform::KeyPressed();
    presses = platform::MousePressCount(0);
  } while (presses == 0 && !keyWaiting);
  kit.LastKey = keyWaiting ? platform::ReadKey() : kClickKey;
}

void MessageWaitKey(const Text& text) {
  platform::WriteLine(CutText(text, kMessageLimit));
  while (!platform::KeyPressed()) {
  }
}

}  // namespace screenkit
