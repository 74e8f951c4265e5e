#pragma once
// The terminal front: the screen model shown in the user's terminal, the terminal's keys and
// xterm mouse reports fed into the keyboard buffer and the mouse driver, real time. A menu's
// items are chosen with the terminal's own pointer (pointer_aim.h).

#include <termios.h>

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/core/front.h"
#include "platform/fronts/key_queue.h"
#include "platform/fronts/key_script.h"
#include "platform/fronts/pointer_aim.h"
#include "platform/fronts/screen_painter.h"
#include "platform/fronts/terminal_input.h"

namespace platform::terminal {

// What the terminal front hands on to a child program and back: the terminal is one for all
// programs of the run, and so are the keys typed ahead and a key script played into the run.
struct TerminalCarry {
  bool speakerSounding = false;             // a tone is on (the next ToneOn rings no bell)
  bool screenUp = false;                    // the alternate screen is on and shows the screen model
  std::deque<TypedKey> typed;               // typed, not yet in the type-ahead buffer
  std::deque<internal::ScriptItem> script;  // what is left of the key script
  int64_t scriptDueMs = 0;  // monotonic: the script's next item waits for it (<Wait>, <Until>)
  // Under a virtual true time, the run's clocks stand at virtualStartUtcMs when the monotonic
  // clock shows virtualStartMonotonicMs, and move on in real time: the run lasts as long as it
  // takes. 0: the run lives on the host's clock.
  int64_t virtualStartUtcMs = 0;
  int64_t virtualStartMonotonicMs = 0;
};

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
  void Send(const std::string& bytes);
  // The alternate screen, cleared; the screen model is painted on it afresh.
  void OpenScreen();
  // Mouse reports as the program has them, and the whole screen model painted.
  void ShowWhole();
  // The screen shown, mouse reports off, the shell's terminal mode back.
  void LetGo();
  void RawMode();
  void ArmForKill(const TerminalCaps* caps);
  // The caps of a launcher that shows no screen itself, for its kill and its end (xterm's where
  // the terminal has no description).
  const TerminalCaps& LauncherCaps();
  void SetMouseReports(bool on);
  // A painter for `caps` in the locale's character set, and a decoder of its keys.
  void TakeTerminal(const TerminalCaps& caps);
  void MoveMouseTo(int column, int row);
  void DoMouseStep(const MouseStep& step);
  void TakeSize();
  void ShowTooSmall(int columns);
  // What came in: the terminal's bytes, at a poll for a key the key script's next item, and
  // typed keys for the type-ahead buffer (`programWaits`: the program looks for a key).
  void TakeInput(bool programWaits);
  void FillBuffer(size_t taken, int64_t nowMs);  // FillTypeAhead
  void ReadTerminal();
  void Dispatch(const InputEvent& event);
  void PlayScript(int64_t nowMs);
  void WaitForInput(int64_t limitMs);

  TerminalCarry carry_;
  bool active_ = false;  // this process has the terminal in raw mode
  bool haveCaps_ = false;
  bool launcherCapsRead_ = false;
  TerminalCaps launcherCaps_;
  bool haveShellMode_ = false;
  termios shellMode_{};  // the terminal's mode before the run took it
  bool mouseReports_ = false;
  bool tooSmall_ = false;
  int rows_ = 0, columns_ = 0;                  // the terminal's size
  int lastMouseColumn_ = 0, lastMouseRow_ = 0;  // 0: no report yet
  int idlePolls_ = 0;                           // polls for a key in a row that found none
  uint16_t unseenMousePolls_ = 0;               // polls for a key since the last mouse event
  ScreenPainter painter_;
  InputDecoder decoder_;
  PointerAim aim_;
};

}  // namespace platform::terminal
