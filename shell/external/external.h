#pragma once
// The external commands of the PC's C:\DOS, built from the interpreter's sources: MORE.COM,
// FIND.EXE and SORT.EXE read their standard input (or the files named) and write their
// standard output, so they work at the end of a pipe ("DIR | MORE", "TYPE X | FIND "a"",
// "SORT < X > Y"); their own errors go to the screen, as DOS's go to standard error. CHOICE.COM,
// MEM.EXE and DOSKEY.COM are in choice.h, mem.h and doskey.h.
//
//   MORE [Datei]                 a screenful at a time, "-- Fortsetzung --" waits for a key
//   FIND [/V] [/C] [/N] [/I] "Text" [Datei ...]
//                                the lines that hold the text (/V: that do not), their count
//                                (/C), with their numbers (/N), without regard to case (/I);
//                                ends with 0 when a line was found, 1 when none, 2 on an error
//   SORT [/R] [/+n] [Datei]      the lines in the German order of letters (/R: backwards),
//                                compared from column n on (/+n)

#include <vector>

#include "platform/services.h"

namespace shell::external {

using platform::Text;

int MoreMain();
int FindMain();
int SortMain();
int ChoiceMain();
int MemMain();
int DoskeyMain();

// ---------------------------------------------------------------- pure rules
// A character's place in DOS's German collating sequence: letters without regard to case or
// accent (ä and Ä as A, ß as S), every other character its code.
uint8_t CollationOf(uint8_t c);

// The rows of the screen a line takes in `columns` columns: at least one; a tab moves to the next
// multiple of 8.
unsigned ScreenRows(const Text& line, unsigned columns);

struct FindOptions {
  bool invert = false, count = false, numbers = false, ignoreCase = false;
  bool help = false;        // /?
  Text text;                // what is searched for, without its quotes
  std::vector<Text> files;  // none: the standard input
};
enum class FindParse { kOk, kBadFormat, kBadSwitch };
// FIND's command line as typed: switches anywhere, the text in double quotes ("" within it is
// one quote) before the files.
FindParse ParseFindLine(const Text& commandLine, FindOptions& options);
// Whether `line` holds `text`; with `ignoreCase` the letters compare as their capitals, German
// ones included.
bool HoldsText(const Text& line, const Text& text, bool ignoreCase);

struct SortOptions {
  bool reverse = false;
  bool help = false;
  size_t column = 1;  // from 1
  Text file;          // empty: the standard input
};
enum class SortParse { kOk, kBadSwitch, kTooMany };
// `wrong` is the word that could not be taken.
SortParse ParseSortWords(const std::vector<Text>& words, SortOptions& options, Text& wrong);
// Whether `a` comes before `b` in the order DOS's German collating table gives (letters without
// regard to case, Ä as A, ß as S), compared from `column` (from 1) on.
bool SortsBefore(const Text& a, const Text& b, size_t column);

// ---------------------------------------------------------------- reading
// The lines of a file or of the standard input, without their ends (CR LF, LF or CR); the text
// ends at Ctrl-Z or at its end.
class TextLines {
 public:
  TextLines() = default;
  ~TextLines();
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;
  // An empty `path` reads the standard input. False when the file cannot be opened.
  bool Open(const Text& path);
  bool Next(Text& line);

 private:
  platform::TextFile text_;
  bool ownFile_ = false;
  bool afterCr_ = false;  // an LF right after the last CR belongs to that line's end
};

}  // namespace shell::external
