#pragma once
// What DOS makes of a name of one directory entry: the 8.3 cut and the device names. Pure rules,
// no host, no machine.

#include "platform/core/device.h"
#include "platform/services.h"

namespace platform::internal {

// A name as DOS stores it: up to 8 characters, then a dot and up to 3 (the extension starts at
// the first dot; a dot with nothing after it goes). Longer parts are cut, as DOS cuts them:
// "LANGERVERZEICHNIS" gives "LANGERVE", "BRIEFKOPF.TEXT" "BRIEFKOP.TEX"; case and wildcards
// stay as spelled. False for what is no name: empty, nothing before the dot, a second dot.
bool CutToDosName(const Text& spelled, Text& cut);

// The device a name stands for, whatever its extension ("nul.txt" is NUL): NUL, CON, PRN, AUX,
// LPT1 to LPT3 and COM1 to COM4; kNone for the name of a file.
Device DeviceOf(const Text& name);

}  // namespace platform::internal
