// The rows of the internal command table (internal_commands.h), in parts of a kind. One command
// a few lines, its texts' escapes closed where a literal ends (messages.h).
#include "shell/base/questions.h"
#include "shell/commands/command_rows.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

// Turns a member of InterpreterCommands into a plain function. The member is a template argument,
// so each use makes a function of its own that carries no data, with the same signature as those
// from Function; that lets the rows mix both kinds in one column. The text is passed on untouched,
// so a member sees the blanks or the character right after the command's name: "  A" arrives as "
// A", where Function would hand over "A". Moving a row from one wrapper to the other therefore
// also changes the text that its command gets.
template <void (InterpreterCommands::*Command)(const Text& rest)>
void Method(InterpreterCommands& interpreter, const Text& rest) {
  (interpreter.*Command)(rest);
}

// A command that needs nothing of the interpreter gets its parameters without the leading blanks.
template <void (*Command)(const Text& args)>
void Function(InterpreterCommands&, const Text& rest) {
  // The interpreter parameter is unnamed because it is there only to match the signature that
  // Method has. Blanks at the end stay, so "  01.02.94 " arrives as "01.02.94 ", and a command
  // that minds them trims its text itself, as Date and Time do in ShowOrSet. A command that must
  // tell "no blank" from "a blank" after its name cannot use this wrapper, since that difference
  // is lost here.
  Command(TrimLeft(rest));
}

// Stands behind REM, whose row needs a function to call like the others: the remark is taken and
// dropped. It has the parameter list that Function asks for, so REM needs no special case in the
// table.
void Nothing(const Text&) {}

// Fits Pause to the table, as Function needs a void function that takes the text, while Pause
// takes nothing and returns a bool. Dropping that result loses no Ctrl-C: Pause has by then noted
// it with NoteCtrlC, and it stays noted until TakeNotedCtrlC collects it. Listing::Line does use
// the result, because it has a listing of its own to stop. The cast shows that the result is left
// out on purpose.
void PauseCommand(const Text&) { static_cast<void>(Pause()); }

}  // namespace

// The commands of batch files.
std::vector<InternalCommand> BatchCommandRows() {
  // clang-format off
  return {
      {"CALL", "", Method<&InterpreterCommands::Call>, nullptr,
       "Ruft eine Batchdatei aus einer anderen auf.",
       "CALL [Laufwerk:][Pfad]Dateiname [Batch-Parameter]\n"
       "\n"
       "  Batch-Parameter  Die Parameter, die die Batchdatei braucht (%1 bis %9).\n"
       "\n"
       "Nach dem Ende der aufgerufenen Batchdatei geht die aufrufende weiter."},
      {"ECHO", "", Method<&InterpreterCommands::Echo>, nullptr,
       "Zeigt Meldungen an oder schaltet die Befehlsanzeige ein oder aus.",
       "ECHO [ON | OFF]\n"
       "ECHO [Meldung]\n"
       "\n"
       "Ohne Parameter zeigt ECHO die aktuelle Einstellung an.\n"
       "ECHO. gibt eine leere Zeile aus."},
      {"FOR", "", Method<&InterpreterCommands::For>, nullptr,
       "F\x81" "hrt einen Befehl f\x81" "r jede Datei einer Gruppe von Dateien aus.",
       "FOR %Variable IN (Satz) DO Befehl [Parameter]\n"
       "\n"
       "  %Variable  Ein ersetzbarer Parameter; in Batchdateien %%Variable.\n"
       "  (Satz)     Eine oder mehrere Dateien oder Texte; * und ? erlaubt.\n"
       "  Befehl     Der Befehl, der f\x81" "r jedes Element ausgef\x81" "hrt wird."},
      {"GOTO", "", Method<&InterpreterCommands::Goto>, nullptr,
       "Setzt eine Batchdatei bei der Zeile nach einer Sprungmarke fort.",
       "GOTO Sprungmarke\n"
       "\n"
       "  Sprungmarke  Ein Text, der in der Batchdatei als :Sprungmarke steht.\n"
       "\n"
       "Es z\x84" "hlen die ersten acht Zeichen der Sprungmarke."},
      {"IF", "", Method<&InterpreterCommands::If>, nullptr,
       "F\x81" "hrt einen Befehl nur unter einer Bedingung aus.",
       "IF [NOT] ERRORLEVEL Nummer Befehl\n"
       "IF [NOT] Zeichenfolge1==Zeichenfolge2 Befehl\n"
       "IF [NOT] EXIST Dateiname Befehl\n"
       "\n"
       "  NOT           Der Befehl l\x84" "uft, wenn die Bedingung nicht zutrifft.\n"
       "  ERRORLEVEL    Trifft zu, wenn das letzte Programm einen Endecode\n"
       "                gleich oder gr\x94" "\xE1" "er als Nummer hatte.\n"
       "  ==            Trifft zu, wenn beide Zeichenfolgen gleich sind.\n"
       "  EXIST         Trifft zu, wenn die Datei vorhanden ist."},
      {"PAUSE", "", Function<&PauseCommand>, "",
       "H\x84" "lt eine Batchdatei an, bis eine Taste gedr\x81" "ckt wird.",
       "PAUSE"},
      {"REM", "", Function<&Nothing>, nullptr,
       "Leitet eine Bemerkung in einer Batchdatei oder in CONFIG.SYS ein.",
       "REM [Bemerkung]"},
      {"SHIFT", "", Method<&InterpreterCommands::Shift>, "",
       "Verschiebt die Parameter einer Batchdatei um eine Stelle.",
       "SHIFT\n"
       "\n"
       "Danach ist %1 der bisherige %2, %2 der bisherige %3 und so fort."},
  };
  // clang-format on
}

