#pragma once
// What a correction run does to the world, behind function pointers: the clock, the data file and
// its stamp, the calculator. The defaults are the real ones; the demo puts in a simulated clock and
// an in-memory record and runs the same screens.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "common/correction_record.h"
#include "platform/services.h"

namespace corrector {

// Finds, opens and checks TAKTWERK.DAT (a failure ends the program with the corrector's
// messages), keeps it open and gives the record and the file's stamp: the last correction.
common::CorrectionRecord OpenCorrectorDataFile(const platform::Text& programDir,
                                               common::Moment& lastCorrectionStamp);
// Writes the record back into the file opened above and closes it (its stamp becomes now).
void SaveCorrectorDataFile(const common::CorrectionRecord& record);
// The path of "Justakt.exe": the current directory first, then the program's own; empty when
// missing. Cut to 79 characters.
platform::Text FindCalculator(const platform::Text& programDir);
// Runs the calculator with an empty command line and waits for it. Gives the error code of the
// start (0 when it ran) and sets the child's exit status (0: it saved the record).
int RunCalculator(const platform::Text& path, uint16_t& exitStatus);

struct Environment {
  // The command line (the demo hands in "/OA" for its "Ohne" answer).
  const std::vector<platform::Text>& (*programParams)() = platform::ProgramParams;
  platform::Date (*getSystemDate)() = platform::GetSystemDate;
  platform::Time (*getSystemTime)() = platform::GetSystemTime;
  bool (*setSystemDate)(uint16_t year, uint16_t month, uint16_t day) = platform::SetSystemDate;
  bool (*setSystemTime)(uint16_t hour, uint16_t minute, uint16_t second,
                        uint16_t hundredths) = platform::SetSystemTime;
  common::CorrectionRecord (*openRecord)(const platform::Text& programDir,
                                         common::Moment& lastCorrectionStamp) = OpenCorrectorDataFile;
  void (*saveRecord)(const common::CorrectionRecord& record) = SaveCorrectorDataFile;
  platform::Text (*findCalculator)(const platform::Text& programDir) = FindCalculator;
  int (*runCalculator)(const platform::Text& path, uint16_t& exitStatus) = RunCalculator;
  // Minutes from `earlier` to `later`; no value ends the run with "Fehler!".
  std::optional<int64_t> (*elapsedMinutes)(const common::Moment& later,
                                           const common::Moment& earlier) =
      common::ElapsedMinutesAcrossYearEnd;
};

}  // namespace corrector
