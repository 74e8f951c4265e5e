// The installer's steps and screens on a simulated disk that creates, copies and writes nothing.
#include <limits>

#include "common/calendar.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"
#include "installer/installer.h"

namespace demo {

namespace {

using installer::Text;

// Every directory an installation would make is made, every other one is there, every copy
// matches its check list. The data file is the in-memory record.
class SimulatedDisk : public installer::Environment {
 public:
  explicit SimulatedDisk(DemoState& demo) : demo_(demo) {}

  int32_t FreeBytes(uint8_t) override { return std::numeric_limits<int32_t>::max(); }
  installer::DirectoryProbe ProbeDirectory(const Text&) override {
    return installer::DirectoryProbe::kPresent;
  }
  installer::TargetDirectory PrepareDirectory(const Text&, bool mayCreate) override {
    return mayCreate ? installer::TargetDirectory::kCreated : installer::TargetDirectory::kPresent;
  }
  void EnterDirectory(const Text&) override {}

  installer::CheckListRead ReadCheckList(const Text&) override {
    return installer::CheckListRead::kRead;
  }
  bool CheckListAccepts(const Text&, uint32_t, uint32_t) override { return true; }

  bool OpenSource(const Text&) override { return true; }
  uint32_t SourceSize() override { return RandomFileSize(); }
  bool CreateTarget(const Text&) override { return true; }
  installer::CopiedBlocks CopyBlocks(bool) override { return installer::CopiedBlocks{}; }
  bool StampAndClose(const Text&, bool) override { return true; }
  bool DeleteFile(const Text&) override { return true; }

  // The updated record's summer flag follows the simulated date.
  installer::DataFileCheck CheckDataFile(const Text&) override {
    const SimulatedDate& date = demo_.simulatedDate;
    demo_.simulatedRecord.summerTime =
        common::IsSummerTime(date.year, date.month, date.day, demo_.simulatedWeekday) ? 1 : 0;
    return installer::DataFileCheck::kSound;
  }

  // The fields of a new data file; the others keep their values.
  bool WriteNewDataFile(const Text&, const Text&) override {
    common::CorrectionRecord& record = demo_.simulatedRecord;
    record.delayCorrection = 0;
    record.calibrationStage = 0;
    record.correctionCount = 0;
    record.driftFactor = 0;
    return true;
  }

  // AUTOEXEC.BAT is left alone; the display answer goes to the corrector's runs.
  installer::StartupUpdate UpdateStartupFile(const Text&, bool hideInfo) override {
    demo_.HideInfo = hideInfo;
    return installer::StartupUpdate::kEntered;
  }

 private:
  DemoState& demo_;
};

// The simulated disk holds the data file of an updated installation; an installation writes a
// fresh one over it. Only a completed flow returns, and each has passed the data file step.
void StartFromUpdatedInstallation(DemoState& demo) {
  common::CorrectionRecord& record = demo.simulatedRecord;
  record.driftFactor = 0.01;  // 14.4 sek/Tag
  record.delayCorrection = 1.9;
  record.calibrationStage = 3;
  demo.lastCorrectionStamp.hour = 14;
  demo.lastCorrectionStamp.minute = 5;
}

}  // namespace

void SimulatedInstaller() {
  StartFromUpdatedInstallation(demoState);
  SimulatedDisk disk(demoState);
  installer::RunInstaller(disk, installer::DemoPauses());
  platform::SetTextWindow(1, 1, 80, 25);
  platform::SetTextAttr(demoState.startAttr);
  platform::ClearWindow();
}

}  // namespace demo
