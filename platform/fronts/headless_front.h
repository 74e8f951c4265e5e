#pragma once
// The headless front: keys from a script, nothing shown, tones recorded, and a virtual clock
// that waits move at once, so runs are fast and the same every time.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/core/front.h"
#include "platform/fronts/key_script.h"

namespace platform::internal {

struct HeadlessState {
  std::deque<ScriptItem> script;  // what is left of the key script
  std::vector<ToneEvent> tones;   // the tone record
  int64_t nowMs = 0;              // the run's virtual UTC clock, ms since 1970-01-01
  uint16_t unseenEventPolls = 0;  // key polls since a scripted move or click
};

class HeadlessFront final : public Front {
 public:
  explicit HeadlessFront(HeadlessState state = {}) : state_(std::move(state)) {}
  const HeadlessState& State() const { return state_; }

  int64_t NowMs() const override { return state_.nowMs; }
  int64_t AheadOfHostMs() const override;
  void Pass(int64_t ms) override;
  void Wait(uint32_t waitMs) override;
  void Poll(bool waitingForKey) override;
  void TakeTypedKeys() override {}
  void OfferKey(uint8_t character, uint8_t scan) override;
  bool KeysToCome() const override { return !state_.script.empty(); }
  void Tone(uint16_t hz) override { state_.tones.push_back(ToneEvent{hz, 0}); }
  void Bell() override {}
  void Start() override {}
  void Stop() override {}
  void Suspend() override {}
  void Resume(bool) override {}
  void Show() override {}
  void End(RunResult& result) override { result.tones = state_.tones; }
  void Save(Writer& out) override;
  void Load(Reader& in) override;
  bool TakeState(Front& loaded) override;

 private:
  void Feed(const ScriptItem& item);
  HeadlessState state_;
};

}  // namespace platform::internal
