// MORE.COM: its input a screenful at a time.
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

constexpr char kPrompt[] = "-- Fortsetzung --";
constexpr char kUsage[] =
    "Zeigt eine Ausgabe bildschirmweise an.\r\n\r\n"
    "MORE [Laufwerk:][Pfad]Dateiname\r\n"
    "MORE < [Laufwerk:][Pfad]Dateiname\r\n"
    "Befehl | MORE\r\n";
constexpr unsigned kPageRows = 24;  // the 25th holds the prompt
constexpr unsigned kTabStop = 8;

// The prompt waits for a key from the keyboard, whatever the standard input is.
void WaitForKey() {
  Out(kPrompt);
  if (platform::ReadKey() == 0) platform::ReadKey();
  Say("");
}

}  // namespace

unsigned ScreenRows(const Text& line, unsigned columns) {
  unsigned width = 0;
  for (char c : line) width = c == '\t' ? (width / kTabStop + 1) * kTabStop : width + 1;
  // A line that fills its last row puts the cursor on the next, where the line end then goes.
  return width / columns + 1;
}

int MoreMain() {
  Text file;
  for (const Text& word : SplitWordsAndSwitches(platform::ProgramCommandLine())) {
    if (word == "/?") {
      Out(kUsage);
      return 0;
    }
    if (word[0] == '/') {
      platform::WriteLine(messages::kBadSwitch + word);
      return 1;
    }
    if (!file.empty()) {
      platform::WriteLine(messages::kTooManyParameters + Text(" - ") + word);
      return 1;
    }
    file = word;
  }
  TextLines lines;
  if (!lines.Open(file)) {
    platform::WriteLine(messages::kFileNotFound + Text(" - ") + UpperCase(file));
    return 1;
  }
  // Into a file or a pipe the text goes whole: there is nobody to wait for.
  const bool pages = platform::IsConsole(platform::kStandardOutput);
  unsigned rows = 0;
  Text line;
  while (lines.Next(line)) {
    if (pages) {
      const unsigned needed = ScreenRows(line, platform::ScreenColumns());
      if (rows > 0 && rows + needed > kPageRows) {
        WaitForKey();
        rows = 0;
      }
      rows += needed;
    }
    Say(line);
  }
  return 0;
}

}  // namespace shell::external
