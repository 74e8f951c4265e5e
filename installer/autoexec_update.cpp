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

// AUTOEXEC.BAT stays as it was; a backup made for nothing would stop the next installation.
void ReportNotWritten(bool backupMade) {
  if (backupMade) platform::DeleteFile(kBackup);
  OpenCyanWindow(1);
  platform::WriteLine(" Fehler: kann C:\\AUTOEXEC.BAT nicht schreiben!");
  ErrorMessage("Die alte Version ist unver\x84ndert erhalten.");
}

bool WriteWhole(platform::File file, const uint8_t* bytes, uint32_t count) {
  uint32_t written = 0;
  return platform::WriteBlock(file, bytes, count, written) == platform::kOk && written == count;
}

enum class Backup : uint8_t { kMade, kThere, kNotWritten };

// The backup is a copy, every byte and the stamp, so that C:\AUTOEXEC.BAT never goes missing:
// a file reaches the disk whole at its close, and the new start-up file then replaces the old
// one in one step.
Backup CopyToBackup() {
  platform::File existing;
  if (platform::OpenFile(kBackup, platform::FileAccess::kRead, existing) == platform::kOk) {
    platform::CloseFile(existing);
    return Backup::kThere;
  }
  platform::File source;
  if (platform::OpenFile(kAutoexec, platform::FileAccess::kRead, source) != platform::kOk) {
    return Backup::kNotWritten;
  }
  platform::File copy;
  if (platform::CreateFile(kBackup, copy) != platform::kOk) {
    platform::CloseFile(source);
    return Backup::kThere;
  }
  bool copied = true;
  uint8_t block[4096];
  for (;;) {
    uint32_t got = 0;
    if (platform::ReadBlock(source, block, sizeof block, got) != platform::kOk) copied = false;
    if (!copied || got == 0) break;
    if (!WriteWhole(copy, block, got)) copied = false;
  }
  uint32_t stamp = 0;
  copied = copied && platform::GetFileStamp(source, stamp) == platform::kOk &&
           platform::SetFileStamp(copy, stamp) == platform::kOk;
  platform::CloseFile(source);
  copied = platform::CloseFile(copy) == platform::kOk && copied;
  if (!copied) {
    platform::DeleteFile(kBackup);
    return Backup::kNotWritten;
  }
  return Backup::kMade;
}

bool WriteNewAutoexec(const std::vector<uint8_t>& text) {
  platform::File file;
  if (platform::CreateFile(kAutoexec, file) != platform::kOk) return false;
  const bool written = WriteWhole(file, text.data(), static_cast<uint32_t>(text.size()));
  return platform::CloseFile(file) == platform::kOk && written;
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
  switch (CopyToBackup()) {
    case Backup::kThere:
      ReportBackupExists();
      return;
    case Backup::kNotWritten:
      ReportNotWritten(false);
      return;
    case Backup::kMade:
      break;
  }
  if (!WriteNewAutoexec(ComposeAutoexec(buffer, InsertedBlock(state.TargetDir, state.HideInfo)))) {
    ReportNotWritten(true);
    return;
  }
  SetCursorVisible(true);
}

}  // namespace installer
