// EnterDigits: a masked field of digits with fixed separators, edited in place.
#include "screenkit/menu.h"
#include "screenkit/text_limit.h"

namespace screenkit {

namespace {

struct Field {
  Text text;
  size_t p = 1;  // typing position, from 1; may lie beyond the text while appending
  uint8_t separator = 0;

  bool IsSeparatorAt(size_t position) const {
    return position >= 1 && position <= text.size() &&
           static_cast<uint8_t>(text[position - 1]) == separator;
  }

  void TypeDigit(uint8_t digit) {
    if (IsSeparatorAt(p)) ++p;
    if (p <= text.size()) {
      text[p - 1] = static_cast<char>(digit);
    } else if (text.size() < kFieldLimit) {
      text.push_back(static_cast<char>(digit));
    }
    ++p;
  }

  void Backspace() {
    --p;
    if (IsSeparatorAt(p)) --p;
    if (p >= 1 && p <= text.size()) text[p - 1] = ' ';
    if (p < 1) p = 1;
  }

  void Move(uint8_t scanCode) {
    switch (scanCode) {
      case platform::kScanHome: p = 1; break;
      case platform::kScanEnd: p = text.empty() ? 1 : text.size(); break;
      case platform::kScanLeft:
        if (p > 1) --p;
        break;
      case platform::kScanRight:
        if (p <= text.size()) ++p;
        break;
      default: break;
    }
  }
};

}  // namespace

Text EnterDigits(const Text& initialText, uint8_t lastPosition, uint8_t separatorCount,
                 uint8_t separator) {
  platform::SetBackground(kLightGrey);
  platform::SetForeground(kRed);
  Field field{CutText(initialText, kFieldLimit), 1, separator};
  do {
    const uint8_t row = platform::WhereY();
    platform::GotoXY(2, row);
    for (size_t k = 1; k <= separatorCount; ++k) {
      if (3 * k <= field.text.size()) field.text[3 * k - 1] = static_cast<char>(separator);
    }
    platform::WriteText(" " + field.text + " ");
    platform::GotoXY(static_cast<uint8_t>(2 + field.p > 255 ? 255 : 2 + field.p), row);
    do {
      if (kit.profile.clockLineInWaits) UpdateClockLine();
    } while (!platform::KeyPressed());
    kit.LastKey = platform::ReadKey();

    const uint8_t key = kit.LastKey;
    if (key >= '0' && key <= '9') {
      if (field.p <= lastPosition) field.TypeDigit(key);
    } else if (key == platform::kKeyBackspace) {
      if (field.p > 1) field.Backspace();
    } else if (key == kExtendedKey) {
      kit.LastKey = platform::ReadKey();
      field.Move(kit.LastKey);
    }
  } while (!(kit.LastKey == platform::kKeyEnter && !field.text.empty()));
  platform::SetForeground(kit.WindowFrame.textColour);
  platform::SetBackground(kit.WindowFrame.backgroundColour);
  return field.text;
}

}  // namespace screenkit
