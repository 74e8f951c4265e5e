#pragma once
// The escape sequences that terminals send for keys, every family's in one table, and what each
// is on the PC: pure rules, no state.
//
// A sequence is recognised by its form (ESC [ ... final, ESC O final, the Linux console's
// ESC [ [ letter) and then looked up; a sequence of that form that the table does not hold is
// still one sequence, dropped whole, so no part of it is ever typed as characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

// Families whose keys differ somewhere. vt220, screen and tmux send xterm's sequences where they
// send one at all; rxvt and the Linux console number some shifted function keys differently.
enum class TerminalFamily : uint8_t { kXterm, kRxvt, kLinux };
TerminalFamily FamilyOfTerm(const std::string& term);

struct PcKey {
  uint8_t character = 0;  // 0: an extended key, given by `scan`
  uint8_t scan = 0;       // both 0: the sequence is no key of the PC
  bool operator==(const PcKey& other) const {
    return character == other.character && scan == other.scan;
  }
};

enum class SequenceMatch : uint8_t {
  kIncomplete,  // more bytes must come before it can be told
  kSequence,    // `length` bytes form one sequence; `key` is what it is (both 0: nothing)
};

// The numbers of a sequence's parameters ("1;5" of ESC [ 1 ; 5 C): one for each ';'-separated
// field, 0 where a field is empty; other characters do not count.
std::vector<int> SequenceParameters(const std::string& text);

// The sequence at the start of `bytes`, which begin with ESC and then '[' or 'O'. Mouse reports
// are not keys; the decoder takes them before it asks here.
SequenceMatch MatchKeySequence(const std::string& bytes, TerminalFamily family, size_t& length,
                               PcKey& key);

}  // namespace platform::terminal
