#include "installer/installer_flow.h"
#include "installer/path_rules.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace installer {

using namespace screenkit;

namespace {

constexpr int32_t kRequiredFreeBytes = 225280;  // 0x37000
constexpr uint32_t kCreatedMessageMs = 1200;
// Black on brown, over the lower half of the cyan window.
constexpr WindowFrameRecord kSourceFrame{kBlack, kBrown, 12, 15, 71, 18};

// The drive number of a path's first character, as DOS counts drives: its code minus 64, so A is
// 1 and "@" is 0, the current drive; 0xFF, an invalid drive, for a character below "@".
uint8_t DriveNumber(const Text& path) {
  const Text upper = UpperCasePath(path.substr(0, 1));
  if (upper.empty()) return 0xFF;
  const int number = static_cast<uint8_t>(upper[0]) - 64;
  return number < 0 ? 0xFF : static_cast<uint8_t>(number);
}

[[noreturn]] void DriveNotReady() { FatalError("Laufwerk nicht bereit!"); }

// False (after ReportError) when a missing directory cannot be made.
bool MakeTargetDirectories() {
  for (const Text& prefix : TargetPrefixes(state.TargetDir)) {
    switch (state.env->PrepareDirectory(prefix, !state.UpdateMode)) {
      case TargetDirectory::kPresent: break;
      case TargetDirectory::kCreated:
        if (prefix == state.TargetDir) ShowDirectoryCreated();
        break;
      case TargetDirectory::kMissing: ReportError("Falscher Pfad!"); return false;
      case TargetDirectory::kNotCreated:
        platform::ClearToEndOfLine();
        ReportError("Kann dieses Verzeichnis nicht erstellen!");
        return false;
      case TargetDirectory::kDriveNotReady: DriveNotReady();
    }
  }
  return true;
}

// False (after ReportError) when the entered source cannot be found. The target becomes the
// current directory and stays so when the program ends. It was just found or made; should it
// fail anyway, the copy names every file with the full target path and goes on.
bool SourceFound() {
  platform::WriteLine();
  if (DirectoryMissing(state.SourceDir)) {
    ReportError("Kann diesen Pfad nicht finden. ");
    return false;
  }
  state.env->EnterDirectory(state.TargetDir);
  return true;
}

}  // namespace

void ShowDirectoryCreated() {
  platform::WriteLine();
  SetCursorVisible(false);
  platform::WriteLine(" Verzeichnis " + state.TargetDir + " erstellt.");
  platform::WaitMilliseconds(kCreatedMessageMs);
  SetCursorVisible(true);
}

bool DirectoryMissing(const Text& path) {
  const DirectoryProbe probe = state.env->ProbeDirectory(path);
  if (probe == DirectoryProbe::kDriveNotReady) DriveNotReady();
  return probe == DirectoryProbe::kMissing;
}

bool AskSourceDir() {
  SetCursorVisible(false);
  platform::WriteLine();
  platform::WriteLine();
  platform::WriteLine();
  kit.WindowFrame = kSourceFrame;
  OpenFramedWindow();
  platform::WriteLine(" Wo befinden sich die zu installierenden Taktwerk-Dateien? ");
  SetCursorVisible(true);
  EnterPath(state.SourceDir, state.ProgramDir);
  return !kit.ErrorOccurred;
}

void CheckSameDir() {
  state.SameDir = UpperCasePath(state.SourceDir) == UpperCasePath(state.TargetDir);
  if (!state.SameDir) return;
  platform::WriteLine(" Sie haben das gleiche Verzeichnis als Ziel UND Quelle");
  if (state.UpdateMode) {
    platform::WriteLine(
        " angegeben! Update \x81"
        "berpr\x81"
        "ft lediglich die schon");
    platform::WriteLine(" vorhandenen Dateien auf Vollst\x84ndigkeit.");
  } else {
    platform::WriteLine(" angegeben: es werden keine Dateien kopiert, jedoch");
    platform::WriteLine(" alle Initialisierungen vorgenommen.");
  }
  MessageBoxAnyKey("Weiter", kLightGrey);
  OpenCyanWindow(kCyanFlowWindow);
}

bool AskSourceAndCheckSameDir() {
  if (!AskSourceDir()) return false;
  if (!SourceFound()) return false;
  CloseFramedWindow();
  OpenCyanWindow(kCyanFlowWindow);
  CheckSameDir();
  return true;
}

void PrepareTarget() {
  if (state.env->FreeBytes(DriveNumber(state.TargetDir)) < kRequiredFreeBytes) {
    ReportError("Nicht gen\x81gend freier Speicher auf Disk!");
    return;
  }
  if (!MakeTargetDirectories()) return;
  AskSourceAndCheckSameDir();
}

}  // namespace installer
