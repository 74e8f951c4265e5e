#pragma once
// The installer's screens and steps. The main loop and the flows run the steps through a
// FlowSteps table, so the demo can show the same screens around simulated steps.

#include <cstdint>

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

void CopyProgramFiles(uint8_t count);
// The copy panel, one file after the other through `copyOneFile`, the progress bar and the end.
void ShowFileCopies(uint8_t count, void (*copyOneFile)(uint8_t index));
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
FlowProfile& CurrentFlowProfile();

}  // namespace installer
