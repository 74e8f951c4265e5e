#include "installer/installer_flow.h"
#include "installer/path_rules.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

constexpr uint32_t kCopyPauseMs = 500;  // after each file
constexpr uint32_t kSameDirOkMs = 2000;

// IC.DAT from SourceDir. Missing: the list stays absent and the copy of IC.DAT itself reports
// it; present but unreadable or damaged: the fatal stop.
void ReadCheckList() {
  state.checkList = CheckList{};
  platform::File file;
  if (platform::OpenFile(state.SourceDir + "\\IC.DAT", platform::FileAccess::kRead, file) !=
      platform::kOk) {
    return;
  }
  uint32_t size = 0;
  std::vector<uint8_t> bytes;
  bool readable = platform::GetFileSize(file, size) == platform::kOk && size <= kCheckListMaxBytes;
  if (readable) {
    bytes.resize(size);
    uint32_t bytesRead = 0;
    readable = platform::ReadBlock(file, bytes.data(), size, bytesRead) == platform::kOk &&
               bytesRead == size;
  }
  platform::CloseFile(file);
  const auto entries = readable ? ParseCheckList(bytes) : std::nullopt;
  if (!entries) FatalError("ic.dat unlesbar");
  state.checkList.present = true;
  state.checkList.entries = *entries;
}

void WaitWithCursorShown() {
  SetCursorVisible(true);
  WaitKeyOrClick();
  if (kit.LastKey == kExtendedKey) kit.LastKey = platform::ReadKey();
}

void ReportChangedFile(const Text& name, const Text& target) {
  const bool deleted = platform::DeleteFile(target) == platform::kOk;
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
  platform::SetBackground(7);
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
  platform::SetForeground(9);
  platform::WriteText(Text(figures.blocks, '\xDB'));
  platform::SetForeground(kit.WindowFrame.textColour);
  platform::WriteText(" " + std::to_string(figures.percent) + " %");
}

void CopyProgramFiles(uint8_t count) {
  ReadCheckList();
  ShowFileCopies(count, CopyOneFile, kCopyPauseMs);
}

void ShowFileCopies(uint8_t count, void (*copyOneFile)(uint8_t index), uint32_t pauseMs) {
  OpenCopyPanel();
  for (uint8_t i = 1; i <= count; ++i) {
    platform::SetTextWindow(13, 10, 68, 13);
    platform::ClearWindow();
    copyOneFile(i);
    if (kit.ErrorOccurred) return;
    ShowCopyProgress(i, count);
    platform::WaitMilliseconds(pauseMs);
  }
  platform::SetTextWindow(13, 10, 68, 15);
  platform::ClearWindow();
  if (state.SameDir) {
    platform::WriteLine();
    platform::WriteLine(" Pr\x81" "fsummen o.k.");
    platform::WaitMilliseconds(kSameDirOkMs);
  }
  SetCursorVisible(true);
}

void CopyOneFile(uint8_t index) {
  const Text& name = state.InstallFileList[index];
  platform::File source;
  if (platform::OpenFile(state.SourceDir + "\\" + name, platform::FileAccess::kRead, source) !=
      platform::kOk) {
    ReportError("Fehler: Datei " + name + " nicht gefunden!");
    return;
  }
  const Text target = state.TargetDir + "\\" + name;
  platform::File copy;
  if (!state.SameDir) {
    uint32_t size = 0;
    platform::GetFileSize(source, size);
    platform::WriteLine(" Kopiere " + name + " (" + std::to_string(size) + " bytes)");
    platform::WriteLine(" nach " + state.TargetDir);
    if (platform::CreateFile(target, copy) != platform::kOk) {
      platform::CloseFile(source);
      platform::WriteLine();
      ReportError("Fehler: Disk ev. schreibgesch\x81tzt!");
      return;
    }
  }
  uint32_t crc = 0, total = 0, bytesRead = 0, bytesWritten = 0;
  do {
    if (platform::ReadBlock(source, state.copyBuffer, kCopyBlockSize, bytesRead) != platform::kOk) {
      FatalError("Kann " + name + " nicht lesen");
    }
    crc = UpdateCheckValue(crc, state.copyBuffer, bytesRead);
    total += bytesRead;
    bytesWritten = bytesRead;
    if (!state.SameDir && bytesRead > 0) {
      if (platform::WriteBlock(copy, state.copyBuffer, bytesRead, bytesWritten) != platform::kOk) {
        bytesWritten = 0;
      }
    }
  } while (bytesRead > 0 && bytesWritten == bytesRead);
  if (bytesWritten < bytesRead) {
    platform::CloseFile(source);
    platform::CloseFile(copy);  // what was written stays
    platform::WriteLine();
    ReportError("Disk voll.");
    return;
  }
  uint32_t stamp = 0;
  const bool stamped = platform::GetFileStamp(source, stamp) == platform::kOk;
  platform::CloseFile(source);
  if (!state.SameDir) {
    if (stamped) platform::SetFileStamp(copy, stamp);
    platform::CloseFile(copy);
    platform::File reopened;
    if (platform::OpenFile(target, platform::FileAccess::kRead, reopened) != platform::kOk) {
      FatalError("Kopierfehler");
    }
    platform::CloseFile(reopened);
  }
  if (UpperCasePath(name) != "IC.DAT" && !CheckListAccepts(state.checkList, name, crc, total)) {
    ReportChangedFile(name, target);
  }
}

}  // namespace installer
