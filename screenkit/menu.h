#pragma once
// Menus, message boxes and the masked digit entry field, drawn in the window of `kit.WindowFrame`.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "screenkit/colours.h"
#include "screenkit/kit.h"

namespace screenkit {

struct MenuEntry {
  Text text;
  uint8_t hotkeyPos;  // 1-based position of the hotkey letter in `text`
};
// Fills kit.MenuItems / kit.MenuHotkeyPos from item 1 on (at most kMaxMenuItems); the items
// after the given ones stay as they are.
void SetMenuItems(std::initializer_list<MenuEntry> entries);
void SetMenuItems(const std::vector<MenuEntry>& entries);

struct MenuLayout {
  PcColour hotkeyColour = kWhite;
  PcColour selectedBackground = kMagenta;
  uint8_t breakAfter = 0;  // a line break after this item; 0: none
  bool horizontal = false;
};
// Items one under the other, a line break after item `breakAfter` (0: none).
constexpr MenuLayout VerticalMenu(PcColour hotkeyColour, PcColour selectedBackground,
                                  uint8_t breakAfter) {
  return MenuLayout{hotkeyColour, selectedBackground, breakAfter, false};
}
// Items side by side on one row.
constexpr MenuLayout HorizontalMenu(PcColour hotkeyColour, PcColour selectedBackground) {
  return MenuLayout{hotkeyColour, selectedBackground, 0, true};
}

// Runs the menu of the first `count` items of kit.MenuItems / kit.MenuHotkeyPos; sets
// kit.MenuChoice (0 after Esc) and kit.LastKey. The installer's menus are always vertical.
void RunMenu(const MenuLayout& layout, uint8_t count);

// The mouse box of a menu wait and what the last hit test saw.
struct MouseBox {
  int16_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool movedLeft = false, movedRight = false, movedUp = false, movedDown = false;
  bool moved = false;
  int16_t pressCount = 0;
};
// True on activity (a move out of the box or a left-button press).
bool MouseHitTest(MouseBox& box);

void MessageBoxAnyKey(const Text& text, PcColour background);
void BackPrompt();
// Masked digit entry on the current row; see the field rules of the kit. Returns the field.
Text EnterDigits(const Text& initialText, uint8_t lastPosition, uint8_t separatorCount,
                 uint8_t separator);

}  // namespace screenkit
