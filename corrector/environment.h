#pragma once
// What a correction run does to the world: the clock, the data file and its stamp, the
// calculator. MachineEnvironment is the real one; the demo hands in a simulated clock and an
// in-memory record and runs the same screens.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "common/correction_record.h"
#include "common/data_file.h"
#include "platform/services.h"

namespace corrector {

struct OpenedRecord {
  common::CorrectionRecord record;
  common::Moment lastCorrectionStamp;  // the data file's stamp: the last correction
};

struct CalculatorRun {
  platform::DosError errorCode = platform::kOk;  // of the start
  uint16_t exitStatus = 0;                       // the child's; 0: it saved the record
};

class Environment {
 public:
  virtual ~Environment() = default;
  // The command line (the demo hands in "/OA" for its "Ohne" answer).
  virtual const std::vector<platform::Text>& ProgramParams() = 0;
  virtual platform::Date GetSystemDate() = 0;
  virtual platform::Time GetSystemTime() = 0;
  virtual void SetSystemDate(uint16_t year, uint16_t month, uint16_t day) = 0;
  virtual void SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second,
                             uint16_t hundredths) = 0;
  // A failure ends the program with the corrector's messages.
  virtual OpenedRecord OpenRecord(const platform::Text& programDir) = 0;
  virtual void SaveRecord(const common::CorrectionRecord& record) = 0;
  // Empty when missing.
  virtual platform::Text FindCalculator(const platform::Text& programDir) = 0;
  virtual CalculatorRun RunCalculator(const platform::Text& path) = 0;
  // Minutes from `earlier` to `later`; no value ends the run with "Fehler!".
  virtual std::optional<int64_t> ElapsedMinutes(const common::Moment& later,
                                                const common::Moment& earlier) = 0;
};

// The machine the corrector runs on. The data file it opens stays open until the save (or the
// program's end).
class MachineEnvironment : public Environment {
 public:
  const std::vector<platform::Text>& ProgramParams() override;
  platform::Date GetSystemDate() override;
  platform::Time GetSystemTime() override;
  // A refused date or time leaves the clock as it was; the run goes on with its own value.
  void SetSystemDate(uint16_t year, uint16_t month, uint16_t day) override;
  void SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) override;
  // Finds, opens and checks TAKTWERK.DAT.
  OpenedRecord OpenRecord(const platform::Text& programDir) override;
  // Into the file opened above, which it closes (its stamp becomes now).
  void SaveRecord(const common::CorrectionRecord& record) override;
  // "Justakt.exe": the current directory first, then the program's own; cut to 79 characters.
  platform::Text FindCalculator(const platform::Text& programDir) override;
  // With an empty command line, waiting for it.
  CalculatorRun RunCalculator(const platform::Text& path) override;
  std::optional<int64_t> ElapsedMinutes(const common::Moment& later,
                                        const common::Moment& earlier) override;

 private:
  common::DataFile dataFile_;
};

}  // namespace corrector
