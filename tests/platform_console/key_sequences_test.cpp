// Every terminal family's key sequences and the PC keys they are: one table, read as a user's
// keyboard would send them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

using platform::terminal::FamilyOfTerm;
using platform::terminal::MatchKeySequence;
using platform::terminal::PcKey;
using platform::terminal::SequenceMatch;
using platform::terminal::TerminalFamily;

constexpr TerminalFamily kXterm = TerminalFamily::kXterm, kRxvt = TerminalFamily::kRxvt,
                         kLinux = TerminalFamily::kLinux;

PcKey Ext(int scan) { return PcKey{0, static_cast<uint8_t>(scan)}; }
PcKey Char(char character, int scan) {
  return PcKey{static_cast<uint8_t>(character), static_cast<uint8_t>(scan)};
}
const PcKey kNoKey{};

TEST(KeySequences, EachFamilysSequenceIsItsPcKey) {
  struct Case {
    const char* name;
    std::vector<TerminalFamily> families;
    std::string bytes;  // one whole sequence
    PcKey key;
  };
  const std::vector<TerminalFamily> all = {kXterm, kRxvt, kLinux};
  const std::vector<Case> cases = {
      // Cursor keys in both cursor modes, and the editing keys.
      {"Up", all, "\x1b[A", Ext(72)},
      {"Down (application mode)", all, "\x1bOB", Ext(80)},
      {"Right", all, "\x1b[C", Ext(77)},
      {"Left (application mode)", all, "\x1bOD", Ext(75)},
      {"Home, xterm", all, "\x1b[H", Ext(71)},
      {"End, xterm application", all, "\x1bOF", Ext(79)},
      {"Home, vt220 and the Linux console", all, "\x1b[1~", Ext(71)},
      {"End, vt220 and the Linux console", all, "\x1b[4~", Ext(79)},
      {"Home, rxvt", all, "\x1b[7~", Ext(71)},
      {"End, rxvt", all, "\x1b[8~", Ext(79)},
      {"Ins", all, "\x1b[2~", Ext(82)},
      {"Del", all, "\x1b[3~", Ext(83)},
      {"PgUp", all, "\x1b[5~", Ext(73)},
      {"PgDn", all, "\x1b[6~", Ext(81)},
      {"Shift-Tab", all, "\x1b[Z", Ext(15)},
      // xterm's modifiers: Shift is the plain key, Ctrl the PC's Ctrl key where it has one.
      {"Shift-Up, xterm", all, "\x1b[1;2A", Ext(72)},
      {"Ctrl-Right, xterm", all, "\x1b[1;5C", Ext(116)},
      {"Ctrl-Left, xterm", all, "\x1b[1;5D", Ext(115)},
      {"Alt-Up, xterm: the arrow", all, "\x1b[1;3A", Ext(72)},
      {"Ctrl-Home, xterm", all, "\x1b[1;5H", Ext(119)},
      {"Ctrl-End, xterm", all, "\x1b[1;5F", Ext(117)},
      {"Shift-Del, xterm", all, "\x1b[3;2~", Ext(83)},
      {"Ctrl-PgUp, xterm", all, "\x1b[5;5~", Ext(132)},
      {"Ctrl-PgDn, xterm", all, "\x1b[6;5~", Ext(118)},
      // rxvt ends modified keys with $ (Shift), ^ (Ctrl) and @ (Ctrl-Shift).
      {"Shift-Home, rxvt", all, "\x1b[7$", Ext(71)},
      {"Shift-End, rxvt", all, "\x1b[8$", Ext(79)},
      {"Shift-Del, rxvt", all, "\x1b[3$", Ext(83)},
      {"Ctrl-PgUp, rxvt", all, "\x1b[5^", Ext(132)},
      {"Ctrl-Shift-Home, rxvt", all, "\x1b[7@", Ext(119)},
      {"Shift-Up, rxvt", all, "\x1b[a", Ext(72)},
      {"Shift-Left, rxvt", all, "\x1b[d", Ext(75)},
      {"Ctrl-Up, rxvt: the arrow", all, "\x1bOa", Ext(72)},
      {"Ctrl-Right, rxvt", all, "\x1bOc", Ext(116)},
      {"Ctrl-Left, rxvt", all, "\x1bOd", Ext(115)},
      // Function keys, with the PC's Shift (84-93), Ctrl (94-103) and Alt (104-113) codes.
      {"F1, xterm", all, "\x1bOP", Ext(59)},
      {"F4, xterm", all, "\x1bOS", Ext(62)},
      {"F1, rxvt and vt220", all, "\x1b[11~", Ext(59)},
      {"F5", all, "\x1b[15~", Ext(63)},
      {"F6", all, "\x1b[17~", Ext(64)},
      {"F10", all, "\x1b[21~", Ext(68)},
      {"F11", all, "\x1b[23~", Ext(133)},
      {"F12", all, "\x1b[24~", Ext(134)},
      {"F1, Linux console", all, "\x1b[[A", Ext(59)},
      {"F3, Linux console", all, "\x1b[[C", Ext(61)},
      {"F5, Linux console", all, "\x1b[[E", Ext(63)},
      {"Shift-F2, xterm", all, "\x1b[1;2Q", Ext(85)},
      {"Ctrl-F1, xterm", all, "\x1b[1;5P", Ext(94)},
      {"Alt-F4, xterm", all, "\x1b[1;3S", Ext(107)},
      {"Shift-F5, xterm", all, "\x1b[15;2~", Ext(88)},
      {"Ctrl-F10, xterm", all, "\x1b[21;5~", Ext(103)},
      {"Shift-F12, xterm", all, "\x1b[24;2~", Ext(136)},
      {"Shift-F3, old xterm", all, "\x1bO2R", Ext(86)},
      {"Ctrl-F8, rxvt", all, "\x1b[19^", Ext(101)},
      {"Shift-F11, rxvt", all, "\x1b[23$", Ext(135)},
      {"Shift-F1, Linux console and vt220 (F13)", {kXterm, kLinux}, "\x1b[25~", Ext(84)},
      {"Shift-F8, Linux console and vt220 (F20)", {kXterm, kLinux}, "\x1b[34~", Ext(91)},
      {"Shift-F3, rxvt", {kRxvt}, "\x1b[25~", Ext(86)},
      {"Shift-F10, rxvt", {kRxvt}, "\x1b[34~", Ext(93)},
      // The keypad in application mode: a PC's with NumLock on.
      {"keypad Enter", all, "\x1bOM", Char(13, 0x1C)},
      {"keypad 0", all, "\x1bOp", Char('0', 0x52)},
      {"keypad 1", all, "\x1bOq", Char('1', 0x4F)},
      {"keypad 5", all, "\x1bOu", Char('5', 0x4C)},
      {"keypad 9", all, "\x1bOy", Char('9', 0x49)},
      {"keypad .", all, "\x1bOn", Char('.', 0x53)},
      {"keypad , (German layouts)", all, "\x1bOl", Char(',', 0x53)},
      {"keypad +", all, "\x1bOk", Char('+', 0x4E)},
      {"keypad -", all, "\x1bOm", Char('-', 0x4A)},
      {"keypad *", all, "\x1bOj", Char('*', 0x37)},
      {"keypad /", all, "\x1bOo", Char('/', 0x35)},
      {"keypad Enter with Shift", all, "\x1bO2M", Char(13, 0x1C)},
      // Known, but no key of the PC; and unknown: both one sequence that gives nothing.
      {"keypad 5 without NumLock", all, "\x1b[E", kNoKey},
      {"an F-key number that does not exist", all, "\x1b[99~", kNoKey},
      {"a terminal's answer", all, "\x1b[?1;2c", kNoKey},
      {"focus in", all, "\x1b[I", kNoKey},
      {"bracketed paste", all, "\x1b[200~", kNoKey},
      {"Linux console, no such key", all, "\x1b[[Z", kNoKey},
      {"SS3, no such key", all, "\x1bOz", kNoKey},
  };
  for (const Case& c : cases) {
    for (const TerminalFamily family : c.families) {
      SCOPED_TRACE(std::string(c.name) + ", family " + std::to_string(static_cast<int>(family)));
      size_t length = 0;
      PcKey key{9, 9};
      // Whatever follows is not part of it.
      ASSERT_EQ(MatchKeySequence(c.bytes + "x", family, length, key), SequenceMatch::kSequence);
      EXPECT_EQ(length, c.bytes.size());
      EXPECT_EQ(key, c.key) << int(key.character) << "/" << int(key.scan);
      // Cut short anywhere after the ESC, it waits for its rest.
      for (size_t cut = 2; cut < c.bytes.size(); ++cut) {
        EXPECT_EQ(MatchKeySequence(c.bytes.substr(0, cut), family, length, key),
                  SequenceMatch::kIncomplete)
            << "cut after " << cut;
      }
    }
  }
}

TEST(KeySequences, TheFamilyComesFromTerm) {
  const struct {
    const char* term;
    TerminalFamily family;
  } cases[] = {
      {"xterm-256color", kXterm}, {"rxvt-unicode-256color", kRxvt}, {"rxvt", kRxvt},
      {"linux", kLinux},          {"screen-256color", kXterm},      {"tmux-256color", kXterm},
      {"vt220", kXterm},          {"xterm-kitty", kXterm},          {"", kXterm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(FamilyOfTerm(c.term), c.family);
  }
}

}  // namespace
