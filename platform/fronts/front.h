#pragma once
// The front: what stands outside the emulated PC and lives with it, the user's terminal or a
// key script. The devices ask it for input, time, sound and showing the screen; which front it
// is, they never ask. Two implementations: TerminalFront and HeadlessFront.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fronts/key_script.h"
#include "platform/launcher.h"

namespace platform::internal {

class Reader;
class Writer;

class Front {
 public:
  virtual ~Front() = default;

  // The host's UTC clock as this run lives it, ms since 1970-01-01: the real one on the
  // terminal; headless a virtual one that starts at the real one and moves only by Pass and
  // Wait. The PC clock is read from it.
  virtual int64_t NowMs() const = 0;
  // How far the run's time has moved away from the host's (headless: its virtual waits and
  // polls); 0 when the run lives in real time.
  virtual int64_t AheadOfHostMs() const = 0;
  // The program spent `ms` working, not waiting (a clock read, an input poll). Real time passes
  // by itself; virtual time moves on.
  virtual void Pass(int64_t ms) = 0;
  // The BIOS wait service: `waitMs` pass before it returns.
  virtual void Wait(uint32_t waitMs) = 0;

  // Every input poll (a key waiting?, a key read, a mouse query) comes here; the front feeds
  // the keyboard buffer and the mouse driver. A poll for a key that finds none may sleep until
  // input comes or the PC clock's next second is due.
  virtual void Poll(bool waitingForKey) = 0;
  // DOS's Ctrl-Break check (CheckCtrlBreak), after its poll: the keys typed so far come into the
  // type-ahead buffer as far as it has room. A key script gives nothing here.
  virtual void TakeTypedKeys() = 0;
  // A program looks for one key without reading any other (TakeCtrlBreak, TakeExtendedKey): a
  // front that holds keys back until they are read (a key script, the terminal's queue) puts
  // that key into the buffer now when it comes next, or lets a wait that comes next pass.
  // `character` 0: the extended key `scan`.
  virtual void OfferKey(uint8_t character, uint8_t scan) = 0;
  // Nothing came of such a look: a front in real time may sleep a little.
  virtual void Rest() {}
  // Whether keys can still come from outside: a person can always type; a key script can end.
  virtual bool KeysToCome() const { return true; }

  virtual void Tone(uint16_t hz) = 0;  // the speaker sounds `hz`; 0: falls silent
  virtual void Bell() = 0;             // BEL written to the console

  // A program of the run begins and takes the front over; it ends and gives it back (the
  // screen stays with the machine, for a parent program or the end of the run).
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Around a child program, which takes the front over in its own process: Suspend before it
  // starts, Resume after (`childDied`: it ended by a signal and gave nothing back).
  virtual void Suspend() = 0;
  virtual void Resume(bool childDied) = 0;
  virtual void Show() = 0;  // the screen model as it is now, where the front shows it
  // The run is over: what the front recorded goes into `result`, and the terminal keeps the
  // last PC screen in view.
  virtual void End(RunResult& result) = 0;

  // The front's part of the handoff to a child program and back. A front loaded from a handoff
  // hands its state to the process's front with TakeState (false: not a front of its kind),
  // which keeps what belongs to the process (the terminal's modes).
  virtual void Save(Writer& out) = 0;
  virtual void Load(Reader& in) = 0;
  virtual bool TakeState(Front& loaded) = 0;
};

// The front of this process's run (a headless one with no script before any run).
Front& TheFront();
void UseFront(std::unique_ptr<Front> front);
// The front that `options` ask for; nullptr with `error` set when they cannot make one (a
// key script that does not parse).
std::unique_ptr<Front> MakeFront(const RunOptions& options, std::string& error);
// A front of the kind asked for in its first state, for a handoff to load into.
std::unique_ptr<Front> NewFront(bool headless);

// What the fronts give to the devices.
// The type-ahead buffer of the BIOS holds this many keys; further keys are dropped.
constexpr size_t kTypeAheadSize = 15;
// Puts a key into the type-ahead buffer; false when it is full.
bool PushKey(uint8_t character, uint8_t scan);
// The character of Ctrl-C, which stands for Ctrl-Break.
constexpr uint8_t kCtrlC = 3;
// The driver's view of the pointer (ignored without a driver): a move by points, a button
// (0 left, 1 right, 2 middle) going down or up.
void MoveMouse(int dx, int dy);
void PressMouseButton(uint16_t button, bool down);
// True when a key waits in the type-ahead buffer (or half read).
bool KeyWaiting();
// A mouse move or click that no query has seen yet makes a poll for a key return at once, so
// that a program asking the mouse next sees it; but only for this many polls, then it waits for
// the next query without keeping the program from its sleep (a loop that only reads keys).
constexpr uint16_t kUnseenMousePolls = 3;
// Whether a poll for a key that finds none is to return at once for an unseen mouse event;
// `unseenPolls` counts the polls since the last move or click (the caller resets it then).
bool MouseEventFresh(uint16_t& unseenPolls);

// A key typed or scripted: a Ctrl-C while the program's Ctrl-Break check is on is Ctrl-Break,
// which ends the program at once (EndByCtrlBreak), whatever keys wait before it; any other key
// the front hands on to the buffer.
bool CtrlBreakEnds(uint8_t character);
// Ends the program as DOS does at Ctrl-Break: exit code 0, ended by Ctrl-Break (high byte 1 of
// ChildExitCode); the BIOS empties the type-ahead buffer, and a front its own queue before.
[[noreturn]] void EndByCtrlBreak();

// A scripted <Click> or <Mouse DX DY>, for the driver.
void PlayMouseItem(const ScriptItem& item);

// <Until>: how long until the true time shows `timeOfDayMs` (MsUntilTimeOfDay), measured on the
// front's clock, so that a summer-time switch of the host on the way is met where it falls.
int64_t MsUntilTrueTime(uint32_t timeOfDayMs);

}  // namespace platform::internal
