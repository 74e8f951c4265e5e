#pragma once
// Inside the platform: the state of the running program's machine, which the BIOS, DOS and the
// fronts share and a child program takes over through the handoff, and what the program and
// this process keep of it to themselves. Nothing outside platform/ includes this header (the
// tests through testing.h).

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/core/machine_state.h"
#include "platform/core/run_options.h"
#include "platform/dos_memory.h"
#include "platform/services.h"

namespace platform::internal {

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
};

// A standard handle as a parent program lends it to its child, which inherits it as a DOS child
// inherits its parent's handles: a device, or the host descriptor of an open file with what the
// child's file services need of it.
struct LentHandle {
  Device device = Device::kConsole;  // kNone: the file of `fd`
  int fd = -1;
  FileAccess access = FileAccess::kReadWrite;
  uint8_t drive = 3;
  std::string hostPath, shadowPath;
  uint32_t mode = 0644;
  uint64_t replacedBytes = 0;
};

// DOS's buffered line input of the running program (dos_system.h): the line entered last, the
// template of the next, and the bytes of a line typed at CON that its reads have not taken yet.
// A program's own: a child starts without them, its parent has its own back when it ends, and
// they do not travel in the handoff.
struct LineInputState {
  Text lastLine;
  std::string unread;
};

struct RunState {
  RunOptions options;                // how the launcher started the run
  bool scriptExhausted = false;      // a program waited for input with nothing left: exit 124
  bool killed = false;               // tests: an injected stop ended the program as a kill would
  bool waitingAtPrompt = false;      // inside ReadPromptKey
  bool scriptEndedAtPrompt = false;  // the script was used up at a prompt: the run ends with 0
  uint8_t endedHow = 0;              // 0 normal end, 1 Ctrl-Break (high byte of ChildExitCode)
  // A change of the machine's state (the PC clock set) that could not be written, as the
  // message that says so:
  // `unsavedChange` this process's, which a later save of its state still writes; `lostChange`
  // one gone for good, its process's state dropped (a child ended, the state was read anew).
  std::string unsavedChange, lostChange;
  uint16_t lastChildExitCode = 0;
  std::string programPath;  // DOS path of the running program
  std::vector<Text> params;
  Text commandLine;               // as the parent gave it: ProgramCommandLine
  LentHandle standardHandles[2];  // what a child program starts with as handles 0 and 1
  // Current drive (1 = A:) and the current directory of every drive, "\" or "\TAKTWERK".
  uint8_t currentDrive = 3;
  std::string currentDirs[27];
  std::vector<Text> environment;  // the program's environment block: ProgramEnvironment
  uint8_t level = 0;              // programs above it: 0 for the run's first, 1 for its child ...
  LineInputState lineInput;
};

// What DOS keeps for the whole run, whichever program runs: the memory that programs hold and
// the console driver.
struct HeldBlock {
  MemoryBlock block;
  uint8_t level = 0;  // of the program that took it (RunState::level)
};
constexpr uint8_t kMaxAnsiSequence = 64;  // bytes of one escape sequence; a longer one is shown
struct ConsoleDriverState {
  bool ansi = false;  // ANSI.SYS is loaded
  // The bytes of an escape sequence that a write left unfinished (the next write goes on with
  // it), at most kMaxAnsiSequence.
  std::string held;
  uint8_t savedColumn = 1, savedRow = 1;  // ESC[s, in window coordinates
  bool wrap = true;                       // ESC[=7l stops it
};
struct DosState {
  std::vector<HeldBlock> memory;
  ConsoleDriverState console;
};

// ---------------------------------------------------------------- the program's own files
// An entry of DOS's file table (dos/open_files.h): an open file or device.
struct OpenEntry {
  int handles = 0;                // that refer to it; 0: the entry is free
  Device device = Device::kNone;  // a device has none of the file's fields below
  bool borrowed = false;          // a parent program's open file: closing only lets go of `fd`
  int fd = -1;                    // the file itself, or its shadow once written
  FileAccess access = FileAccess::kRead;
  uint8_t drive = 3;
  bool written = false;
  bool stampSet = false;
  int64_t stampMs = 0;
  std::string hostPath;
  std::string shadowPath;      // empty: nothing written yet
  mode_t mode = 0644;          // permission bits the file keeps or gets
  uint64_t replacedBytes = 0;  // size of the old file that the shadow replaces at the close
};

// The bytes under a limited drive's folder as the program counted them (dos/files.cpp).
struct DriveUse {
  bool counted = false;
  uint64_t bytes = 0;
};

// Handles 0 and 1 are the standard input and output; 2-4 are DOS's standard error, AUX and PRN,
// which we leave out; files opened get handles from here up.
constexpr int kFirstFileHandle = 5;

// What the running program alone has open: a child program opens its own (and starts with the
// standard handles lent to it, RunState's standardHandles), so none of this goes through the
// handoff, and what comes back from a child leaves it as it was.
struct FileState {
  std::vector<int> handles = std::vector<int>(kFirstFileHandle, -1);  // -> entries; -1: not open
  std::vector<OpenEntry> entries;                                     // free ones included
  DriveUse driveUse[27];                                              // by drive number, 1 = A:
  // The temporary files it made, which its end releases (machine/shadow_file.h): the host path
  // of each, and its claim's.
  std::map<std::string, std::string> tempClaims;
};

// ---------------------------------------------------------------- the machine directory
// The machine directory as this process holds it (machine/machine_dir.h): its lock, from the
// start of a run or a clock change to its end, and its state file as the running program read
// it. A child program holds the lock through the descriptor it inherits, and reads the state
// file itself.
struct DirectoryHold {
  int lockFd = -1;  // -1: no lock held
  std::string lockedDir;
  bool stateRead = false;
  std::string stateDir;  // whose state file `state` holds
  MachineState state;
};

// One machine state: the program that runs in this process, on its machine. Its first five parts
// go to a child program and come back with it (SaveShared); its files and its hold on the
// machine directory stay here. A test may keep a second Machine beside it and swap it in: the
// platform's services then work on that one.
struct Machine {
  ScreenState screen;
  KeyboardState keyboard;
  MouseState mouse;
  RunState run;
  DosState dos;
  FileState files;
  DirectoryHold directory;
};
Machine& TheMachine();

// ---------------------------------------------------------------- the handoff
// Serialising what a child program shares with its parent (screen, keyboard, mouse, the run,
// the front's state) through a handoff file.
void SaveShared(std::ostream& out);
bool LoadShared(std::istream& in);

}  // namespace platform::internal
