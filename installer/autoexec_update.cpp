#include "installer/autoexec_rules.h"
#include "installer/installer_flow.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

const char kAutoexec[] = "c:\\autoexec.bat";
const char kBackup[] = "c:\\autoexec.coc";

TextReader FileText(platform::TextFile& file) {
  TextReader reader;
  reader.next = [&file](uint8_t& byte) {
    int result = platform::kOk;
    if (platform::ReadTextByte(file, byte, result)) return ByteRead::kByte;
    return result == platform::kOk ? ByteRead::kEnd : ByteRead::kFailed;
  };
  return reader;
}

[[noreturn]] void Unreadable() {
  OpenCyanWindow(1);
  FatalError("Autoexec unlesbar");
}

void ReportBackupExists() {
  OpenCyanWindow(1);
  platform::WriteLine(" Die Sicherheitskopie AUTOEXEC.COC ist schon vorhanden!");
  platform::WriteLine();
  platform::WriteLine(" Um einen ev. fehlenden Taktwerk-Aufruf der autoexec.bat");
  platform::WriteLine(" hinzuzuf\x81gen, muss zuerst diese Sicherheitskopie manuell");
  ErrorMessage("umbenannt und danach die Installation wiederholt werden.");
}

// The old file is AUTOEXEC.COC by now; a start-up file that is missing or cut short would
// leave the machine without its start-up, so the old one goes back under its name.
void RestoreBackup() {
  platform::DeleteFile(kAutoexec);
  const bool restored = platform::RenameFile(kBackup, kAutoexec) == platform::kOk;
  OpenCyanWindow(1);
  platform::WriteLine(" Fehler: kann C:\\AUTOEXEC.BAT nicht schreiben!");
  ErrorMessage(restored ? "Die alte Version ist unver\x84ndert erhalten."
                        : "Die alte Version liegt in C:\\AUTOEXEC.COC.");
}

bool WriteNewAutoexec(const std::vector<uint8_t>& text) {
  platform::File file;
  if (platform::CreateFile(kAutoexec, file) != platform::kOk) return false;
  uint32_t written = 0;
  const int result = platform::WriteBlock(file, text.data(), static_cast<uint32_t>(text.size()),
                                          written);
  const int closed = platform::CloseFile(file);
  return result == platform::kOk && closed == platform::kOk && written == text.size();
}

}  // namespace

bool AskDisplayOption() {
  const uint16_t choice =
      AskWithHelp(" Mit oder ohne Anzeige von Taktwerk-Info's beim Aufstarten?", "Mit", "Ohne",
                  {" Taktwerk-Info's zeigen folgendes an:", "",
                   "  Aktuelle Zeit, Letzte Korrektur, Differenz, Korrektur,",
                   "  Neugesetzte Uhrzeit."});
  if (choice == 0) return false;
  state.HideInfo = choice == 2;
  return true;
}

void UpdateAutoexec() {
  if (!AskDisplayOption()) return;
  platform::TextFile file;
  if (platform::OpenTextFile(kAutoexec, file) != platform::kOk) {
    OpenCyanWindow(1);
    ErrorMessage("Fehler: kann C:\\AUTOEXEC.BAT nicht \x94" "ffnen!");
    return;
  }
  SetCursorVisible(false);
  AutoexecScan scan;
  {
    TextReader reader = FileText(file);
    scan = ScanAutoexec(reader);
  }
  if (scan.failed) Unreadable();
  if (scan.entryFound) {
    platform::CloseTextFile(file);
    OpenCyanWindow(1);
    ErrorMessage("Taktwerk-Eintrag schon vorhanden!");
    return;
  }
  platform::CloseTextFile(file);
  if (platform::OpenTextFile(kAutoexec, file) != platform::kOk) Unreadable();
  AutoexecBuffer buffer;
  {
    TextReader reader = FileText(file);
    buffer = FillAutoexecBuffer(reader, scan.insertAfter);
  }
  platform::CloseTextFile(file);
  if (buffer.failed) Unreadable();
  if (buffer.full) {
    OpenCyanWindow(1);
    ErrorMessage("Autoexec zu gross. Eintrag bitte manuell.");
    return;
  }
  if (platform::RenameFile(kAutoexec, kBackup) != platform::kOk) {
    ReportBackupExists();
    return;
  }
  if (!WriteNewAutoexec(ComposeAutoexec(buffer, InsertedBlock(state.TargetDir, state.HideInfo)))) {
    RestoreBackup();
    return;
  }
  SetCursorVisible(true);
}

}  // namespace installer
