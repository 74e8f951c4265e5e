#pragma once
// Starting JUSTAKT.EXE at the end of a run when a calibration step is due.

#include <cstdint>

#include "corrector/correction_run.h"

namespace corrector {

constexpr double kMinutesBeforeFactor = 10000;  // about 6.9 days of drift to measure
constexpr uint16_t kStepsBeforeDelay = 10;

// Due: stage 0; stage 1 after more than 10000 minutes since the set time; stage 2 after ten
// clock steps. Never in stage 3.
bool CalculatorDue(uint8_t calibrationStage, double minutesSinceSet, uint16_t correctionCount);
// 23:55 to 00:05, both whole minutes included: the calculator is never started then.
bool InMidnightWindow(int32_t hour, int32_t minute);

// Announces, finds and runs the calculator and reports how it ended; returns to the run, or ends
// the program through FatalError when the calculator is missing.
void StartCalculator(const RunState& run, const Display& display, Environment& env);

}  // namespace corrector
