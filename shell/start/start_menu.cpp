#include "shell/start/start_menu.h"

#include "shell/base/console_io.h"
#include "shell/base/day_clock.h"
#include "shell/base/messages.h"

namespace shell {

namespace {

constexpr uint8_t kLeft = 5;  // the menu's column
constexpr uint8_t kTitleRow = 2;
constexpr uint8_t kFirstItemRow = 5;
constexpr uint8_t kTimeColumn = 52;  // of "Verbleibende Zeit"
constexpr uint8_t kKeysRow = 25;
using platform::kScanDown, platform::kScanF5, platform::kScanF8, platform::kScanUp;

class MenuScreen {
 public:
  MenuScreen(const StartMenu& menu, bool confirm)
      : menu_(menu), confirm_(confirm), chosen_(menu.defaultItem) {
    normal_ = static_cast<uint8_t>(((menu.background & 7) << 4) | menu.foreground |
                                   (menu.background > 7 ? 0x80 : 0));
    highlight_ = static_cast<uint8_t>(((menu.foreground & 7) << 4) | (menu.background & 0x0F));
  }

  void Draw() {
    WholeScreen();
    platform::SetTextAttr(normal_);
    platform::ClearWindow();
    const Text title = messages::kMenuTitle;
    Put(kLeft, kTitleRow, title, normal_);
    Put(kLeft, kTitleRow + 1, Text(title.size(), '\xCD'), normal_);
    for (size_t i = 0; i < menu_.items.size(); ++i) DrawItem(i);
    DrawKeys();
    DrawChoice();
  }
  void DrawItem(size_t i) {
    const Text line = std::to_string(i + 1) + ". " + menu_.items[i].text;
    Put(kLeft, static_cast<uint8_t>(kFirstItemRow + i), line, i == chosen_ ? highlight_ : normal_);
  }
  void DrawKeys() {
    Put(1, kKeysRow, messages::kMenuKeys + Text(confirm_ ? "[J]" : "[N]"), normal_);
  }
  void DrawTimeLeft(int seconds) {
    const Text text = seconds < 0 ? Text(sizeof messages::kMenuTimeLeft + 1, ' ')
                                  : messages::kMenuTimeLeft + Text(seconds < 10 ? "0" : "") +
                                        std::to_string(seconds);
    Put(kTimeColumn, ChoiceRow(), text, normal_);
    DrawChoice();
  }
  // The choice line, the cursor after its number.
  void DrawChoice() {
    const Text text = messages::kMenuChoice + std::to_string(chosen_ + 1);
    Put(kLeft, ChoiceRow(), text, normal_);
    platform::GotoXY(static_cast<uint8_t>(kLeft + text.size()), ChoiceRow());
  }
  void Choose(size_t item) {
    const size_t before = chosen_;
    chosen_ = item;
    DrawItem(before);
    DrawItem(chosen_);
    DrawChoice();
  }
  void SwitchConfirm() {
    confirm_ = !confirm_;
    DrawKeys();
    DrawChoice();
  }
  size_t chosen() const { return chosen_; }
  bool confirm() const { return confirm_; }

 private:
  uint8_t ChoiceRow() const { return static_cast<uint8_t>(kFirstItemRow + menu_.items.size() + 1); }
  static void Put(uint8_t column, uint8_t row, const Text& text, uint8_t attr) {
    platform::GotoXY(column, row);
    platform::SetTextAttr(attr);
    platform::WriteText(text);
  }

  const StartMenu& menu_;
  bool confirm_;
  size_t chosen_;
  uint8_t normal_ = 7;
  uint8_t highlight_ = 0x70;
};

struct ItemChoice {
  size_t item = 0;
  bool bypass = false;
  bool confirm = false;
  bool shown = true;   // the menu was drawn
  bool keyed = false;  // a key was pressed at it
};

// `waitForKey`: no countdown, not even a MENUDEFAULT of 0 seconds; only a key (or the end of a
// key script) chooses.
ItemChoice ChooseItem(const StartMenu& menu, bool confirm, bool waitForKey) {
  if (menu.timeoutSeconds == 0 && !waitForKey) return {menu.defaultItem, false, confirm, false};
  MenuScreen screen(menu, confirm);
  screen.Draw();
  bool counting = menu.timeoutSeconds > 0 && !waitForKey;
  bool keyed = false;
  const uint32_t start = DayMs();
  int shown = -1;
  for (;;) {
    if (!platform::KeysToCome()) break;
    if (counting) {
      const int left = menu.timeoutSeconds - static_cast<int>(MsSince(start) / 1000);
      if (left <= 0) break;
      if (left != shown) screen.DrawTimeLeft(shown = left);
    }
    if (!platform::KeyPressed()) continue;
    const uint8_t key = platform::ReadKey();
    const uint8_t scan = key == 0 ? platform::ReadKey() : 0;
    keyed = true;
    if (counting) {
      counting = false;
      screen.DrawTimeLeft(-1);
    }
    if (key == platform::kKeyEnter) break;
    if (key >= '1' && key < '1' + menu.items.size()) screen.Choose(static_cast<size_t>(key - '1'));
    if (key != 0) continue;
    if (scan == kScanUp && screen.chosen() > 0) screen.Choose(screen.chosen() - 1);
    if (scan == kScanDown && screen.chosen() + 1 < menu.items.size())
      screen.Choose(screen.chosen() + 1);
    if (scan == kScanF8) screen.SwitchConfirm();
    if (scan == kScanF5) return {screen.chosen(), true, screen.confirm(), true, true};
  }
  return {screen.chosen(), false, screen.confirm(), true, keyed};
}

bool Among(const std::vector<Text>& names, const Text& name) {
  for (const Text& seen : names) {
    if (seen == name) return true;
  }
  return false;
}

}  // namespace

MenuOutcome RunStartMenu(const ConfigSys& config, bool confirm) {
  MenuOutcome outcome;
  outcome.confirm = confirm;
  Text name = "MENU";
  bool shown = false;
  // The menus that defaults took the start through since the last key: a chain of submenus that
  // leads back to one of them would go round for ever, so there the start waits for a key.
  std::vector<Text> passed;
  for (;;) {
    const StartMenu menu = MenuOf(config, name);
    if (menu.items.empty()) break;
    const bool again = Among(passed, name);
    const ItemChoice choice = ChooseItem(menu, outcome.confirm, again);
    shown = shown || choice.shown;
    outcome.confirm = choice.confirm;
    outcome.bypass = choice.bypass;
    const MenuItem& item = menu.items[choice.item];
    // No key came where one was waited for (a key script used up): the default's block, as
    // the start takes it without a menu.
    if (choice.bypass || !item.submenu || (again && !choice.keyed)) {
      outcome.block = choice.bypass ? Text() : item.block;
      break;
    }
    if (choice.keyed) passed.clear();
    passed.push_back(name);
    name = item.block;
  }
  if (shown) {  // the start goes on, on a clear screen
    platform::SetTextAttr(7);
    platform::ClearWindow();
  }
  return outcome;
}

}  // namespace shell
