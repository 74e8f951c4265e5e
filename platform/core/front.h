#pragma once
// The front: what stands outside the emulated PC and lives with it, the user's terminal or a
// key script. The devices ask it for input, time, sound and showing the screen; which front it
// is, they never ask. Two implementations, in fronts/: TerminalFront and HeadlessFront, which
// also keep the run's front and make new ones (fronts/run_front.cpp).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/run_options.h"
#include "platform/services.h"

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
  // Where a waiting menu's items stand (services.h, OfferPointerTargets); only a front whose
  // user sees a pointer of their own does anything with it.
  virtual void OfferPointerTargets(const PointerTargets&) {}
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
// Empty when the user's terminal can show a run's screen of `columns` columns; otherwise what
// it lacks, for a message after "pc: ". A start asks before any of its time passes.
std::string TerminalProblem(int columns);

}  // namespace platform::internal
