#pragma once
// Inside the platform: the state of the running program's machine and the seams between the
// platform's pieces (machine, files and clock; console, keyboard, mouse and speaker; the fronts).
// Nothing outside platform/ includes this header.

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/launcher.h"
#include "platform/services.h"

namespace platform::internal {

// ---------------------------------------------------------------- key scripts
struct ScriptItem {
  enum class Kind : uint8_t { kKey, kExtendedKey, kClick, kMouseMove, kWait };
  Kind kind = Kind::kKey;
  uint8_t code = 0;        // kKey: the character (code page 437); kExtendedKey: the scan code
  int16_t dx = 0, dy = 0;  // kMouseMove, in points of the 640 x 200 grid
  uint32_t ms = 0;         // kWait
};
// Parses a key script (UTF-8): characters stand for themselves, newlines are ignored, and
// <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Del> <Lt>
// <Click> <Mouse DX DY> <Wait N>. False with a message naming the fault (an unknown <Name>).
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error);

// ---------------------------------------------------------------- the running program's state
struct ScreenState {
  uint16_t videoMode = 3;
  Cell cells[25][80];
  Rect window;
  uint8_t attr = 7;
  uint8_t cursorColumn = 1, cursorRow = 1;  // screen coordinates
  uint8_t cursorStart = 6, cursorEnd = 7;
  bool ctrlBreakCheck = true;
  bool dirty = true;  // changed since the front last showed it
};

struct KeyboardState {
  std::deque<std::pair<uint8_t, uint8_t>> buffer;  // (character, scan code); character 0: extended
  int pendingScan = -1;                            // second half of an extended key being read
};

struct MouseState {
  bool installed = true;
  int16_t x = 320, y = 96;
  uint16_t buttons = 0;
  uint16_t pressCount[3] = {0, 0, 0};
  bool eventPending = false;  // a move or press not yet seen by a query
  uint16_t unseenEventPolls = 0;  // headless: key polls since a scripted move or click
};

struct RunState {
  RunOptions options;                 // how the launcher started the run
  bool headless = true;
  std::deque<ScriptItem> script;      // headless: what is left of the key script
  std::vector<ToneEvent> tones;       // headless: the tone record
  int64_t virtualClockMs = 0;         // headless: the PC clock, ms since 1970-01-01 (wall clock)
  bool scriptExhausted = false;       // a program waited for input with nothing left: exit 124
  bool killed = false;                // tests: an injected stop ended the program as a kill would
  bool waitingAtPrompt = false;       // inside ReadPromptKey
  bool scriptEndedAtPrompt = false;   // the script was used up at a prompt: the run ends with 0
  uint8_t endedHow = 0;               // 0 normal end, 1 Ctrl-Break (high byte of ChildExitCode)
  uint16_t lastChildExitCode = 0;
  bool speakerSounding = false;       // terminal: a tone is on (the next ToneOn rings no bell)
  std::string programPath;            // DOS path of the running program
  std::vector<Text> params;
  // Current drive (1 = A:) and the current directory of every drive, "\" or "\TAKTWERK".
  uint8_t currentDrive = 3;
  std::string currentDirs[27];
};

// One machine state per process: the program that runs in it.
struct Machine {
  ScreenState screen;
  KeyboardState keyboard;
  MouseState mouse;
  RunState run;
};
Machine& TheMachine();

// ---------------------------------------------------------------- seams
// The PC clock in ms since 1970-01-01 read as a wall clock (no time zone). Headless: virtual.
int64_t ClockNowMs();
void SetClockNowMs(int64_t ms);   // persists the new offset in the machine (terminal front)
void AdvanceClockMs(int64_t ms);  // headless only: time passes (waits, polls)

// Called by every input poll (KeyPressed, ReadKey, mouse queries): moves the virtual clock by
// 1 ms, feeds the next key-script item when the buffer is empty, lets the terminal front read
// the terminal. Ends the run with exit code 124 when a headless program waits with nothing left.
void PollInput(bool waitingForKey);

// Serialising what a child program shares with its parent (screen, keyboard, mouse, script,
// tones, clock, current directories) through a handoff file.
void SaveShared(std::ostream& out);
bool LoadShared(std::istream& in);

// The fronts. StartFront is called once the machine state is loaded; StopFront at the end of
// the program (also through Halt). SuspendFront/ResumeFront bracket a child program's run.
void StartFront();
void StopFront();
void SuspendFront();
void ResumeFront();
void ShowScreen();  // terminal front: sends the changed cells; headless: nothing

}  // namespace platform::internal
