#pragma once
// The interpreter's texts, in code page 437 (0x81 ü, 0x84 ä, 0x94 ö, 0xE1 ß). An escape is
// always closed by the end of a literal, so no letter after it is read as a hex digit; the layout
// keeps such a text on its line.

// clang-format off
namespace shell::messages {

constexpr char kBadCommand[] = "Befehl oder Dateiname nicht gefunden.";
constexpr char kLabelNotFound[] = "Sprungmarke nicht gefunden";
constexpr char kBatchMissing[] = "Batchdatei fehlt";
constexpr char kLineTooLong[] = "Zeile zu lang, nach 127 Zeichen abgeschnitten";
constexpr char kTooManyCalls[] = "Zu viele verschachtelte Batchaufrufe (CALL)";
constexpr char kNestedFor[] = "FOR kann nicht verschachtelt werden";
constexpr char kSyntaxError[] = "Syntaxfehler";
constexpr char kParameterMissing[] = "Erforderlicher Parameter fehlt";
constexpr char kTooManyParameters[] = "Zu viele Parameter";
constexpr char kBadSwitch[] = "Ung\x81" "ltiger Schalter - ";
constexpr char kBadParameter[] = "Ung\x81" "ltiger Parameter - ";
constexpr char kBadDirectory[] = "Ung\x81" "ltiges Verzeichnis";
constexpr char kBadDevice[] = "Ung\x81" "ltiges Ger\x84" "t";
constexpr char kBadDrive[] = "Ung\x81" "ltige Laufwerksangabe";
constexpr char kCannotCreate[] = "Datei kann nicht erstellt werden";
constexpr char kCannotCreatePipe[] = "Zwischendatei f\x81" "r die Pipe kann nicht erstellt werden";
constexpr char kFileNotFound[] = "Datei nicht gefunden";
constexpr char kAccessDenied[] = "Zugriff verweigert";
constexpr char kCannotRun[] = "Programm kann nicht ausgef\x81" "hrt werden";
constexpr char kCannotMakeDirectory[] = "Verzeichnis kann nicht erstellt werden";
constexpr char kCannotRemoveDirectory[] =
    "Ung\x81" "ltiger Pfad, kein Verzeichnis\r\noder Verzeichnis nicht leer";
constexpr char kDuplicateOrMissing[] = "Doppelter Dateiname oder Datei nicht gefunden";
constexpr char kCopyOntoItself[] = "Datei kann nicht auf sich selbst kopiert werden";
constexpr char kDiskFull[] = "Datentr\x84" "ger voll";
constexpr char kFilesCopied[] = " Datei(en) kopiert";
constexpr char kDeleteAll[] = "Alle Dateien im Verzeichnis werden gel\x94" "scht!";
constexpr char kDeleteThisOne[] = ",    L\x94" "schen (J/N)?";
constexpr char kOverwrite[] = " \x81" "berschreiben (Ja/Nein/Alle)?";
constexpr char kAreYouSure[] = "Sind Sie sicher (J/N)?";
constexpr char kPause[] = "Eine beliebige Taste dr\x81" "cken, um fortzusetzen . . .";
constexpr char kAbortBatch[] = "Stapelverarbeitung abbrechen (J/N)?";
constexpr char kIsOn[] = " ist eingeschaltet";
constexpr char kIsOff[] = " ist ausgeschaltet";
constexpr char kOnOrOff[] = "ON oder OFF angeben";
constexpr char kActiveCodePage[] = "Aktive Codepage: ";
constexpr char kBadCodePage[] = "Ung\x81" "ltige Codepage";
constexpr char kPathNotFound[] = "Pfad nicht gefunden";
constexpr char kEchoOn[] = "ECHO ist eingeschaltet";
constexpr char kEchoOff[] = "ECHO ist ausgeschaltet";
constexpr char kNoPath[] = "Kein Pfad";
constexpr char kNoEnvironmentSpace[] = "Kein Platz mehr im Umgebungsbereich";
constexpr char kBadEnvironmentSize[] = "Ung\x81" "ltige Umgebungsgr\x94" "\xE1" "e angegeben";
constexpr char kHelpTitle[] = "Interne Befehle (Befehl /? zeigt mehr zu jedem):";
constexpr char kNoHelp[] = "Kein interner Befehl - ";

// The machine's start.
constexpr char kStarting[] = "MS-DOS wird gestartet...";
constexpr char kBypassing[] = "MS-DOS umgeht die Dateien CONFIG.SYS und AUTOEXEC.BAT.";
constexpr char kConfirming[] = "MS-DOS fragt bei jedem Befehl von CONFIG.SYS nach.";
constexpr char kLineQuestion[] = " [J,N]?";
constexpr char kRunStartFile[] = "AUTOEXEC.BAT verarbeiten [J,N]?";
constexpr char kUnknownCommand[] = "Unbekannter Befehl in CONFIG.SYS";
constexpr char kMissingFile[] = "Fehlerhafte oder fehlende Datei: ";
constexpr char kLineError[] = "Fehler in CONFIG.SYS, Zeile ";
constexpr char kMenuTitle[] = "MS-DOS 6.22 Startmen\x81";
constexpr char kMenuChoice[] = "Treffen Sie eine Auswahl: ";
constexpr char kMenuTimeLeft[] = "Verbleibende Zeit: ";
constexpr char kMenuKeys[] = "F5=Startdateien umgehen  F8=Jede Zeile best\x84" "tigen ";

constexpr char kCurrentDate[] = "Aktuelles Datum: ";
constexpr char kNewDate[] = "Neues Datum (TT.MM.JJ): ";
constexpr char kBadDate[] = "Ung\x81" "ltiges Datum";
constexpr char kCurrentTime[] = "Aktuelle Uhrzeit: ";
constexpr char kNewTime[] = "Neue Uhrzeit: ";
constexpr char kBadTime[] = "Ung\x81" "ltige Uhrzeit";

constexpr char kVolumeSerial[] = " Seriennummer des Datentr\x84" "gers: ";
constexpr char kNoVolumeLabel[] = " hat keine Bezeichnung";
constexpr char kVolumeInDrive[] = " Datentr\x84" "ger in Laufwerk ";
constexpr char kDirectoryOf[] = " Verzeichnis von ";
constexpr char kFilesListed[] = "Anzahl angezeigter Dateien:";
constexpr char kFilesCount[] = " Datei(en)";
constexpr char kBytes[] = " Byte";
constexpr char kBytesFree[] = " Byte frei";

// COMMAND /?
constexpr const char* kCommandUsage[] = {
    "Startet den Befehlsinterpreter.",
    "",
    "COMMAND [[Laufwerk:]Pfad] [Ger\x84" "t] [/E:nnnnn] [/P [/N]] [/C Befehl | /K Befehl]",
    "",
    "  /E:nnnnn   Die Gr\x94" "\xE1" "e der Umgebung in Byte (160 bis 32768, sonst 256).",
    "  /P         Beim Systemstart: CONFIG.SYS, AUTOEXEC.BAT, dann die Eingabe-",
    "             aufforderung; sonst AUTOEXEC.BAT. EXIT beendet ihn nicht.",
    "  /N         Mit /P beim Systemstart: ohne Eingabeaufforderung.",
    "  /C Befehl  F\x81" "hrt den Befehl aus und endet.",
    "  /K Befehl  F\x81" "hrt den Befehl aus und bleibt.",
    "",
    "HELP listet die internen Befehle auf.",
};

}  // namespace shell::messages
// clang-format on