// Files, directories and drives.
std::vector<InternalCommand> FileCommandRows() {
  // clang-format off
  return {
      {"CD", "CHDIR", Function<&ChangeDir>, "",
       "Zeigt den Namen des aktuellen Verzeichnisses an oder wechselt es.",
       "CHDIR [Laufwerk:][Pfad]\n"
       "CHDIR[..]\n"
       "CD [Laufwerk:][Pfad]\n"
       "CD[..]\n"
       "\n"
       "  ..   Wechselt in das \x81" "bergeordnete Verzeichnis.\n"
       "\n"
       "CD Laufwerk: zeigt das aktuelle Verzeichnis dieses Laufwerks an.\n"
       "Ohne Parameter zeigt CD das aktuelle Laufwerk und Verzeichnis an."},
      {"COPY", "", Method<&InterpreterCommands::Copy>, "/A /B /V /Y /-Y",
       "Kopiert eine oder mehrere Dateien an eine andere Stelle.",
       "COPY [/Y|/-Y] Quelle [+ Quelle [+ ...]] [Ziel]\n"
       "\n"
       "  Quelle  Die Datei(en), die kopiert werden sollen; * und ? erlaubt.\n"
       "          CON: die Zeilen, die eingegeben werden, bis Strg+Z oder F6.\n"
       "  Ziel    Verzeichnis und/oder Dateiname der neuen Datei(en);\n"
       "          CON: der Bildschirm.\n"
       "  /Y      Ersetzt vorhandene Dateien, ohne zu fragen.\n"
       "  /-Y     Fragt, bevor eine vorhandene Datei ersetzt wird.\n"
       "  /A /B   Werden angenommen; kopiert wird Byte f\x81" "r Byte.  /V  Wird angenommen.\n"
       "\n"
       "An der Eingabeaufforderung fragt COPY vor dem Ersetzen, in Batchdateien\n"
       "nicht; die Umgebungsvariable COPYCMD (/Y oder /-Y) legt es anders fest.\n"
       "Mehrere Dateien werden verbunden, wenn Quelle + Quelle angegeben ist oder\n"
       "das Ziel ein Dateiname ohne * und ? ist."},
      {"DEL", "ERASE", Function<&Delete>, "/P",
       "L\x94" "scht eine oder mehrere Dateien.",
       "DEL [Laufwerk:][Pfad]Dateiname [/P]\n"
       "ERASE [Laufwerk:][Pfad]Dateiname [/P]\n"
       "\n"
       "  [Laufwerk:][Pfad]Dateiname  Die zu l\x94" "schende(n) Datei(en); * und ? erlaubt.\n"
       "  /P   Fragt vor dem L\x94" "schen jeder Datei nach.\n"
       "\n"
       "Ohne /P fragt DEL vor dem L\x94" "schen aller Dateien eines Verzeichnisses nach."},
      {"DIR", "", Method<&InterpreterCommands::Dir>, kDirSwitches,
       "Listet die Dateien und Unterverzeichnisse eines Verzeichnisses auf.",
       "DIR [Laufwerk:][Pfad][Dateiname] [/P] [/W] [/A[[:]Attribute]]\n"
       "    [/O[[:]Sortierfolge]] [/S] [/B] [/L]\n"
       "\n"
       "  [Laufwerk:][Pfad][Dateiname]  Das Verzeichnis oder die Dateien (* und ?).\n"
       "  /P   H\x84" "lt nach jeder Bildschirmseite an.\n"
       "  /W   Breites Listenformat.\n"
       "  /A   Nur Eintr\x84" "ge mit diesen Attributen:\n"
       "       D Verzeichnisse   R Schreibgesch\x81" "tzt   A Archiv   H Versteckt   S System\n"
       "       - davor: ohne dieses Attribut\n"
       "  /O   Sortiert:  N Name   E Erweiterung   S Gr\x94" "\xE1" "e   D Datum und Zeit\n"
       "       G Verzeichnisse zuerst   - davor: umgekehrt; /O allein: GN\n"
       "  /S   Auch die Eintr\x84" "ge aller Unterverzeichnisse.\n"
       "  /B   Nur die Namen, ohne Kopf und Zusammenfassung.\n"
       "  /L   Kleinbuchstaben.\n"
       "\n"
       "Die Umgebungsvariable DIRCMD kann Schalter voreinstellen; /-W, /-P usw.\n"
       "heben sie auf."},
      {"MD", "MKDIR", Function<&MakeDir>, "",
       "Erstellt ein Verzeichnis.",
       "MKDIR [Laufwerk:]Pfad\n"
       "MD [Laufwerk:]Pfad"},
      {"RD", "RMDIR", Function<&RemoveDir>, "",
       "Entfernt ein leeres Verzeichnis.",
       "RMDIR [Laufwerk:]Pfad\n"
       "RD [Laufwerk:]Pfad"},
      {"REN", "RENAME", Function<&Rename>, "",
       "Benennt eine oder mehrere Dateien um.",
       "RENAME [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
       "REN [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
       "\n"
       "Dateiname2 hat weder Laufwerk noch Pfad; * und ? \x81" "bernehmen Teile von\n"
       "Dateiname1."},
      {"TRUENAME", "", Function<&TrueName>, "",
       "Zeigt den vollst\x84" "ndigen Namen einer Datei oder eines Verzeichnisses.",
       "TRUENAME [Laufwerk:][Pfad][Dateiname]\n"
       "\n"
       "Ohne Parameter zeigt TRUENAME das aktuelle Verzeichnis an."},
      {"TYPE", "", Function<&Type>, "",
       "Zeigt den Inhalt einer Textdatei an.",
       "TYPE [Laufwerk:][Pfad]Dateiname"},
      {"VOL", "", Function<&Volume>, "",
       "Zeigt die Bezeichnung und die Seriennummer eines Datentr\x84" "gers an.",
       "VOL [Laufwerk:]"},
  };
  // clang-format on
}

