// The headless front's input: the key script, fed one item per poll for a key.
//
// Items are taken only when a program looks for a key, never at a mouse query. So a press-count
// reset or a "place the mouse" before a wait loop cannot swallow a scripted click or move, and a
// FlushTypeAhead before a wait cannot swallow a scripted key: they all come after it. <Wait> and
// <Until> move the virtual clock at the poll that takes them. A scripted move or click that no
// query sees keeps a run whose script is used up alive for a few polls (MouseEventFresh).
#include "platform/fronts/headless_front.h"

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/core/machine.h"
#include "platform/core/state_stream.h"
#include "platform/dos/program_life.h"
#include "platform/fronts/script_play.h"
#include "platform/wall_clock.h"

namespace platform::internal {
namespace {

template <typename Stream>
void Transfer(Stream& s, HeadlessState& state) {
  s.Items(state.script, kMaxItems, [&s](auto& item) { TransferScriptItem(s, item); });
  s.Items(state.tones, kMaxItems, [&s](auto& tone) {
    s.U16(tone.hz);
    s.U32(tone.ms);
  });
  s.I64(state.nowMs);
  s.U16(state.unseenEventPolls);
}

}  // namespace

int64_t HeadlessFront::AheadOfHostMs() const { return state_.nowMs - CurrentWallClock().UtcMs(); }

void HeadlessFront::Pass(int64_t ms) {
  if (ms > 0) state_.nowMs += ms;
}

void HeadlessFront::Wait(uint32_t waitMs) {
  if (waitMs == 0) return;
  state_.tones.push_back(ToneEvent{0, waitMs});
  Pass(waitMs);
}

void HeadlessFront::Feed(const ScriptItem& item) {
  switch (item.kind) {
    case ScriptItem::Kind::kKey:
      if (CtrlBreakEnds(item.code)) EndByCtrlBreak();
      PushKey(item.code, item.scan);
      break;
    case ScriptItem::Kind::kExtendedKey: PushKey(0, item.code); break;
    case ScriptItem::Kind::kClick:
    case ScriptItem::Kind::kMouseMove:
      PlayMouseItem(item);
      state_.unseenEventPolls = 0;
      break;
    case ScriptItem::Kind::kWait:
      Pass(item.ms);  // nothing becomes available at this poll
      break;
    case ScriptItem::Kind::kUntil: Pass(MsUntilTrueTime(item.ms)); break;
  }
}

void HeadlessFront::Poll(bool waitingForKey) {
  Pass(1);
  if (!waitingForKey || KeyWaiting()) return;
  if (state_.script.empty()) {
    // After the run, tests look at the buffer: nobody waits any more.
    if (!ProgramRunning()) return;
    if (MouseEventFresh(state_.unseenEventPolls)) return;
    RunState& run = TheMachine().run;
    if (run.waitingAtPrompt) {
      run.scriptEndedAtPrompt = true;
      Halt(0);
    }
    run.scriptExhausted = true;
    Halt(kExitScriptUsedUp);
  }
  const ScriptItem item = state_.script.front();
  state_.script.pop_front();
  Feed(item);
}

// A wait passes here as at a poll for a key, so that a script can let a batch loop run a while
// before its Ctrl-C; other keys wait for a program to read them.
void HeadlessFront::OfferKey(uint8_t character, uint8_t scan) {
  const KeyboardState& keyboard = TheMachine().keyboard;
  if (!keyboard.buffer.empty() || keyboard.pendingScan >= 0 || state_.script.empty()) return;
  const ScriptItem item = state_.script.front();
  const bool offered = character != 0
                           ? item.kind == ScriptItem::Kind::kKey && item.code == character
                           : item.kind == ScriptItem::Kind::kExtendedKey && item.code == scan;
  const bool wait = item.kind == ScriptItem::Kind::kWait || item.kind == ScriptItem::Kind::kUntil;
  if (!offered && !wait) return;
  state_.script.pop_front();
  Feed(item);
}

void HeadlessFront::Save(Writer& out) { Transfer(out, state_); }

void HeadlessFront::Load(Reader& in) { Transfer(in, state_); }

bool HeadlessFront::TakeState(Front& loaded) {
  auto* same = dynamic_cast<HeadlessFront*>(&loaded);
  if (same == nullptr) return false;
  state_ = std::move(same->state_);
  return true;
}

}  // namespace platform::internal
