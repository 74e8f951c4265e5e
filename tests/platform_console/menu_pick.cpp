// A program of the PC for the checks of the terminal's pointer in menus: five items, one under
// the other as the installer's main menu has them, or side by side with the argument H, again
// and again. Each choice is named on row 1 ("Wahl 3 #2": item 3, the second choice); Esc ends it.
#include <string>

#include "platform/services.h"
#include "screenkit/menu.h"

namespace {

using namespace screenkit;

int MenuPick() {
  StartKit(CalculatorProfile());
  platform::SetVideoMode(3);
  platform::MouseReset();
  const bool horizontal = !platform::ProgramParams().empty() && platform::ProgramParams()[0] == "H";
  for (int chosen = 1;; ++chosen) {
    kit.WindowFrame = WindowFrameRecord{kRed, kCyan, 11, 7, 70, 15};
    SetMenuItems({{"Eins", 1}, {"Zwei", 1}, {"Drei", 1}, {"Vier", 1}, {"Fuenf", 1}});
    RunMenu(horizontal ? HorizontalMenu(kWhite, kMagenta) : VerticalMenu(kMagenta, kLightGrey, 3),
            5);
    if (kit.MenuChoice == 0) return 0;
    platform::SetTextWindow(1, 1, 80, 25);
    platform::SetBackground(kBlack);
    platform::SetForeground(kLightGrey);
    platform::GotoXY(1, 1);
    platform::WriteText("Wahl " + std::to_string(kit.MenuChoice) + " #" + std::to_string(chosen) +
                        " ");
    // The calculator's kit clears the current window before a vertical menu: the menu's only.
    const WindowFrameRecord& frame = kit.WindowFrame;
    platform::SetTextWindow(frame.left, frame.top, frame.right, frame.bottom);
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, MenuPick); }
