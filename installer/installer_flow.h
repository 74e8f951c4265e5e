#pragma once
// The installer's screens and steps. The steps act on the machine through the state's
// environment, so the demo runs the same steps and screens on a simulated disk.

#include <cstdint>
#include <initializer_list>

#include "installer/installer_state.h"

namespace installer {

// Title screen and main menu until a flow has run to its end; leaving the menu ends the program
// (video mode StartMode, exit code 1).
void RunMainLoop();
void ShowHelpScreen();
// Each returns true when the flow ran to its end, false when it went back to the menu.
bool InstallFlow();
bool UpdateFlow();
void AskAutoexecUpdate();
// The question in the cyan window over the menu `first`, `second`, "Hilfe"; "Hilfe" shows `help`
// in the green window and asks again. Gives the choice: 1, 2, or 0 after Esc.
uint16_t AskWithHelp(const char* question, const char* first, const char* second,
                     std::initializer_list<const char*> help);
// The end of a completed flow: the cyan box "Programm beenden", closed by any key.
void ShowProgramEnd();

// The one-line path editor on the cursor's row of the current window.
void EnterPath(Text& result, const Text& defaultPath);
bool DirectoryMissing(const Text& path);
void PrepareTarget();
// " Verzeichnis <TargetDir> erstellt." for a while, the cursor hidden.
void ShowDirectoryCreated();
// The brown source window and its entry; false after Esc.
bool AskSourceDir();
// SameDir and its messages.
void CheckSameDir();
// AskSourceDir and the check of the entered source while its window is still open (refused
// after ReportError), then the source window closes and CheckSameDir runs in the cyan window.
// False after Esc or a refusal.
bool AskSourceAndCheckSameDir();

// The check list, the copy panel, one file after the other, the progress bar and the profile's
// pause after each, and the end.
void CopyProgramFiles(uint8_t count);
void CopyOneFile(uint8_t index);
void OpenCopyPanel();
void ShowCopyProgress(uint8_t i, uint8_t count);

void CreateDataFile();
bool AskDisplayOption();
void UpdateAutoexec();

void ShowReadme();
// Reads the README into `readme`; false when the file cannot be opened.
bool LoadReadme(const Text& path);
void ShowReadmePage(bool back);
void ScrollReadmeLine(bool up);

}  // namespace installer
