// Framed windows: a coloured rectangle with a black full-block shadow, and its presets.
#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace screenkit {

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kScreenRight = 80;
constexpr uint8_t kScreenBottom = 25;

uint8_t Clip(int value, uint8_t limit) {
  return static_cast<uint8_t>(value > limit ? limit : value);
}

// Written cell by cell with the BIOS service, so that a block in the last screen cell
// cannot scroll the screen and no block wraps onto the next row.
void DrawShadow(const WindowFrameRecord& frame) {
  platform::SetTextWindow(1, 1, kScreenRight, kScreenBottom);
  platform::SetForeground(kBlack);
  const uint8_t attr = platform::GetTextAttr();
  for (int row = frame.top + 1; row <= frame.bottom + 1 && row <= kScreenBottom; ++row) {
    for (int column = frame.right + 1; column <= frame.right + 2 && column <= kScreenRight;
         ++column) {
      platform::GotoXY(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
      WriteRepeatedChar(kFullBlock, attr, 1);
    }
  }
  const int row = frame.bottom + 1;
  if (row <= kScreenBottom && frame.right > frame.left) {
    platform::GotoXY(static_cast<uint8_t>(frame.left + 1), static_cast<uint8_t>(row));
    WriteRepeatedChar(kFullBlock, attr, static_cast<uint16_t>(frame.right - frame.left));
  }
}

void ClearRectangle(int left, int top, int right, int bottom) {
  platform::SetTextWindow(Clip(left, kScreenRight), Clip(top, kScreenBottom),
                          Clip(right, kScreenRight), Clip(bottom, kScreenBottom));
  platform::ClearWindow();
}

}  // namespace

void OpenFramedWindow(bool withoutShadow) {
  const WindowFrameRecord& frame = kit.WindowFrame;
  if (!withoutShadow || kit.profile.shadowAlwaysDrawn) DrawShadow(frame);
  platform::SetBackground(frame.backgroundColour);
  platform::SetForeground(frame.textColour);
  platform::SetTextWindow(frame.left, frame.top, frame.right, frame.bottom);
  platform::ClearWindow();
  platform::GotoXY(1, 2);
}

void CloseFramedWindow() {
  const WindowFrameRecord& frame = kit.WindowFrame;
  platform::SetBackground(kBlue);
  if (kit.profile.closeStyle == CloseStyle::kInstallerShifted) {
    platform::ClearWindow();
    ClearRectangle(frame.left + 1, frame.top + 1, frame.right + 2, frame.bottom + 1);
  } else {
    ClearRectangle(frame.left, frame.top, frame.right + 2, frame.bottom + 1);
  }
}

namespace {

void SetFrame(PcColour textColour, PcColour backgroundColour, uint8_t left, uint8_t top,
              uint8_t right, uint8_t bottom) {
  kit.WindowFrame = {textColour, backgroundColour, left, top, right, bottom};
}

}  // namespace

void OpenHelpWindow() {
  platform::ClearWindow();
  SetFrame(kBlack, kGreen, 13, 8, 72, 18);
  OpenFramedWindow(false);
}

void SetDialogFrame() { SetFrame(kYellow, kRed, 12, 7, 70, kit.WindowFrame.bottom); }

void OpenCyanWindow(uint8_t kind) {
  const uint8_t top = kind == kCyanAnswerFrame ? 10 : 7;
  SetFrame(kRed, kCyan, 11, top, 70, kind == kCyanMenuWindow ? 15 : 17);
  if (kind != kCyanAnswerFrame) OpenFramedWindow(false);
}

void OpenGreenWindowAt(uint8_t top) {
  SetFrame(kBlack, kGreen, 12, top, 72, 18);
  OpenFramedWindow(false);
}

void WriteCentered(const Text& text, uint8_t centreColumn, uint8_t row) {
  const Text shown = CutText(text, kCenteredLimit);
  const int column = centreColumn - static_cast<int>(shown.size() / 2);
  platform::GotoXY(static_cast<uint8_t>(column < 1 ? 1 : column), row);
  platform::WriteLine(shown);
}

}  // namespace screenkit
