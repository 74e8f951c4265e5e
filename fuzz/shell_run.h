#pragma once
// The command interpreter run on the fuzzers' machine, and what every run of it must keep to:
// nothing outside the drive folders touched or read, and an end (by itself, or at a Ctrl-Break
// check once it has made many: a loop that never checks would hang the fuzzer).

#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// COMMAND.COM with `params`, typing `keys`, on drives set back first and then given what
// `prepare` puts there; checks the properties. Gives the screen it leaves.
std::string RunShell(const std::vector<std::string>& params, const std::string& keys,
                     const std::function<void()>& prepare = {});

}  // namespace fuzz
