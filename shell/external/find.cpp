// FIND.EXE: the lines that hold a text.
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

constexpr char kBadFormat[] = "FIND: Parameterformat falsch";
constexpr char kBadSwitch[] =
    "FIND: Ung\x81"
    "ltiger Schalter";
constexpr char kNoFile[] = "FIND: Datei nicht gefunden - ";
constexpr char kFileRule[] = "---------- ";
constexpr char kUsage[] =
    "Sucht in einer oder mehreren Dateien nach einer Zeichenfolge.\r\n\r\n"
    "FIND [/V] [/C] [/N] [/I] \"Zeichenfolge\" [[Laufwerk:][Pfad]Dateiname[ ...]]\r\n\r\n"
    "  /V  Zeigt alle Zeilen, die die Zeichenfolge nicht enthalten.\r\n"
    "  /C  Zeigt nur die Anzahl der Zeilen, die sie enthalten.\r\n"
    "  /N  Zeigt die Zeilennummern mit an.\r\n"
    "  /I  Unterscheidet nicht zwischen Gro\xE1- und Kleinbuchstaben.\r\n";
enum Exit : int { kFound = 0, kNothingFound = 1, kFailed = 2 };

bool IsBlankAt(const Text& text, size_t i) { return i < text.size() && IsBlank(text[i]); }

// The lines of `lines` that count, shown (or counted); how many there were.
unsigned Search(TextLines& lines, const FindOptions& options) {
  unsigned counted = 0;
  unsigned number = 0;
  Text line;
  while (lines.Next(line)) {
    ++number;
    if (HoldsText(line, options.text, options.ignoreCase) == options.invert) continue;
    ++counted;
    if (!options.count) Say((options.numbers ? "[" + std::to_string(number) + "]" : Text()) + line);
  }
  return counted;
}

}  // namespace

FindParse ParseFindLine(const Text& commandLine, FindOptions& options) {
  options = FindOptions();
  bool haveText = false;
  size_t i = 0;
  for (;;) {
    while (IsBlankAt(commandLine, i)) ++i;
    if (i >= commandLine.size()) break;
    if (commandLine[i] == '"') {
      Text quoted;
      bool closed = false;
      for (++i; i < commandLine.size(); ++i) {
        if (commandLine[i] != '"') {
          quoted += commandLine[i];
        } else if (i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
          quoted += '"';
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      if (!closed) return FindParse::kBadFormat;
      if (haveText) {
        options.files.push_back(quoted);
      } else {
        options.text = quoted;
        haveText = true;
      }
      continue;
    }
    Text word;
    do {
      word += commandLine[i++];
    } while (i < commandLine.size() && !IsBlank(commandLine[i]) && commandLine[i] != '/' &&
             commandLine[i] != '"');
    if (word[0] != '/') {
      if (!haveText) return FindParse::kBadFormat;
      options.files.push_back(word);
      continue;
    }
    const Text name = UpperCase(word);
    if (name == "/V") options.invert = true;
    else if (name == "/C")
      options.count = true;
    else if (name == "/N")
      options.numbers = true;
    else if (name == "/I")
      options.ignoreCase = true;
    else if (name == "/?")
      options.help = true;
    else
      return FindParse::kBadSwitch;
  }
  if (!haveText && !options.help) return FindParse::kBadFormat;
  return FindParse::kOk;
}

bool HoldsText(const Text& line, const Text& text, bool ignoreCase) {
  if (!ignoreCase) return line.find(text) != Text::npos;
  Text capitals = line;
  Text wanted = text;
  for (char& c : capitals) c = static_cast<char>(platform::CountryCapital(static_cast<uint8_t>(c)));
  for (char& c : wanted) c = static_cast<char>(platform::CountryCapital(static_cast<uint8_t>(c)));
  return capitals.find(wanted) != Text::npos;
}

int FindMain() {
  FindOptions options;
  switch (ParseFindLine(platform::ProgramCommandLine(), options)) {
    case FindParse::kBadFormat: platform::WriteLine(kBadFormat); return kFailed;
    case FindParse::kBadSwitch: platform::WriteLine(kBadSwitch); return kFailed;
    case FindParse::kOk: break;
  }
  if (options.help) {
    Out(kUsage);
    return kFound;
  }
  bool found = false;
  if (options.files.empty()) {
    TextLines lines;
    lines.Open("");  // the standard input is always there
    const unsigned counted = Search(lines, options);
    if (options.count) Say(std::to_string(counted));
    return counted > 0 ? kFound : kNothingFound;
  }
  bool failed = false;
  for (const Text& file : options.files) {
    TextLines lines;
    if (!lines.Open(file)) {
      platform::WriteLine(kNoFile + UpperCase(file));
      failed = true;
      continue;
    }
    Say("");
    if (!options.count) Say(kFileRule + UpperCase(file));
    const unsigned counted = Search(lines, options);
    if (options.count) Say(kFileRule + UpperCase(file) + ": " + std::to_string(counted));
    found = found || counted > 0;
  }
  if (failed) return kFailed;
  return found ? kFound : kNothingFound;
}

}  // namespace shell::external
