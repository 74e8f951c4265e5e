#pragma once
// The installer's screens and steps. The main loop and the flows run the steps through a
// FlowSteps table, so the demo can show the same screens around simulated steps.

#include <cstdint>
#include <initializer_list>

#include "installer/installer_state.h"

namespace installer {

// Title screen and main menu until a flow has run to its end; leaving the menu ends the program
// (video mode StartMode, exit code 1).
void RunMainLoop(const FlowSteps& steps);
void ShowHelpScreen();
// Each returns true when the flow ran to its end, false when it went back to the menu.
bool InstallFlow(const FlowSteps& steps);
bool UpdateFlow(const FlowSteps& steps);
void AskAutoexecUpdate(const FlowSteps& steps);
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
// AskSourceDir, then the source window closes and CheckSameDir runs in the cyan window.
// `acceptSource` (may be null) first checks the entered source while its window is still open
// and refuses it after ReportError. False after Esc or a refusal.
bool AskSourceAndCheckSameDir(bool (*acceptSource)());

void CopyProgramFiles(uint8_t count);
// The copy panel, one file after the other through `copyOneFile`, the progress bar and `pauseMs`
// after each, and the end.
void ShowFileCopies(uint8_t count, void (*copyOneFile)(uint8_t index), uint32_t pauseMs);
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

// The installer's own steps.
FlowSteps InstallerSteps();

}  // namespace installer
