#pragma once
// A key script played into a terminal run, as the headless front plays one: one item a poll for
// a key, once the program has taken every key before it; its keys join the typed ones, its
// waits pass in real time.

#include <cstdint>
#include <deque>

#include "platform/fronts/terminal_carry.h"

namespace platform::terminal {

// Takes the script's next item into `item` when it is due at `nowMs` (monotonic): the keys
// typed and scripted before it are taken (none is queued, `keyWaiting` false: none waits in the
// buffer) and the wait before it is over. False, taking nothing, while it is not.
bool TakeDueItem(TerminalCarry& carry, int64_t nowMs, bool keyWaiting, internal::ScriptItem& item);
// What the item does: a key joins the typed ones (a Ctrl-C that the program's check takes ends
// it as Ctrl-Break), a click or move goes to the mouse driver, a wait sets when the next is due.
// True when it moved or clicked the mouse.
bool PlayItem(TerminalCarry& carry, const internal::ScriptItem& item, int64_t nowMs);

// Whether a program's look for one key (`character`; 0: the extended key `scan`) lets the
// script's next item come at once: it is that key, or a wait before whatever comes.
bool ScriptOffers(const std::deque<internal::ScriptItem>& script, uint8_t character, uint8_t scan);

}  // namespace platform::terminal
