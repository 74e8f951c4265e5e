#pragma once
// Menus, message boxes and the masked digit entry field, drawn in the window of `kit.WindowFrame`.

#include <cstdint>
#include <initializer_list>
#include <vector>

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

// Runs the menu of kit.MenuItems / kit.MenuHotkeyPos; sets kit.MenuChoice (0 after Esc) and
// kit.LastKey. `breakAfter` 0: no break. The installer's menus are always vertical.
void RunMenu(uint8_t hotkeyColour, uint8_t selectedBackground, uint8_t breakAfter, uint8_t count,
             bool horizontal);

// The mouse box of a menu wait and what the last hit test saw.
struct MouseBox {
  int16_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool movedLeft = false, movedRight = false, movedUp = false, movedDown = false;
  bool moved = false;
  int16_t pressCount = 0;
};
// True on activity (a move out of the box or a left-button press).
bool MouseHitTest(MouseBox& box);

void MessageBoxAnyKey(const Text& text, uint8_t background);
void BackPrompt();
// Masked digit entry on the current row; see the field rules of the kit. Returns the field.
Text EnterDigits(const Text& initialText, uint8_t lastPosition, uint8_t separatorCount,
                 uint8_t separator);

}  // namespace screenkit
