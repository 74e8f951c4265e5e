#include "installer/installer_flow.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

void CreateDataFile() {
  Environment& env = *state.env;
  platform::ClearWindow();
  if (state.UpdateMode && state.SameDir) return;
  SetCursorVisible(false);
  const Text path = state.TargetDir + "\\Taktwerk.dat";
  if (state.UpdateMode) {
    switch (env.CheckDataFile(path)) {
      case DataFileCheck::kSound: break;
      case DataFileCheck::kMissing: ReportError("TAKTWERK.DAT nicht gefunden"); break;
      case DataFileCheck::kDamaged: FatalError("TAKTWERK.DAT defekt");
    }
    return;
  }
  platform::WriteLine(" TAKTWERK.DAT wird erstellt... ");
  platform::WaitMilliseconds(state.profile.dataFileWaitMs);
  // The new file carries the stamp of IC.DAT; should IC.DAT not open here (it was read a
  // moment ago), the file keeps the time of its creation.
  if (!env.WriteNewDataFile(path, state.SourceDir + "\\ic.dat")) {
    FatalError("TAKTWERK.DAT nicht initialisierbar");
  }
  SetCursorVisible(true);
}

}  // namespace installer
