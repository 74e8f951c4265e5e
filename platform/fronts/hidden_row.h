#pragma once
// A terminal of 24 rows shows 24 of the PC's 25: which one it leaves out. Pure rules.

#include <cstdint>

namespace platform::terminal {

// Row 1 or row 25, whichever lies farther from the cursor and from the cells that changed last,
// so that what the user works on stays in view: never the cursor's row; on a tie the row left
// out so far, so the view does not jump for nothing. `current` is that row (1 or 25),
// `cursorRow` the cursor's (0: it does not show), `changedRows` has bit r-1 for each row r that
// changed.
constexpr int HiddenRow(int current, int cursorRow, uint32_t changedRows) {
  if (cursorRow == 1) return 25;
  if (cursorRow == 25) return 1;
  int fromTop = 25, fromBottom = 25;  // to the nearest row in view that matters
  for (int row = 1; row <= 25; ++row) {
    if (row != cursorRow && ((changedRows >> (row - 1)) & 1u) == 0) continue;
    if (row - 1 < fromTop) fromTop = row - 1;
    if (25 - row < fromBottom) fromBottom = 25 - row;
  }
  if (fromTop > fromBottom) return 1;
  if (fromBottom > fromTop) return 25;
  return current;
}

}  // namespace platform::terminal