// The interpreter's settings and its environment.
std::vector<InternalCommand> SettingCommandRows() {
  // clang-format off
  return {
      {"BREAK", "", Method<&InterpreterCommands::Break>, "",
       "Schaltet die erweiterte Pr\x81" "fung auf Strg+C ein oder aus.",
       "BREAK [ON | OFF]\n"
       "\n"
       "Ohne Parameter zeigt BREAK die aktuelle Einstellung an.\n"
       "Zwischen den Zeilen einer Batchdatei wird Strg+C in jedem Fall erkannt."},
      {"CHCP", "", Function<&CodePage>, "",
       "Zeigt die Nummer der aktiven Codepage an oder legt sie fest.",
       "CHCP [nnn]\n"
       "\n"
       "  nnn   Die Nummer der Codepage. Dieser PC kennt nur die Codepage 437.\n"
       "\n"
       "Ohne Parameter zeigt CHCP die Nummer der aktiven Codepage an."},
      {"CTTY", "", Function<&Terminal>, "",
       "Wechselt das Ger\x84" "t, \x81" "ber das der Befehlsinterpreter gesteuert wird.",
       "CTTY Ger\x84" "t\n"
       "\n"
       "  Ger\x84" "t  CON (Tastatur und Bildschirm), NUL, AUX, PRN, COM1 bis COM4\n"
       "         oder LPT1 bis LPT3.\n"
       "\n"
       "An diesem PC ist an AUX, PRN, COM und LPT nichts angeschlossen: die Ausgaben\n"
       "des Befehlsinterpreters gehen verloren, bis CTTY CON sie wieder zeigt."},
      {"PATH", "", Method<&InterpreterCommands::Path>, nullptr,
       "Zeigt den Suchpfad f\x81" "r Programme an oder legt ihn fest.",
       "PATH [[Laufwerk:]Pfad[;...]]\n"
       "PATH ;\n"
       "\n"
       "PATH ; l\x94" "scht den Suchpfad. Ohne Parameter zeigt PATH ihn an."},
      {"PROMPT", "", Method<&InterpreterCommands::Prompt>, nullptr,
       "\x8E" "ndert die Eingabeaufforderung.",
       "PROMPT [Text]\n"
       "\n"
       "  $P  Laufwerk und Verzeichnis   $N  Laufwerk      $_  neue Zeile\n"
       "  $D  Datum                      $T  Uhrzeit       $V  Version\n"
       "  $G  >    $L  <    $B  |    $Q  =    $$  $    $E  Esc\n"
       "  $H  L\x94" "scht das Zeichen davor\n"
       "\n"
       "Ohne Parameter gilt wieder $P$G."},
      {"SET", "", Method<&InterpreterCommands::Set>, nullptr,
       "Zeigt Umgebungsvariablen an, setzt oder entfernt sie.",
       "SET [Variable=[Zeichenfolge]]\n"
       "\n"
       "  Variable      Der Name der Umgebungsvariablen.\n"
       "  Zeichenfolge  Ihr Wert; ohne Wert wird die Variable entfernt.\n"
       "\n"
       "Ohne Parameter zeigt SET die Umgebung an."},
      {"VERIFY", "", Method<&InterpreterCommands::Verify>, "",
       "Legt fest, ob geschriebene Dateien gepr\x81" "ft werden.",
       "VERIFY [ON | OFF]\n"
       "\n"
       "Ohne Parameter zeigt VERIFY die aktuelle Einstellung an."},
  };
  // clang-format on
}

