#pragma once
// The environment's block as DOS keeps it: the interpreter's variables in a block of a fixed
// size (COMMAND /E:n, SHELL=... /E:n), each "NAME=value" ended by a zero byte and the block by
// one more. A SET that does not fit is refused and changes nothing. Pure rules.

#include <cstdint>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

constexpr uint32_t kDefaultEnvironmentBytes = 256;
constexpr uint32_t kMinEnvironmentBytes = 160;
constexpr uint32_t kMaxEnvironmentBytes = 32768;

// The bytes that `environment` takes in its block.
uint32_t EnvironmentBytes(const Environment& environment);
// SetVariable when the result fits a block of `blockBytes`; false, and the environment as it
// was, when it does not (removing a variable always fits).
bool SetVariableWithin(Environment& environment, const Text& name, const Text& value,
                       uint32_t blockBytes);
// The size /E: gives: the digits after it, rounded up to whole paragraphs of 16 bytes; false
// for what is no number of 160 to 32768.
bool ParseEnvironmentSize(const Text& digits, uint32_t& blockBytes);
// A block that holds `environment` and is at least `wanted` bytes: paragraphs, as DOS gives.
uint32_t BlockFor(const Environment& environment, uint32_t wanted);

// The environment as DOS's block holds it, "NAME=value" each, and back (the name up to the first
// '='; lines without one are left out).
std::vector<Text> EnvironmentLines(const Environment& environment);
Environment EnvironmentOfLines(const std::vector<Text>& lines);

}  // namespace shell
