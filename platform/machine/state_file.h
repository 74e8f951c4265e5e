#pragma once
// The text of the machine's state file: a first line naming the form, then one "key value" line
// per field. Pure rules, no host: each field is read and checked on its own, and a bad one falls
// back alone. The file grows without migrations: a key this version does not know (one of a later
// version) is ignored, and a key added after the form's first version is optional, so that the
// files written before it read without damage and take its default.

#include <string>
#include <vector>

#include "platform/machine/machine_dir.h"

namespace platform::internal {

// Why a field fell back.
struct StateProblem {
  std::string key;  // the field's key, "first line", or kWholeStateFile
  std::string why;  // "missing", "given twice", "not a number", "out of range", ...
};
// The key of a problem of the whole file (not a state file, not a regular file): all falls back.
constexpr char kWholeStateFile[] = "the file";

struct ParsedState {
  MachineState state;
  std::vector<StateProblem> problems;  // empty: the file was sound
};

// Reads `text`; a missing or bad field takes its value from `fresh`, the state of a new machine
// at the instant of reading.
ParsedState ParseStateText(const std::string& text, const MachineState& fresh);
// The text of `state` (whose fields are in their ranges: see FieldOutOfRange).
std::string StateText(const MachineState& state);
// The key of a field of `state` that no state file may hold, or nullptr when all are sound.
const char* FieldOutOfRange(const MachineState& state);
// For people: what was bad and what starts again, e.g. "(drift-ms-per-day: out of range); the
// drift is 0 again".
std::string DamageText(const std::vector<StateProblem>& problems);

}  // namespace platform::internal
