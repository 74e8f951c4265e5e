// SORT.EXE: its input's lines in order.
#include <algorithm>

#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

constexpr char kBadSwitch[] =
    "SORT: Ung\x81"
    "ltiger Schalter - ";
constexpr char kUsage[] =
    "Sortiert eine Eingabe und gibt sie aus.\r\n\r\n"
    "SORT [/R] [/+n] [[Laufwerk:][Pfad]Dateiname]\r\n"
    "Befehl | SORT [/R] [/+n]\r\n\r\n"
    "  /R   Kehrt die Reihenfolge um (Z bis A, 9 bis 0).\r\n"
    "  /+n  Vergleicht die Zeilen ab ihrer Spalte n.\r\n";

bool Digits(const Text& text) {
  return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == Text::npos;
}

}  // namespace

SortParse ParseSortWords(const std::vector<Text>& words, SortOptions& options, Text& wrong) {
  options = SortOptions();
  for (const Text& word : words) {
    wrong = word;
    if (word[0] != '/') {
      if (!options.file.empty()) return SortParse::kTooMany;
      options.file = word;
    } else if (SameWord(word, "/R")) {
      options.reverse = true;
    } else if (word == "/?") {
      options.help = true;
    } else if (word.size() > 2 && word[1] == '+' && Digits(word.substr(2)) &&
               std::stoul(word.substr(2)) > 0) {
      options.column = std::stoul(word.substr(2));
    } else {
      return SortParse::kBadSwitch;
    }
  }
  wrong.clear();
  return SortParse::kOk;
}

bool SortsBefore(const Text& a, const Text& b, size_t column) {
  const size_t from = column - 1;
  const size_t aSize = a.size() > from ? a.size() - from : 0;
  const size_t bSize = b.size() > from ? b.size() - from : 0;
  for (size_t i = 0; i < aSize && i < bSize; ++i) {
    const uint8_t x = CollationOf(static_cast<uint8_t>(a[from + i]));
    const uint8_t y = CollationOf(static_cast<uint8_t>(b[from + i]));
    if (x != y) return x < y;
  }
  return aSize < bSize;
}

int SortMain() {
  SortOptions options;
  Text wrong;
  switch (ParseSortWords(SplitWordsAndSwitches(platform::ProgramCommandLine()), options, wrong)) {
    case SortParse::kBadSwitch: platform::WriteLine(kBadSwitch + wrong); return 1;
    case SortParse::kTooMany:
      platform::WriteLine(messages::kTooManyParameters + Text(" - ") + wrong);
      return 1;
    case SortParse::kOk: break;
  }
  if (options.help) {
    Out(kUsage);
    return 0;
  }
  TextLines input;
  if (!input.Open(options.file)) {
    platform::WriteLine(messages::kFileNotFound + Text(" - ") + UpperCase(options.file));
    return 1;
  }
  std::vector<Text> lines;
  for (Text line; input.Next(line);) lines.push_back(line);
  // Lines that compare alike keep their order, either way round.
  std::stable_sort(lines.begin(), lines.end(), [&options](const Text& a, const Text& b) {
    return options.reverse ? SortsBefore(b, a, options.column) : SortsBefore(a, b, options.column);
  });
  for (const Text& line : lines) Say(line);
  return 0;
}

}  // namespace shell::external
