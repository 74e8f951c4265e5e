// The terminal front. The screen painter decides what to send; keys and xterm mouse reports are
// read as raw bytes and decoded by InputDecoder, so every byte is decoded one way, testably.
// Here the Front's services are put together from its parts: the host's terminal
// (terminal_device.h) and its signals (terminal_signals.h), the screen (terminal_view.h), the
// keys and the pointer (terminal_events.h), a key script played in (terminal_script.h), the
// handoff (terminal_carry.h) and what the end leaves (terminal_end_screen.h).
//
// One terminal for the whole run: the first program takes it into the alternate screen, child
// programs and their parent hand it on with the screen as it is, and the end of the run leaves
// the last PC screen as text in the normal screen.
//
// Waiting costs nothing: a program that polls for a key and finds none a few times in a row is
// put to sleep until the terminal sends something or the PC clock's next second is due (when a
// clock line changes). A mouse event that the program does not ask about keeps it from its sleep
// and from the screen's update only for a few polls.
//
// Typed keys wait in the front's own queue and go into the type-ahead buffer as the program
// takes them (key_queue.h), so a paste of any length arrives whole. A key script played into the
// run feeds that queue at polls for a key, as the headless front feeds the buffer, with its
// waits in real time; keys typed meanwhile are taken too.
//
// A terminal of 24 rows shows 24 of the 25 (the painter chooses which); a smaller one gets a
// message, while the program goes on and typed keys reach it. The characters are the locale's
// (terminal_charset.h), the keys each terminal family's (key_sequences.h).
//
// Speaker: the terminal cannot play a frequency, so the start of each run of tones rings the
// terminal bell once; BEL written to the console does the same.
//
// Ctrl-C stands for Ctrl-Break. While the program's Ctrl-Break check is on, it ends the program
// the way DOS does: exit code 0, ended by Ctrl-Break (high byte 1 of ChildExitCode), the keys
// typed ahead gone; a scripted Ctrl-C does the same (EndByCtrlBreak).
#include "platform/fronts/terminal_front.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/core/machine.h"
#include "platform/dos/clock.h"
#include "platform/fronts/idle_wait.h"
#include "platform/fronts/screen_terminal.h"
#include "platform/fronts/terminal_end_screen.h"
#include "platform/fronts/terminal_script.h"
#include "platform/fronts/terminal_signals.h"
#include "platform/wall_clock.h"

