#include "installer/installer_flow.h"
#include "installer/path_rules.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

constexpr uint32_t kSameDirOkMs = 2000;

// IC.DAT from SourceDir. Present but unreadable or damaged: the fatal stop.
void ReadCheckList() {
  if (state.env->ReadCheckList(state.SourceDir + "\\IC.DAT") == CheckListRead::kDamaged) {
    FatalError("ic.dat unlesbar");
  }
}

void WaitWithCursorShown() {
  SetCursorVisible(true);
  WaitKeyOrClick();
  if (kit.LastKey == kExtendedKey) kit.LastKey = platform::ReadKey();
}

void ReportChangedFile(const Text& name, const Text& target) {
  const bool deleted = state.env->DeleteFile(target);
  platform::WriteLine(" Fehler: " + name + " wurde ge\x84ndert!");
  platform::WriteLine(" Bitte besorgen Sie sich eine intakte Version.");
  if (state.SameDir && deleted) platform::WriteLine(" Die Datei ist jetzt gel\x94scht.");
  WaitWithCursorShown();
  kit.ErrorOccurred = true;
}

}  // namespace

void OpenCopyPanel() {
  platform::ClearWindow();
  platform::SetTextWindow(13, 9, 68, 15);
  platform::SetBackground(kLightGrey);
  platform::ClearWindow();
  SetCursorVisible(false);
}

void ShowCopyProgress(uint8_t i, uint8_t count) {
  platform::SetTextWindow(13, 14, 68, 15);
  if (!state.SameDir) {
    platform::WriteLine(" " + std::to_string(i) + " Dateien (von " + std::to_string(count) +
                        ") kopiert");
  }
  const ProgressFigures figures = ProgressAfterFile(i, count);
  platform::WriteText(" ");
  platform::SetForeground(kLightBlue);
  platform::WriteText(Text(figures.blocks, '\xDB'));
  platform::SetForeground(kit.WindowFrame.textColour);
  platform::WriteText(" " + std::to_string(figures.percent) + " %");
}

void CopyProgramFiles(uint8_t count) {
  ReadCheckList();
  OpenCopyPanel();
  for (uint8_t i = 1; i <= count; ++i) {
    platform::SetTextWindow(13, 10, 68, 13);
    platform::ClearWindow();
    CopyOneFile(i);
    if (kit.ErrorOccurred) return;
    ShowCopyProgress(i, count);
    platform::WaitMilliseconds(state.profile.copyPauseMs);
  }
  platform::SetTextWindow(13, 10, 68, 15);
  platform::ClearWindow();
  if (state.SameDir) {
    platform::WriteLine();
    platform::WriteLine(
        " Pr\x81"
        "fsummen o.k.");
    platform::WaitMilliseconds(kSameDirOkMs);
  }
  SetCursorVisible(true);
}

void CopyOneFile(uint8_t index) {
  Environment& env = *state.env;
  const Text& name = state.InstallFileList[index];
  if (!env.OpenSource(state.SourceDir + "\\" + name)) {
    ReportError("Fehler: Datei " + name + " nicht gefunden!");
    return;
  }
  const Text target = state.TargetDir + "\\" + name;
  const bool writing = !state.SameDir;
  if (writing) {
    platform::WriteLine(" Kopiere " + name + " (" + std::to_string(env.SourceSize()) + " bytes)");
    platform::WriteLine(" nach " + state.TargetDir);
    if (!env.CreateTarget(target)) {
      platform::WriteLine();
      ReportError("Fehler: Disk ev. schreibgesch\x81tzt!");
      return;
    }
  }
  const CopiedBlocks copied = env.CopyBlocks(writing);
  if (copied.end == CopyEnd::kUnreadable) FatalError("Kann " + name + " nicht lesen");
  if (copied.end == CopyEnd::kDiskFull) {
    platform::WriteLine();
    ReportError("Disk voll.");
    return;
  }
  if (!env.StampAndClose(target, writing)) FatalError("Kopierfehler");
  if (UpperCasePath(name) != "IC.DAT" && !env.CheckListAccepts(name, copied.crc, copied.total)) {
    ReportChangedFile(name, target);
  }
}

}  // namespace installer
