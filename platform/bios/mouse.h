#pragma once
// Inside the platform: the mouse driver's side toward the fronts, which move the pointer and
// press its buttons (the programs ask the driver through services.h).

#include <cstdint>

namespace platform::internal {

// The driver's view of the pointer (ignored without a driver): a move by points, a button
// (0 left, 1 right, 2 middle) going down or up.
void MoveMouse(int dx, int dy);
void PressMouseButton(uint16_t button, bool down);
// A mouse move or click that no query has seen yet makes a poll for a key return at once, so
// that a program asking the mouse next sees it; but only for this many polls, then it waits for
// the next query without keeping the program from its sleep (a loop that only reads keys).
constexpr uint16_t kUnseenMousePolls = 3;
// Whether a poll for a key that finds none is to return at once for an unseen mouse event;
// `unseenPolls` counts the polls since the last move or click (the caller resets it then).
bool MouseEventFresh(uint16_t& unseenPolls);

}  // namespace platform::internal