namespace platform::terminal {
namespace {

int64_t MonotonicMs() { return CurrentWallClock().MonotonicMs(); }

}  // namespace

int64_t TerminalFront::NowMs() const {
  if (carry_.virtualStartUtcMs == 0) return CurrentWallClock().UtcMs();
  return carry_.virtualStartUtcMs + (MonotonicMs() - carry_.virtualStartMonotonicMs);
}

// Read once: each reading of the terminal description allocates anew.
const TerminalCaps& TerminalFront::LauncherCaps() {
  if (!launcherCapsRead_) {
    launcherCapsRead_ = true;
    ReadTerminalCapsOrXterm(STDOUT_FILENO, launcherCaps_);
  }
  return launcherCaps_;
}

void TerminalFront::ArmForKill(const TerminalCaps* caps) {
  ArmKillRestore(mode_.ShellMode(), ScreenToTerminal() ? ResetBytes(caps) : std::string());
}

void TerminalFront::TakeTerminal(const TerminalCaps& caps) {
  setlocale(LC_ALL, "");
  const std::string codeset = nl_langinfo(CODESET);
  const TerminalCharset charset = CharsetFor(codeset, caps.lineDrawingPairs);
  // The glyphs' widths are UTF-8's, also where the locale names no character set (C).
  if (charset.utf8 && codeset != "UTF-8") setlocale(LC_CTYPE, "C.UTF-8");
  view_.Use(caps, charset);
  const char* term = std::getenv("TERM");
  events_.UseDecoder(
      InputDecoder(FamilyOfTerm(term ? term : ""), charset.utf8 ? nullptr : &charset.typed));
}

void TerminalFront::Start() {
  if (active_) return;
  TerminalCaps caps;
  bool builtIn = false;  // the start said so already
  if (const std::string problem = ScreenTerminalProblem(caps, builtIn); !problem.empty()) {
    std::fprintf(stderr, "pc: %s\n", problem.c_str());
    Halt(1);
  }
  TakeTerminal(caps);
  if (mode_.TakeShellMode()) mode_.Raw();
  active_ = true;
  events_.NoReports();
  idlePolls_ = 0;
  unseenMousePolls_ = 0;
  events_.ForgetPointer();

  WatchResizes();
  view_.Start();

  if (carry_.screenUp) {
    view_.Assume(internal::TheMachine().screen);  // a parent program showed it
    Send(view_.Caps().keypadOn);
  } else {
    OpenScreen();
  }
  ShowWhole();
}

void TerminalFront::OpenScreen() {
  view_.Open();
  carry_.screenUp = true;
}

void TerminalFront::ShowWhole() {
  events_.Reports(internal::TheMachine().mouse.installed);
  internal::TheMachine().screen.dirty = true;
  Show();
}

void TerminalFront::LetGo() {
  Show();
  events_.Reports(false);
  mode_.GiveBack();
}

void TerminalFront::Stop() {
  if (!active_) return;
  LetGo();
  active_ = false;
}

void TerminalFront::Suspend() {
  if (active_) {
    LetGo();
  } else if (KeysFromTerminal()) {
    // The launcher, before the run's first program: the mode to give back should it die, or
    // should it be killed while a program has the terminal.
    mode_.TakeShellMode();
    ArmForKill(ScreenToTerminal() ? &LauncherCaps() : nullptr);
  }
}

void TerminalFront::Resume(bool childDied) {
  if (childDied && mode_.ShellMode()) {
    // A program that died by a signal could not give the terminal back.
    mode_.GiveBack(true);
    Send(ResetBytes(view_.HasCaps() ? &view_.Caps() : nullptr));
    carry_.screenUp = false;
    events_.NoReports();
  }
  if (!active_) return;
  mode_.Raw();
  if (carry_.screenUp) {
    view_.Assume(internal::TheMachine().screen);  // the child left it so
  } else {
    OpenScreen();
  }
  NoteResize();  // the child may have seen a resize that we did not
  events_.ForgetPointer();
  idlePolls_ = 0;
  unseenMousePolls_ = 0;
  ShowWhole();
}

void TerminalFront::Show() {
  if (active_) view_.Show(internal::TheMachine().screen, TakeResize());
}

void TerminalFront::Tone(uint16_t hz) {
  if (hz > 0 && !carry_.speakerSounding) Bell();
  carry_.speakerSounding = hz > 0;
}

void TerminalFront::Bell() {
  if (active_) Send(view_.Caps().ringBell);
}

void TerminalFront::Wait(uint32_t waitMs) {
  const int64_t deadline = MonotonicMs() + waitMs;
  Show();
  idlePolls_ = 0;
  for (;;) {
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) break;
    if (active_) {
      WaitForInput(left);
      TakeInput(false);
      Show();  // a resize is answered at once
    } else {
      timespec pause{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
      nanosleep(&pause, nullptr);
    }
  }
}

void TerminalFront::End(RunResult&) {
  Stop();
  DisarmKillRestore();
  if (!carry_.screenUp || !ScreenToTerminal()) return;
  if (!view_.HasCaps()) TakeTerminal(LauncherCaps());
  Send(view_.EndScreen(internal::TheMachine().screen));
  carry_.screenUp = false;
}

// ---------------------------------------------------------------- input

void TerminalFront::OfferPointerTargets(const PointerTargets& targets) {
  if (active_ && events_.Offer(targets)) unseenMousePolls_ = 0;
}

// The script's next item, once the program has taken every key before it and its wait is over;
// one item a poll, as the headless front plays it.
void TerminalFront::PlayScript(int64_t nowMs) {
  internal::ScriptItem item;
  if (!TakeDueItem(carry_, nowMs, internal::KeyWaiting(), item)) return;
  idlePolls_ = 0;
  if (PlayItem(carry_, item, nowMs)) unseenMousePolls_ = 0;
}

void TerminalFront::TakeInput(bool programWaits) {
  if (events_.Read(carry_.typed, !view_.TooSmall(), view_.FirstRowShown())) unseenMousePolls_ = 0;
  const int64_t nowMs = MonotonicMs();
  if (programWaits) PlayScript(nowMs);
  FillBuffer(programWaits && !internal::KeyWaiting() ? 1 : 0, nowMs);
}

void TerminalFront::FillBuffer(size_t taken, int64_t nowMs) {
  const int lost = FillTypeAhead(carry_.typed, taken, nowMs, [](const TypedKey& key) {
    return internal::PushKey(key.character, key.scan);
  });
  if (lost > 0) Bell();  // the buffer is full, as a PC beeps
}

void TerminalFront::TakeTypedKeys() {
  if (active_) FillBuffer(internal::kTypeAheadSize, MonotonicMs());
}

void TerminalFront::WaitForInput(int64_t limitMs) {
  const int64_t escLeft = events_.MsUntilTimeout(MonotonicMs());
  if (escLeft >= 0 && escLeft < limitMs) limitMs = escLeft + 1;
  if (limitMs <= 0) return;
  WaitForBytes(limitMs);
}

void TerminalFront::Poll(bool waitingForKey) {
  if (!active_) return;
  TakeInput(waitingForKey);
  if (!waitingForKey) return;
  if (internal::KeyWaiting()) {
    idlePolls_ = 0;
    return;
  }
  if (internal::MouseEventFresh(unseenMousePolls_)) return;
  if (internal::TheMachine().screen.dirty) idlePolls_ = 0;  // the program is at work, drawing
  Show();
  ++idlePolls_;
  if (idlePolls_ <= kImmediatePolls) return;
  const int64_t nowMs = MonotonicMs();
  int64_t sleepMs = IdleSleepMs(idlePolls_, internal::ClockNowMs(), events_.MsUntilTimeout(nowMs));
  if (!carry_.script.empty())
    sleepMs = std::min(sleepMs, std::max<int64_t>(carry_.scriptDueMs - nowMs, 0));
  if (sleepMs > 0) WaitForBytes(sleepMs);
  TakeInput(true);
}

// The key asked for goes into the buffer at once when it is typed (or scripted, after the waits
// before it) next, not after the hold of typed keys: a batch loop that reads no key takes a
// Ctrl-C between its lines. Ctrl-C stands for Ctrl-Break, which counts wherever it stands in
// the queue: the keys typed before it are gone, as from the BIOS buffer.
void TerminalFront::OfferKey(uint8_t character, uint8_t scan) {
  if (!active_) return;
  if (carry_.typed.empty() && !internal::KeyWaiting() &&
      ScriptOffers(carry_.script, character, scan)) {
    PlayScript(MonotonicMs());
  }
  auto& typed = carry_.typed;
  const auto wanted = [character, scan](const TypedKey& key) {
    return key.character == character && (character != 0 || key.scan == scan);
  };
  const auto found = character == kKeyCtrlC ? std::find_if(typed.begin(), typed.end(), wanted)
                     : !typed.empty() && wanted(typed.front()) ? typed.begin()
                                                               : typed.end();
  if (found == typed.end()) return;
  const TypedKey key = *found;
  typed.erase(typed.begin(), found + 1);
  if (character == kKeyCtrlC) internal::TheMachine().keyboard.buffer.clear();
  internal::PushKey(key.character, key.scan);
}

void TerminalFront::Rest() {
  constexpr int64_t kRestMs = 20;
  if (active_) WaitForInput(kRestMs);
}

// ---------------------------------------------------------------- the handoff

void TerminalFront::Save(internal::Writer& out) { SaveCarry(out, carry_); }

void TerminalFront::Load(internal::Reader& in) { LoadCarry(in, carry_); }

bool TerminalFront::TakeState(internal::Front& loaded) {
  auto* same = dynamic_cast<TerminalFront*>(&loaded);
  if (same == nullptr) return false;
  carry_ = std::move(same->carry_);
  return true;
}

}  // namespace platform::terminal