// The screen, the clock, the interpreter itself and its help.
std::vector<InternalCommand> SystemCommandRows() {
  // clang-format off
  return {
      {"CLS", "", Function<&ClearScreen>, "",
       "L\x94" "scht den Bildschirm.",
       "CLS"},
      {"DATE", "", Function<&Date>, "",
       "Zeigt das Datum an oder stellt es ein.",
       "DATE [Datum]\n"
       "\n"
       "Das Datum hat die Form TT.MM.JJ oder TT.MM.JJJJ.\n"
       "Ohne Parameter zeigt DATE das aktuelle Datum an und fragt nach einem\n"
       "neuen; die Eingabetaste allein beh\x84" "lt es bei."},
      {"EXIT", "", Method<&InterpreterCommands::Exit>, "",
       "Beendet den Befehlsinterpreter.",
       "EXIT\n"
       "\n"
       "Beim Systemstart (COMMAND /P) beendet EXIT in einer Batchdatei nichts;\n"
       "an der Eingabeaufforderung schaltet es den PC aus."},
      {"HELP", "", Function<&Help>, "",
       "Listet die Befehle des Befehlsinterpreters auf.",
       "HELP [Befehl]\n"
       "\n"
       "Ohne Parameter listet HELP die internen Befehle mit je einer Zeile auf.\n"
       "HELP Befehl zeigt dasselbe wie Befehl /?."},
      {"LH", "LOADHIGH", Method<&InterpreterCommands::LoadHigh>, nullptr,
       "L\x84" "dt ein Programm in den oberen Speicherbereich.",
       "LOADHIGH [/L:Region[,Gr\x94" "\xE1" "e]] [/S] [Laufwerk:][Pfad]Dateiname [Parameter]\n"
       "LH [/L:Region[,Gr\x94" "\xE1" "e]] [/S] [Laufwerk:][Pfad]Dateiname [Parameter]\n"
       "\n"
       "Dieser PC hat keinen oberen Speicherbereich: das Programm l\x84" "uft wie\n"
       "ohne LH, die Schalter /L und /S werden angenommen."},
      {"TIME", "", Function<&Time>, "",
       "Zeigt die Uhrzeit an oder stellt sie ein.",
       "TIME [Uhrzeit]\n"
       "\n"
       "Die Uhrzeit hat die Form HH[:MM[:SS[,hh]]].\n"
       "Ohne Parameter zeigt TIME die aktuelle Uhrzeit an und fragt nach einer\n"
       "neuen; die Eingabetaste allein beh\x84" "lt sie bei."},
      {"VER", "", Function<&Version>, "",
       "Zeigt die Version des Betriebssystems an.",
       "VER"},
  };
  // clang-format on
}

}  // namespace shell
