#pragma once
// The terminal front: the screen model shown in the user's terminal through ncursesw, the
// terminal's keys and xterm mouse reports fed into the keyboard buffer and the mouse driver.

#include <cstdint>

namespace platform::terminal {

// Switches the terminal's mouse reports off (also after a program that died with them on).
inline constexpr char kMouseReportsOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

void Start();    // takes over the terminal (raw keys, mouse reports); a clear message if too small
void Stop();     // gives it back as it was
void Suspend();  // around a child program, which takes the terminal over itself
void Resume();   // and back: redraws everything, the child drew into the shared model
void Show();     // sends the cells that changed since the last Show
// Reads what the terminal sent; when a program waits for a key and none is there, shows the
// screen and sleeps briefly until input comes, so a waiting loop costs almost nothing.
void Poll(bool waitingForKey);
void Bell();
void Sleep(uint32_t waitMs);  // passes really, still reading keys and showing the screen

}  // namespace platform::terminal
