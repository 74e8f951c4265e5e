#pragma once
// The parts of the internal command table, in any order (command_table.cpp); InternalCommands
// puts them together.

#include <vector>

#include "shell/commands/internal_commands.h"

namespace shell {

std::vector<InternalCommand> BatchCommandRows();
std::vector<InternalCommand> FileCommandRows();
std::vector<InternalCommand> SettingCommandRows();
std::vector<InternalCommand> SystemCommandRows();

}  // namespace shell
