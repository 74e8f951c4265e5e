// RunMenu: hotkeys, arrows, Enter, Esc and mouse pushes over the items of kit.MenuItems.
#include "screenkit/menu.h"

#include "screenkit/text_limit.h"

namespace screenkit {

namespace {

constexpr uint8_t kBlank = ' ';

// The mouse is put in the middle of the screen at every wait; leaving this box is one step.
constexpr int16_t kMouseX = 316, kMouseY = 96;
constexpr int16_t kMouseReachX = 50, kMouseReachY = 15;

// Whether `key` is the upper-case hotkey letter of an item; an item whose hotkey position
// lies outside its text has no hotkey.
bool IsHotkey(const Text& item, uint8_t position, uint8_t key) {
  if (position < 1 || position > item.size()) return false;
  return platform::AsciiCapital(static_cast<uint8_t>(item[position - 1])) == key;
}

// `targets`: where the items stand, for a front that shows a pointer of its own; offered once
// the mouse is in the middle of its box, so the movement that front makes counts from there.
void WaitForInput(MouseBox& box, platform::PointerTargets& targets) {
  platform::MouseSetPosition(kMouseX, kMouseY);
  box.minX = kMouseX - kMouseReachX;
  box.maxX = kMouseX + kMouseReachX;
  box.minY = kMouseY - kMouseReachY;
  box.maxY = kMouseY + kMouseReachY;
  targets.chosen = kit.MenuChoice;
  platform::OfferPointerTargets(targets);
  FlushKeyboard();
  // As in WaitKeyOrClick: keyboard first, and the pass's answers decide.
  bool keyWaiting = false, activity = false;
  do {
    if (kit.profile.clockLineInWaits) UpdateClockLine();
    keyWaiting = platform::KeyPressed();
    activity = MouseHitTest(box);
  } while (!activity && !keyWaiting);
  if (keyWaiting) kit.LastKey = platform::AsciiCapital(platform::ReadKey());
}

void MoveSelection(const MouseBox& box, uint8_t count, bool horizontal) {
  kit.LastKey = box.moved ? kBlank : platform::ReadKey();
  const bool forward = horizontal ? (kit.LastKey == platform::kScanRight || box.movedRight)
                                  : (kit.LastKey == platform::kScanDown || box.movedDown);
  const bool back = horizontal ? (kit.LastKey == platform::kScanLeft || box.movedLeft)
                               : (kit.LastKey == platform::kScanUp || box.movedUp);
  if (forward && kit.MenuChoice < count) ++kit.MenuChoice;
  if (back && kit.MenuChoice > 1) --kit.MenuChoice;
  kit.LastKey = kBlank;
}

// Returns where the item's bar stands on the screen.
platform::PointerItem DrawItem(const Text& item, uint8_t hotkeyPos, uint8_t itemBackground,
                               uint8_t hotkeyColour, bool horizontal) {
  const WindowFrameRecord& frame = kit.WindowFrame;
  const int length = static_cast<int>(item.size());
  platform::GotoXY(static_cast<uint8_t>(platform::WhereX() + 1), platform::WhereY());
  const platform::Rect window = platform::GetTextWindow();
  platform::PointerItem place;
  place.row = static_cast<uint8_t>(window.top + platform::WhereY() - 1);
  place.left = static_cast<uint8_t>(window.left + platform::WhereX() - 1);
  platform::SetBackground(itemBackground);
  platform::WriteText(" " + item);
  int end = platform::WhereX() - 1;  // the bar's last column in the window
  if (horizontal) {
    platform::WriteText(" ");
    ++end;
  } else {
    const int rest = (frame.right - frame.left) - 2 - length;
    const uint16_t count = static_cast<uint16_t>(rest > 0 ? rest : 0);
    WriteRepeatedChar(kBlank, platform::GetTextAttr(), count);
    end += count;
  }
  place.right = static_cast<uint8_t>(window.left + end - 1);
  platform::SetForeground(hotkeyColour);
  const int hotkeyColumn = horizontal ? platform::WhereX() + hotkeyPos - length - 2 : hotkeyPos + 2;
  platform::GotoXY(static_cast<uint8_t>(hotkeyColumn), platform::WhereY());
  if (hotkeyPos >= 1 && hotkeyPos <= item.size())
    platform::WriteText(item.substr(hotkeyPos - 1, 1));
  if (horizontal) {
    platform::GotoXY(static_cast<uint8_t>(platform::WhereX() + 4 + length - hotkeyPos),
                     platform::WhereY());
  } else {
    platform::GotoXY(1, static_cast<uint8_t>(platform::WhereY() + 1));
  }
  platform::SetForeground(frame.textColour);
  return place;
}

void FillMenuItems(const MenuEntry* entries, size_t count) {
  for (size_t i = 0; i < count && i < kMaxMenuItems; ++i) {
    kit.MenuItems[i + 1] = entries[i].text;
    kit.MenuHotkeyPos[i + 1] = entries[i].hotkeyPos;
  }
}

}  // namespace

void SetMenuItems(std::initializer_list<MenuEntry> entries) {
  FillMenuItems(entries.begin(), entries.size());
}

void SetMenuItems(const std::vector<MenuEntry>& entries) {
  FillMenuItems(entries.data(), entries.size());
}

bool MouseHitTest(MouseBox& box) {
  int16_t x = 0, y = 0;
  uint16_t buttons = 0;
  platform::MouseGetPosition(x, y, buttons);
  const bool sideways = kit.profile.horizontalMouse;
  box.movedLeft = sideways && x < box.minX;
  box.movedRight = sideways && x > box.maxX;
  box.movedUp = y < box.minY;
  box.movedDown = y > box.maxY;
  const uint16_t presses = platform::MousePressCount(0);
  box.pressCount = static_cast<int16_t>(presses > 0x7FFF ? 0x7FFF : presses);
  box.moved = box.movedLeft || box.movedRight || box.movedUp || box.movedDown;
  return box.moved || box.pressCount > 0;
}

void RunMenu(const MenuLayout& layout, uint8_t count) {
  const KitProfile& profile = kit.profile;
  const bool horizontal = layout.horizontal && profile.horizontalMenus;
  const uint8_t hotkeyColour = layout.hotkeyColour;
  const uint8_t selectedBackground = layout.selectedBackground;
  const uint8_t breakAfter = layout.breakAfter;
  if (count > profile.menuSize) count = profile.menuSize;
  Text items[kMaxMenuItems + 1];
  for (uint8_t i = 1; i <= count; ++i) items[i] = CutText(kit.MenuItems[i], kMenuItemLimit);

  SetCursorVisible(false);
  if (profile.clearWindowBeforeVerticalMenu && !horizontal) platform::ClearWindow();
  OpenFramedWindow(horizontal);
  kit.MenuChoice = profile.menuStartsAtDefault ? kit.MenuDefault : 1;
  if (kit.MenuChoice < 1 || kit.MenuChoice > count) kit.MenuChoice = 1;
  kit.LastKey = kClickKey;
  MouseBox box;
  platform::MouseHide();
  if (profile.menuResetsPressCount) platform::MousePressCount(0);

  uint8_t itemBackground[kMaxMenuItems + 1] = {};
  platform::PointerTargets targets;
  targets.count = count;
  targets.horizontal = horizontal;
  targets.wheelMoves = true;
  bool firstPass = true;
  for (;;) {
    if (firstPass) {
      firstPass = false;
    } else {
      WaitForInput(box, targets);
    }
    const WindowFrameRecord& frame = kit.WindowFrame;
    platform::SetForeground(frame.textColour);
    platform::GotoXY(1, horizontal ? 1 : 2);
    for (uint8_t i = 1; i <= count; ++i) {
      itemBackground[i] = frame.backgroundColour;
      if (IsHotkey(items[i], kit.MenuHotkeyPos[i], kit.LastKey)) kit.MenuChoice = i;
    }
    if (kit.LastKey == kExtendedKey || box.moved) MoveSelection(box, count, horizontal);
    if (kit.MenuChoice >= 1 && kit.MenuChoice <= count) {
      itemBackground[kit.MenuChoice] = selectedBackground;
    }
    for (uint8_t i = 1; i <= count; ++i) {
      targets.items[i - 1] =
          DrawItem(items[i], kit.MenuHotkeyPos[i], itemBackground[i], hotkeyColour, horizontal);
      if (i == breakAfter) platform::WriteLine();
    }
    platform::SetBackground(frame.backgroundColour);

    const bool hotkeyOfChoice =
        kit.MenuChoice >= 1 && kit.MenuChoice <= count &&
        IsHotkey(items[kit.MenuChoice], kit.MenuHotkeyPos[kit.MenuChoice], kit.LastKey);
    const bool enterOrEsc = kit.LastKey == platform::kKeyEnter || kit.LastKey == platform::kKeyEsc;
    if (enterOrEsc || hotkeyOfChoice || box.pressCount > 0) break;
  }
  platform::OfferPointerTargets(platform::PointerTargets());
  if (kit.LastKey == platform::kKeyEsc) kit.MenuChoice = 0;
  SetCursorVisible(true);
}

}  // namespace screenkit
