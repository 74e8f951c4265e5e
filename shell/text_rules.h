#pragma once
// The interpreter's rules on texts: pure functions, no screen, no files, no clock.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace shell {

using platform::Text;

// DOS cuts command lines after this many characters.
constexpr size_t kMaxLineChars = 127;
// What VER and the prompt's $V say.
constexpr char kDosVersion[] = "MS-DOS Version 6.22";

// a-z only, as the interpreter's words are compared: umlauts stay as they are.
inline Text UpperCase(const Text& text) { return platform::AsciiUpperCase(text); }
Text LowerCase(const Text& text);             // A-Z only, as UpperCase
bool SameWord(const Text& a, const Text& b);  // without regard to case
bool IsBlank(char c);                         // blank or tab
Text TrimLeft(const Text& text);
Text Trim(const Text& text);

// The environment: names in upper case, in the order they were first set.
using Environment = std::vector<std::pair<Text, Text>>;
const Text* FindVariable(const Environment& environment, const Text& name);       // nullptr: unset
void SetVariable(Environment& environment, const Text& name, const Text& value);  // "" removes

// A batch line with %0..%9 (from `params`, missing ones empty), %NAME% (from the environment,
// unset ones empty) and %% (a percent sign) replaced; a lone % is dropped, as DOS does.
Text ExpandBatchLine(const Text& line, const std::vector<Text>& params,
                     const Environment& environment);

// The first word of a command line and the rest. An internal command's name ends at the first
// character that cannot be in a name ("CD..", "ECHO.", "DIR/W"); a program's at a blank or a
// switch. `word` keeps its spelling; `rest` starts right after it.
struct CommandWord {
  Text word;
  Text rest;
};
CommandWord SplitCommandWord(const Text& line);
// The name part of a line as an internal command would have it: letters and digits only.
Text CommandNamePart(const Text& line);

// The words of a parameter text, split at blanks, tabs, commas, semicolons and '='.
std::vector<Text> SplitWords(const Text& text);
// The same, with every '/' starting a word of its own: "A/W" is "A" and "/W".
std::vector<Text> SplitWordsAndSwitches(const Text& text);

// What the PROMPT codes give: $P (drive and directory), $G > $L < $B | $Q = $$ $ $_ (new line),
// $N (drive), $D (date), $T (time), $V (version), $E (Esc); $H erases the character before it
// (not past the line's start); other codes nothing.
struct PromptFacts {
  Text currentDirectory;  // "C:\TAKTWERK"
  platform::Date date;
  platform::Time time;
};
Text PromptText(const Text& code, const PromptFacts& facts);

// German formats: "Mi 24.12.1996" and "14:05:09,07".
Text DateText(const platform::Date& date);
Text TimeText(const platform::Time& time);
// What DATE and TIME accept: "TT.MM.JJ" or "TT.MM.JJJJ" (separators '.', '-', '/'; two-digit
// years 80..99 are 19xx, 00..79 20xx), and "HH[:MM[:SS[,hh]]]" ('.' also separates). False for
// what is not of that form; the ranges are the clock's to check.
bool ParseDateText(const Text& text, uint16_t& year, uint16_t& month, uint16_t& day);
bool ParseTimeText(const Text& text, uint16_t& hour, uint16_t& minute, uint16_t& second,
                   uint16_t& hundredths);

// The serial number of a drive of this PC, "XXXX-XXXX": fixed by its letter, as a drive keeps
// the number of its formatting.
Text VolumeSerial(char driveLetter);

// 1234567 as "1.234.567".
Text GroupedNumber(uint64_t value);

// The name a wildcard target gives a file: "*.BAK" turns "BRIEF.TXT" into "BRIEF.BAK", "?X.*"
// turns "AB.C" into "AX.C". A target without wildcards is the name itself.
Text TargetName(const Text& source, const Text& targetPattern);
bool HasWildcards(const Text& name);
// The drive and directory of a path as written, up to its last '\\', '/' or ':' ("C:*.SYS"
// gives "C:", "..\\X\\*.*" gives "..\\X\\"); "" when it has none.
Text PatternDirectory(const Text& path);

}  // namespace shell
