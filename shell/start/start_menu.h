#pragma once
// The start menu of CONFIG.SYS on the screen, as DOS 6 draws it: the items by number, the one
// chosen highlighted, the countdown of MENUDEFAULT, and the keys of the start-up files (F5, F8)
// at the bottom. Choice by number or arrows and Enter; any key stops the countdown. Without keys
// to come (a headless run whose key script is used up) the default is taken at once. Submenus
// whose defaults lead back to a menu passed since the last key end there: it shows without a
// countdown and waits for a key; with none to come the start takes the default's block.

#include <cstdint>

#include "shell/start/config_sys.h"

namespace shell {

struct MenuOutcome {
  Text block;            // the chosen item's block (in a submenu, its chosen item's)
  bool bypass = false;   // F5: no start-up files
  bool confirm = false;  // F8: each line asked (as it came in, switched by F8)
};
MenuOutcome RunStartMenu(const ConfigSys& config, bool confirm);

}  // namespace shell
