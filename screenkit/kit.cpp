#include "screenkit/kit.h"

namespace screenkit {

KitState kit;

void StartKit(const KitProfile& profile) {
  kit = KitState{};
  kit.profile = profile;
  kit.StartMode = platform::GetVideoMode();
}

void SetCursorVisible(bool visible) {
  if (visible) {
    platform::SetCursorShape(6, 7);
  } else {
    platform::SetCursorShape(0x20, 0);
  }
  platform::SetCtrlBreakCheck(visible);
}

void WriteRepeatedChar(uint8_t character, uint8_t attr, uint16_t count) {
  platform::WriteCharAttr(character, attr, count);
}

Text TwoDigitText(uint16_t value) {
  Text text = std::to_string(value);
  if (text.size() == 1) text.insert(text.begin(), '0');
  return text;
}

void FlushKeyboard() { platform::FlushTypeAhead(); }

}  // namespace screenkit
