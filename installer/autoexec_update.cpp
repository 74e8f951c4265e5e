#include "installer/installer_flow.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

[[noreturn]] void Unreadable() {
  OpenCyanWindow(kCyanFlowWindow);
  FatalError("Autoexec unlesbar");
}

void ReportBackupExists() {
  OpenCyanWindow(kCyanFlowWindow);
  platform::WriteLine(" Die Sicherheitskopie AUTOEXEC.COC ist schon vorhanden!");
  platform::WriteLine();
  platform::WriteLine(" Um einen ev. fehlenden Taktwerk-Aufruf der autoexec.bat");
  platform::WriteLine(" hinzuzuf\x81gen, muss zuerst diese Sicherheitskopie manuell");
  ErrorMessage("umbenannt und danach die Installation wiederholt werden.");
}

void ReportNotWritten() {
  OpenCyanWindow(kCyanFlowWindow);
  platform::WriteLine(" Fehler: kann C:\\AUTOEXEC.BAT nicht schreiben!");
  ErrorMessage("Die alte Version ist unver\x84ndert erhalten.");
}

void ReportInCyan(const char* text) {
  OpenCyanWindow(kCyanFlowWindow);
  ErrorMessage(text);
}

}  // namespace

bool AskDisplayOption() {
  const uint16_t choice = AskWithHelp(
      " Mit oder ohne Anzeige von Taktwerk-Info's beim Aufstarten?", "Mit", "Ohne",
      {" Taktwerk-Info's zeigen folgendes an:", "",
       "  Aktuelle Zeit, Letzte Korrektur, Differenz, Korrektur,", "  Neugesetzte Uhrzeit."});
  if (choice == 0) return false;
  state.HideInfo = choice == 2;
  return true;
}

void UpdateAutoexec() {
  if (!AskDisplayOption()) return;
  const StartupUpdate update = state.env->UpdateStartupFile(state.TargetDir, state.HideInfo);
  if (update == StartupUpdate::kCannotOpen) {
    ReportInCyan(
        "Fehler: kann C:\\AUTOEXEC.BAT nicht \x94"
        "ffnen!");
    return;
  }
  // From the file's opening on, the cursor is hidden.
  SetCursorVisible(false);
  switch (update) {
    case StartupUpdate::kEntered: SetCursorVisible(true); return;
    case StartupUpdate::kCannotOpen: return;
    case StartupUpdate::kUnreadable: Unreadable();
    case StartupUpdate::kEntryPresent: ReportInCyan("Taktwerk-Eintrag schon vorhanden!"); return;
    case StartupUpdate::kTooLarge:
      ReportInCyan("Autoexec zu gross. Eintrag bitte manuell.");
      return;
    case StartupUpdate::kBackupExists: ReportBackupExists(); return;
    case StartupUpdate::kNotWritten: ReportNotWritten(); return;
  }
}

}  // namespace installer
