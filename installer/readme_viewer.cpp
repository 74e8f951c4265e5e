#include "installer/installer_flow.h"
#include "installer/readme_rules.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

constexpr int16_t kPageLines = 23;

void DrawKeyLine() {
  platform::SetTextWindow(1, 25, 80, 25);
  platform::SetBackground(kBrown);
  platform::SetForeground(kBlack);
  platform::ClearWindow();
  platform::WriteText(" Tasten: PgUp, PgDn/Maus, \x18\x19, Esc=Ende.");
}

}  // namespace

bool LoadReadme(const Text& path) {
  platform::TextFile file;
  if (platform::OpenTextFile(path, file) != platform::kOk) return false;
  readme.ReadmeLines.assign(1, Text());
  readme.ReadmeLineCount = 0;
  readme.NextReadmeLine = 1;
  Text line;
  while (!platform::TextEnded(file) && readme.ReadmeLineCount < kReadmeMaxLines) {
    // A read error in the middle ends the text: the lines read so far are shown.
    if (platform::ReadTextLine(file, line, kReadmeLineLimit) != platform::kOk) break;
    ++readme.ReadmeLineCount;
    readme.ReadmeLines.push_back(PrepareReadmeLine(line));
  }
  platform::IgnoreResult(platform::CloseTextFile(file), "only read: the lines are in memory");
  return true;
}

void ShowReadme() {
  if (!LoadReadme(state.ProgramDir + "liesmich.txt")) {
    OpenCyanWindow(kCyanMenuWindow);
    ReportError(state.ProgramDir + "LiesMich.txt nicht gefunden");
    return;
  }
  DrawKeyLine();
  platform::SetTextWindow(1, 1, 80, 24);
  platform::SetBackground(kBlue);
  platform::SetForeground(kLightGrey);
  platform::ClearWindow();
  ShowReadmePage(false);
  platform::PointerTargets pager;  // the wheel scrolls as Up and Down do
  pager.wheelMoves = true;
  platform::OfferPointerTargets(pager);
  do {
    WaitKeyOrClick();
    if (kit.LastKey == kExtendedKey) {
      kit.LastKey = platform::ReadKey();
      const int16_t next = readme.NextReadmeLine;
      switch (kit.LastKey) {
        case platform::kScanPgUp:
          if (next != kPageLines + 1) ShowReadmePage(true);
          break;
        case platform::kScanPgDn:
          if (next <= readme.ReadmeLineCount) ShowReadmePage(false);
          break;
        case platform::kScanUp:
          if (next > kPageLines + 1) ScrollReadmeLine(true);
          break;
        case platform::kScanDown:
          if (next <= readme.ReadmeLineCount) ScrollReadmeLine(false);
          break;
        default: break;
      }
    } else if (kit.LastKey == kClickKey && readme.NextReadmeLine <= readme.ReadmeLineCount) {
      ShowReadmePage(false);
    }
  } while (kit.LastKey != platform::kKeyEsc);
  platform::OfferPointerTargets(platform::PointerTargets());
}

void ShowReadmePage(bool back) {
  int16_t rows = 1;
  if (back) {
    readme.NextReadmeLine = static_cast<int16_t>(readme.NextReadmeLine - 22 - platform::WhereY());
    if (readme.NextReadmeLine < 1) readme.NextReadmeLine = 1;
  }
  platform::ClearWindow();
  while (rows < kPageLines + 1 && readme.NextReadmeLine <= readme.ReadmeLineCount) {
    platform::WriteLine(readme.ReadmeLines[static_cast<size_t>(readme.NextReadmeLine)]);
    ++readme.NextReadmeLine;
    ++rows;
  }
}

void ScrollReadmeLine(bool up) {
  if (up) {
    readme.NextReadmeLine = static_cast<int16_t>(readme.NextReadmeLine - platform::WhereY());
    platform::GotoXY(1, 1);
    platform::InsertLine();
  }
  platform::WriteLine(readme.ReadmeLines[static_cast<size_t>(readme.NextReadmeLine)]);
  if (up) readme.NextReadmeLine = static_cast<int16_t>(readme.NextReadmeLine + 22);
  ++readme.NextReadmeLine;
  platform::GotoXY(1, 24);
}

}  // namespace installer
