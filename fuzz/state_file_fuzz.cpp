// The machine state file's text on any bytes. Properties: whatever is read lies in the fields'
// ranges, and written and read again it is the same state, read as sound; a key this version
// does not know changes nothing; every bad field is named in the message.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/machine/state_file.h"

namespace {

using platform::internal::MachineState;
using platform::internal::ParsedState;
using platform::internal::ParseStateText;
using platform::internal::StateText;

// A new machine at the instant of reading: 2026-12-24 09:00 UTC, one hour east.
MachineState Fresh() {
  MachineState fresh;
  fresh.clocks.anchorUtcMs = 1798102800000;
  fresh.clocks.pcAtAnchorMs = fresh.clocks.anchorUtcMs + 3600000;
  return fresh;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MachineState fresh = Fresh();
  const ParsedState parsed = ParseStateText(text, fresh);
  FUZZ_CHECK(platform::internal::FieldOutOfRange(parsed.state) == nullptr);

  const std::string written = StateText(parsed.state);
  const ParsedState again = ParseStateText(written, fresh);
  FUZZ_CHECK(again.problems.empty());
  FUZZ_CHECK(again.state == parsed.state);
  FUZZ_CHECK(StateText(again.state) == written);

  // A later version's key, on a line of its own.
  const ParsedState grown = ParseStateText(text + "\nsummer-rule-of-a-later-version 1\n", fresh);
  FUZZ_CHECK(grown.state == parsed.state);
  FUZZ_CHECK(grown.problems.size() == parsed.problems.size());

  const std::string message = platform::internal::DamageText(parsed.problems);
  for (const auto& problem : parsed.problems)
    FUZZ_CHECK(message.find(problem.key) != std::string::npos);
  return 0;
}
