#pragma once
// The files of C:\DOS that are no programs: the console driver ANSI.SYS and the country file
// COUNTRY.SYS, as the build writes them (shell/tools/write_system_files.cpp) for a new machine.
// ANSI.SYS begins with a DOS device driver's header for the character device CON; what tells
// this PC's driver from another is the name that follows the header. Pure rules.

#include <cstddef>

#include "shell/base/text_rules.h"

namespace shell {

// How much of a driver file tells which driver it is.
constexpr size_t kDriverHeadBytes = 32;

Text AnsiSysBytes();
Text CountrySysBytes();
// Whether a file beginning with `head` (its first kDriverHeadBytes or fewer) is ANSI.SYS.
bool IsAnsiDriver(const Text& head);

}  // namespace shell
