// Waiting for the user: a key or a left-button click, or just a key left in the buffer.
#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace screenkit {

void WaitKeyOrClick() {
  FlushKeyboard();
  platform::MousePressCount(0);  // a click made before the wait does not count
  uint16_t presses = 0;
  do {
    if (kit.profile.clockLineInWaits) UpdateClockLine();
    presses = platform::MousePressCount(0);
  } while (presses == 0 && !platform::KeyPressed());
  // A key wins over a click that came with it.
  kit.LastKey = platform::KeyPressed() ? platform::ReadKey() : 1;
}

void MessageWaitKey(const Text& text) {
  platform::WriteLine(CutText(text, kMessageLimit));
  while (!platform::KeyPressed()) {
  }
}

}  // namespace screenkit
