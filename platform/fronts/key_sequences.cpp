// The key sequences of the terminal families and the PC keys they stand for.
#include "platform/fronts/key_sequences.h"

#include <vector>

#include "platform/services.h"

namespace platform::terminal {
namespace {

constexpr char kEsc = 27;
constexpr size_t kMaxSequence = 32;  // longer "sequences" are garbage and dropped

// Which families send an entry: most entries are every family's.
constexpr uint8_t kAll = 7, kNotRxvt = 5, kRxvtOnly = 2;
constexpr uint8_t FamilyBit(TerminalFamily family) { return 1u << static_cast<int>(family); }

struct Entry {
  const char* sequence;  // after the ESC; modifiers taken out (ESC [ 1 ; 5 C is "[C")
  uint8_t character, scan;
  uint8_t families = kAll;
};

// The PC's Shift-F1 to Shift-F10 have the scan codes 84 to 93.
constexpr uint8_t ShiftF(int n) { return static_cast<uint8_t>(83 + n); }

// clang-format off
constexpr Entry kTable[] = {
    // Cursor and editing keys, in xterm's both cursor modes, rxvt, the Linux console, vt220,
    // screen and tmux.
    {"[A", 0, kScanUp}, {"[B", 0, kScanDown}, {"[C", 0, kScanRight}, {"[D", 0, kScanLeft},
    {"[H", 0, kScanHome}, {"[F", 0, kScanEnd},
    {"OA", 0, kScanUp}, {"OB", 0, kScanDown}, {"OC", 0, kScanRight}, {"OD", 0, kScanLeft},
    {"OH", 0, kScanHome}, {"OF", 0, kScanEnd},
    {"[1~", 0, kScanHome}, {"[2~", 0, kScanIns}, {"[3~", 0, kScanDel}, {"[4~", 0, kScanEnd},
    {"[5~", 0, kScanPgUp}, {"[6~", 0, kScanPgDn}, {"[7~", 0, kScanHome}, {"[8~", 0, kScanEnd},
    {"[Z", 0, kScanShiftTab},
    // rxvt's arrows with Shift (the same keys on the PC) and with Ctrl.
    {"[a", 0, kScanUp}, {"[b", 0, kScanDown}, {"[c", 0, kScanRight}, {"[d", 0, kScanLeft},
    {"Oa", 0, kScanUp}, {"Ob", 0, kScanDown}, {"Oc", 0, 116}, {"Od", 0, 115},
    // The keypad's 5 without NumLock ("begin"): the PC gives no key for it.
    {"[E", 0, 0}, {"OE", 0, 0}, {"[G", 0, 0},
    // Function keys: xterm's, vt220's and rxvt's, and the Linux console's F1 to F5.
    {"OP", 0, kScanF1}, {"OQ", 0, kScanF2}, {"OR", 0, kScanF3}, {"OS", 0, kScanF4},
    {"[P", 0, kScanF1}, {"[Q", 0, kScanF2}, {"[R", 0, kScanF3}, {"[S", 0, kScanF4},
    {"[11~", 0, kScanF1}, {"[12~", 0, kScanF2}, {"[13~", 0, kScanF3}, {"[14~", 0, kScanF4},
    {"[15~", 0, kScanF5}, {"[17~", 0, kScanF6}, {"[18~", 0, kScanF7}, {"[19~", 0, kScanF8},
    {"[20~", 0, kScanF9}, {"[21~", 0, kScanF10}, {"[23~", 0, kScanF11}, {"[24~", 0, kScanF12},
    {"[[A", 0, kScanF1}, {"[[B", 0, kScanF2}, {"[[C", 0, kScanF3}, {"[[D", 0, kScanF4},
    {"[[E", 0, kScanF5},
    // F13 to F20: Shift-F1 to Shift-F8 on the Linux console and in vt220's numbering; rxvt
    // sends its Shift-F3 to Shift-F10 so.
    {"[25~", 0, ShiftF(1), kNotRxvt}, {"[26~", 0, ShiftF(2), kNotRxvt},
    {"[28~", 0, ShiftF(3), kNotRxvt}, {"[29~", 0, ShiftF(4), kNotRxvt},
    {"[31~", 0, ShiftF(5), kNotRxvt}, {"[32~", 0, ShiftF(6), kNotRxvt},
    {"[33~", 0, ShiftF(7), kNotRxvt}, {"[34~", 0, ShiftF(8), kNotRxvt},
    {"[25~", 0, ShiftF(3), kRxvtOnly}, {"[26~", 0, ShiftF(4), kRxvtOnly},
    {"[28~", 0, ShiftF(5), kRxvtOnly}, {"[29~", 0, ShiftF(6), kRxvtOnly},
    {"[31~", 0, ShiftF(7), kRxvtOnly}, {"[32~", 0, ShiftF(8), kRxvtOnly},
    {"[33~", 0, ShiftF(9), kRxvtOnly}, {"[34~", 0, ShiftF(10), kRxvtOnly},
    // The keypad in application mode, as a PC's with NumLock on: the characters with the
    // keypad's scan codes.
    {"OM", kKeyEnter, 0x1C}, {"Oj", '*', 0x37}, {"Ok", '+', 0x4E}, {"Ol", ',', 0x53},
    {"Om", '-', 0x4A}, {"On", '.', 0x53}, {"Oo", '/', 0x35}, {"Op", '0', 0x52},
    {"Oq", '1', 0x4F}, {"Or", '2', 0x50}, {"Os", '3', 0x51}, {"Ot", '4', 0x4B},
    {"Ou", '5', 0x4C}, {"Ov", '6', 0x4D}, {"Ow", '7', 0x47}, {"Ox", '8', 0x48},
    {"Oy", '9', 0x49}, {"OX", '=', 0}, {"OI", kKeyTab, 15}, {"O ", ' ', 57},
};
// clang-format on

struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 plus the bits Shift 1, Alt 2, Ctrl 4, Meta 8 (taken for Alt).
Modifiers XtermModifiers(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

// The key with its modifiers as the PC's keyboard gives it: Shift, Ctrl and Alt with a function
// key, and Ctrl with the keys that have a code of their own; any other key stays as it is (Shift
// with an arrow is the arrow).
PcKey Modified(PcKey key, Modifiers with) {
  if (key.character != 0) return key;
  const int scan = key.scan;
  auto extended = [](int code) { return PcKey{0, static_cast<uint8_t>(code)}; };
  if (scan >= kScanF1 && scan <= kScanF10) {
    const int n = scan - kScanF1;
    if (with.ctrl) return extended(94 + n);
    if (with.alt) return extended(104 + n);
    if (with.shift) return extended(84 + n);
  }
  if (scan == kScanF11 || scan == kScanF12) {
    const int n = scan - kScanF11;
    if (with.ctrl) return extended(137 + n);
    if (with.alt) return extended(139 + n);
    if (with.shift) return extended(135 + n);
  }
  if (with.ctrl) {
    switch (scan) {
      case kScanLeft: return extended(115);
      case kScanRight: return extended(116);
      case kScanEnd: return extended(117);
      case kScanPgDn: return extended(118);
      case kScanHome: return extended(119);
      case kScanPgUp: return extended(132);
      default: break;
    }
  }
  return key;
}

PcKey Lookup(const std::string& sequence, TerminalFamily family) {
  for (const Entry& entry : kTable) {
    if ((entry.families & FamilyBit(family)) != 0 && sequence == entry.sequence)
      return PcKey{entry.character, entry.scan};
  }
  return PcKey{};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// ESC [ parameters final. rxvt ends its modified editing and function keys with '$' (Shift),
// '^' (Ctrl) or '@' (Ctrl and Shift) in place of '~'.
SequenceMatch MatchCsi(const std::string& bytes, TerminalFamily family, size_t& length,
                       PcKey& key) {
  key = PcKey{};
  if (bytes.size() < 3) return SequenceMatch::kIncomplete;
  if (bytes[2] == '[') {  // the Linux console's F1 to F5
    if (bytes.size() < 4) return SequenceMatch::kIncomplete;
    length = 4;
    key = Lookup(bytes.substr(1, 3), family);
    return SequenceMatch::kSequence;
  }
  size_t end = 2;
  bool digitsOnly = true;
  for (;; ++end) {
    if (end >= bytes.size()) return SequenceMatch::kIncomplete;
    const auto ch = static_cast<uint8_t>(bytes[end]);
    if (ch >= 0x40 && ch <= 0x7E) break;
    if (ch == '$' && digitsOnly && end > 2) break;
    if (ch < 0x20 || ch > 0x3F || end >= kMaxSequence) {  // not a sequence after all: its start
      length = end;                                       // goes, what broke it stays
      return SequenceMatch::kSequence;
    }
    digitsOnly = digitsOnly && (IsDigit(static_cast<char>(ch)) || ch == ';');
  }
  length = end + 1;
  const std::string parameters = bytes.substr(2, end - 2);
  if (!digitsOnly) return SequenceMatch::kSequence;  // private or intermediate bytes: no key
  const char final = bytes[end];
  const std::vector<int> numbers = SequenceParameters(parameters);
  const int second = numbers.size() > 1 ? numbers[1] : 1;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (parameters.empty()) return SequenceMatch::kSequence;
    Modifiers with = XtermModifiers(second);
    if (final == '$') with.shift = true;
    if (final == '^') with.ctrl = true;
    if (final == '@') with.ctrl = with.shift = true;
    key = Modified(Lookup("[" + std::to_string(numbers[0]) + "~", family), with);
  } else {
    key = Modified(Lookup(std::string("[") + final, family), XtermModifiers(second));
  }
  return SequenceMatch::kSequence;
}

// ESC O final, with an old xterm's modifier digits before the final (ESC O 5 P).
SequenceMatch MatchSs3(const std::string& bytes, TerminalFamily family, size_t& length,
                       PcKey& key) {
  key = PcKey{};
  size_t end = 2;
  while (end < bytes.size() && IsDigit(bytes[end]) && end < kMaxSequence) ++end;
  if (end >= bytes.size()) return SequenceMatch::kIncomplete;
  const auto final = static_cast<uint8_t>(bytes[end]);
  if (final < 0x20 || final > 0x7E) {
    length = end;
    return SequenceMatch::kSequence;
  }
  length = end + 1;
  const int modifier = end > 2 ? SequenceParameters(bytes.substr(2, end - 2))[0] : 1;
  key = Modified(Lookup(std::string("O") + static_cast<char>(final), family),
                 XtermModifiers(modifier));
  return SequenceMatch::kSequence;
}

}  // namespace

std::vector<int> SequenceParameters(const std::string& text) {
  std::vector<int> numbers(1, 0);
  for (const char ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (IsDigit(ch) && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (ch - '0');
    }
  }
  return numbers;
}

TerminalFamily FamilyOfTerm(const std::string& term) {
  if (term.rfind("rxvt", 0) == 0) return TerminalFamily::kRxvt;
  if (term == "linux" || term.rfind("linux-", 0) == 0) return TerminalFamily::kLinux;
  return TerminalFamily::kXterm;
}

SequenceMatch MatchKeySequence(const std::string& bytes, TerminalFamily family, size_t& length,
                               PcKey& key) {
  length = 0;
  key = PcKey{};
  if (bytes.size() < 2 || bytes[0] != kEsc) return SequenceMatch::kIncomplete;
  return bytes[1] == '[' ? MatchCsi(bytes, family, length, key)
                         : MatchSs3(bytes, family, length, key);
}

}  // namespace platform::terminal
