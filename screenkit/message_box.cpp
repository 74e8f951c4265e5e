// The closing prompt of a window: "... mit beliebiger Taste", then the window goes.
#include "screenkit/menu.h"
#include "screenkit/text_limit.h"

namespace screenkit {

void MessageBoxAnyKey(const Text& text, PcColour background) {
  const WindowFrameRecord& frame = kit.WindowFrame;
  SetCursorVisible(false);
  // Nothing written yet (cursor on row 1 or 2): the middle row; else the second-to-last row.
  const int row =
      platform::WhereY() >= 3 ? frame.bottom - frame.top : (frame.bottom - frame.top + 1) / 2 + 1;
  platform::GotoXY(2, static_cast<uint8_t>(row));
  platform::SetBackground(background);
  platform::WriteText(" " + CutText(text, kCenteredLimit) + " mit beliebiger Taste");
  const int rest = (frame.right - frame.left) - platform::WhereX() + 1;
  WriteRepeatedChar(' ', platform::GetTextAttr(), static_cast<uint16_t>(rest > 0 ? rest : 0));
  WaitKeyOrClick();
  SetCursorVisible(true);
  if (kit.LastKey == kExtendedKey) kit.LastKey = platform::ReadKey();
  CloseFramedWindow();
}

void BackPrompt() {
  platform::SetForeground(kDarkGrey);
  MessageBoxAnyKey(
      "Zur\x81"
      "ck",
      kLightGrey);
  platform::SetForeground(kit.WindowFrame.textColour);
}

}  // namespace screenkit
