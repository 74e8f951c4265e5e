#pragma once
// The terminal front: the screen model shown in the user's terminal, the terminal's keys and
// xterm mouse reports fed into the keyboard buffer and the mouse driver, real time. A menu's
// items are chosen with the terminal's own pointer (pointer_aim.h).

#include <cstdint>
#include <utility>

#include "platform/core/front.h"
#include "platform/fronts/terminal_caps.h"
#include "platform/fronts/terminal_carry.h"
#include "platform/fronts/terminal_device.h"
#include "platform/fronts/terminal_events.h"
#include "platform/fronts/terminal_view.h"

namespace platform::terminal {

class TerminalFront final : public internal::Front {
 public:
  explicit TerminalFront(TerminalCarry carry = {}) : carry_(std::move(carry)) {}
  const TerminalCarry& Carry() const { return carry_; }

  int64_t NowMs() const override;
  int64_t AheadOfHostMs() const override { return 0; }
  void Pass(int64_t) override {}  // real time passes by itself
  void Wait(uint32_t waitMs) override;
  void Poll(bool waitingForKey) override;
  void TakeTypedKeys() override;
  void OfferKey(uint8_t character, uint8_t scan) override;
  void Rest() override;
  void OfferPointerTargets(const PointerTargets& targets) override;
  void Tone(uint16_t hz) override;
  void Bell() override;
  void Start() override;
  void Stop() override;
  void Suspend() override;
  void Resume(bool childDied) override;
  void Show() override;
  void End(RunResult& result) override;
  void Save(internal::Writer& out) override;
  void Load(internal::Reader& in) override;
  bool TakeState(internal::Front& loaded) override;

 private:
  // The alternate screen, cleared; the screen model is painted on it afresh.
  void OpenScreen();
  // Mouse reports as the program has them, and the whole screen model painted.
  void ShowWhole();
  // The screen shown, mouse reports off, the shell's terminal mode back.
  void LetGo();
  void ArmForKill(const TerminalCaps* caps);
  // The caps of a launcher that shows no screen itself, for its kill and its end (xterm's where
  // the terminal has no description).
  const TerminalCaps& LauncherCaps();
  // A painter for `caps` in the locale's character set, and a decoder of its keys.
  void TakeTerminal(const TerminalCaps& caps);
  // What came in: the terminal's bytes, at a poll for a key the key script's next item, and
  // typed keys for the type-ahead buffer (`programWaits`: the program looks for a key).
  void TakeInput(bool programWaits);
  void FillBuffer(size_t taken, int64_t nowMs);  // FillTypeAhead
  void PlayScript(int64_t nowMs);
  // Sleeps until input arrives, a resize, or `limitMs` passed; an ESC waiting for its timeout
  // wakes it early.
  void WaitForInput(int64_t limitMs);

  TerminalCarry carry_;
  bool active_ = false;  // this process has the terminal in raw mode
  bool launcherCapsRead_ = false;
  TerminalCaps launcherCaps_;
  TerminalMode mode_;              // the shell's, given back at every end
  TerminalView view_;              // the screen
  TerminalEvents events_;          // the keys and the pointer
  int idlePolls_ = 0;              // polls for a key in a row that found none
  uint16_t unseenMousePolls_ = 0;  // polls for a key since the last mouse event
};

}  // namespace platform::terminal
