#include "installer/installer_flow.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace installer {

using namespace screenkit;

namespace {

void DrawTitleScreen() {
  platform::SetBackground(kBlue);
  platform::SetTextWindow(1, 1, 80, 25);
  platform::ClearWindow();
  platform::SetForeground(kWhite);
  WriteCentered("Installationsprogramm f\x81r Taktwerk", 40, 2);
  platform::SetForeground(kLightGrey);
  WriteRepeatedChar(kDoubleRule, platform::GetTextAttr(), 80);
  WriteCentered("V 3.0", 40, 24);
  platform::GotoXY(1, 21);
  WriteRepeatedChar(kSingleRule, platform::GetTextAttr(), 80);
  OpenCyanWindow(kCyanMenuWindow);
}

void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) platform::WriteLine(line);
}

// The flow's prompt over the path entry, then the steps up to the data file; false when one of
// them went back to the menu.
bool RunTargetSteps(const char* heading, const char* question) {
  OpenCyanWindow(kCyanFlowWindow);
  WriteLines({heading, "", " Annahme der Voreinstellungen mit <Enter>", "", question});
  EnterPath(state.TargetDir, "c:\\taktwerk");
  if (kit.ErrorOccurred) return false;
  PrepareTarget();
  if (kit.ErrorOccurred) return false;
  CopyProgramFiles(kInstallFileCount);
  if (kit.ErrorOccurred) return false;
  CreateDataFile();
  return true;
}

}  // namespace

uint16_t AskWithHelp(const char* question, const char* first, const char* second,
                     std::initializer_list<const char*> help) {
  for (;;) {
    OpenCyanWindow(kCyanFlowWindow);
    platform::WriteLine(question);
    SetMenuItems({{first, 1}, {second, 1}, {"Hilfe", 1}});
    OpenCyanWindow(kCyanAnswerFrame);
    kit.MenuDefault = 1;
    RunMenu(VerticalMenu(kMagenta, kLightGrey, 2), 3);
    if (kit.MenuChoice != 3) return kit.MenuChoice;
    OpenGreenWindowAt(9);
    WriteLines(help);
    BackPrompt();
  }
}

void RunMainLoop() {
  for (;;) {
    DrawTitleScreen();
    kit.ErrorOccurred = false;
    SetMenuItems({{"LiesMich.txt anzeigen", 1},
                  {"Installieren", 1},
                  {"Update", 1},
                  {"Programm beenden", 10},
                  {"Hilfe", 1}});
    RunMenu(VerticalMenu(kMagenta, kLightGrey, 3), 5);
    switch (kit.MenuChoice) {
      case 1:
        ShowReadme();
        kit.MenuDefault = 2;
        break;
      case 2:
        FillInstallFileList();
        if (InstallFlow()) return;
        break;
      case 3:
        FillInstallFileList();
        if (UpdateFlow()) return;
        break;
      case 5: ShowHelpScreen(); break;
      default:  // "Programm beenden" or Esc
        LeaveProgram(1);
    }
  }
}

void ShowHelpScreen() {
  OpenGreenWindowAt(8);
  WriteLines({" Installieren:", " Die Installationsroutine fragt nach dem Verzeichnis f\x81r die",
              " Taktwerk-Dateien und f\x81gt - falls erw\x81nscht - den Aufruf",
              " von taktwerk.exe in die autoexec.bat ein.",
              " Update:", " Wenn schon eine fr\x81here Version in Gebrauch ist. Das (vor-",
              " handene) Taktwerk-Verzeichnis muss angegeben werden."});
  BackPrompt();
}

bool InstallFlow() {
  state.UpdateMode = false;
  if (!RunTargetSteps(" Installation:", " Wohin soll Taktwerk installiert werden? ")) {
    return false;
  }
  AskAutoexecUpdate();
  return true;
}

void AskAutoexecUpdate() {
  const uint16_t choice = AskWithHelp(" Soll die autoexec.bat aktualisiert werden?", "Ja", "Nein",
                                      {" Ja:   Eintrag des Taktwerk-Aufrufes in der autoexec.bat.",
                                       "       Die alte Version wird als autoexec.coc gesichert.",
                                       "       Optional kann die Anzeige von Taktwerk beim Auf-",
                                       "       starten unterdr\x81"
                                       "ckt werden (Option /oa).",
                                       " Nein: Der Eintrag muss manuell vorgenommen werden",
                                       "       (z.B. 'c:\\taktwerk\\taktwerk.exe' einf\x81gen)."});
  if (choice == 1) UpdateAutoexec();
}

bool UpdateFlow() {
  state.UpdateMode = true;
  return RunTargetSteps(" Update:", " Wo befinden sich die alten Taktwerk-Dateien? ") &&
         !kit.ErrorOccurred;
}

}  // namespace installer
