#include "installer/installer_flow.h"
#include "installer/path_rules.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

void EnterPath(Text& result, const Text& defaultPath) {
  PathEdit edit = StartPathEdit(defaultPath);
  ErrorTone();
  const uint8_t row = platform::WhereY();
  const WindowFrameRecord frame = kit.WindowFrame;
  const uint8_t lineRow = static_cast<uint8_t>(frame.top + row - 1);
  platform::SetTextWindow(static_cast<uint8_t>(frame.left + 1), lineRow,
                          static_cast<uint8_t>(frame.left + 58), lineRow);
  platform::SetBackground(kLightGrey);
  platform::ClearWindow();
  while (!edit.done) {
    platform::GotoXY(2, 1);
    platform::WriteText(edit.text);
    platform::ClearToEndOfLine();
    platform::GotoXY(static_cast<uint8_t>(edit.pos + 1), 1);
    WaitKeyOrClick();
    const uint8_t key = kit.LastKey;
    uint8_t scanCode = 0;
    if (key == kExtendedKey) {
      scanCode = platform::ReadKey();
      kit.LastKey = scanCode;
    }
    ApplyPathKey(edit, key, scanCode);
  }
  if (edit.escaped) kit.ErrorOccurred = true;
  StripTrailingBackslash(edit.text);
  platform::SetTextWindow(frame.left, frame.top, frame.right, frame.bottom);
  platform::GotoXY(static_cast<uint8_t>(edit.pos + 2), row);
  platform::SetBackground(frame.backgroundColour);
  platform::WriteLine();
  result = edit.text;
}

}  // namespace installer
