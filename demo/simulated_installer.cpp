// The installer's screens around steps that create, copy and write nothing.
#include "common/calendar.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"
#include "installer/installer_flow.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace demo {

namespace {

using installer::state;

constexpr uint32_t kCopyPauseMs = 1000;
constexpr uint32_t kDataFileWaitMs = 1200;

// No source directory is looked at.
void PrepareTarget() {
  if (!state.UpdateMode) installer::ShowDirectoryCreated();
  installer::AskSourceAndCheckSameDir(nullptr);  // Esc: ErrorOccurred is set
}

void CopyOneFile(uint8_t index) {
  if (state.SameDir) return;
  platform::WriteLine(" Kopiere " + state.InstallFileList[index] + " (" +
                      std::to_string(RandomFileSize()) + " bytes)");
  platform::WriteLine(" nach " + state.TargetDir);
}

void CopyProgramFiles(uint8_t count) {
  installer::ShowFileCopies(count, CopyOneFile, kCopyPauseMs);
}

// Leaves the record as an installation or an update would leave TAKTWERK.DAT.
void CreateDataFile() {
  platform::ClearWindow();
  common::CorrectionRecord& record = demoState.simulatedRecord;
  record.driftFactor = 0.01;  // 14.4 sek/Tag
  record.delayCorrection = 1.9;
  record.calibrationStage = 3;
  demoState.lastCorrectionStamp.hour = 14;
  demoState.lastCorrectionStamp.minute = 5;
  if (state.UpdateMode && state.SameDir) return;
  screenkit::SetCursorVisible(false);
  if (state.UpdateMode) {
    const SimulatedDate& date = demoState.simulatedDate;
    record.summerTime =
        common::IsSummerTime(date.year, date.month, date.day, demoState.simulatedWeekday) ? 1 : 0;
  } else {
    platform::WriteLine(" TAKTWERK.DAT wird erstellt... ");
    platform::WaitMilliseconds(kDataFileWaitMs);
    record.delayCorrection = 0;
    record.calibrationStage = 0;
    record.correctionCount = 0;
    record.driftFactor = 0;
  }
  screenkit::SetCursorVisible(true);
}

// AUTOEXEC.BAT is left alone: only the display question is asked.
void UpdateAutoexec() {
  installer::AskDisplayOption();
  demoState.HideInfo = state.HideInfo;
}

}  // namespace

void SimulatedInstaller() {
  installer::StartInstallerState(platform::ProgramDir());
  state.HideInfo = demoState.HideInfo;
  screenkit::kit.MenuDefault = 1;
  installer::FlowSteps steps;
  steps.prepareTarget = PrepareTarget;
  steps.copyProgramFiles = CopyProgramFiles;
  steps.createDataFile = CreateDataFile;
  steps.updateAutoexec = UpdateAutoexec;
  installer::RunMainLoop(steps);

  installer::ShowProgramEnd();
  platform::SetTextWindow(1, 1, 80, 25);
  platform::SetTextAttr(demoState.startAttr);
  platform::ClearWindow();
}

}  // namespace demo
