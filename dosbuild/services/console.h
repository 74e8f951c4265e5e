#pragma once
// The DOS console's own state as the other services touch it: the screen is the PC's, but each
// program keeps its own cursor, read from the BIOS at its first use.

namespace platform {

// After a child program: the cursor is where the child left it, as on the emulated PC, whose
// programs share one screen.
void TakeCursorFromBios();

}  // namespace platform
