#pragma once
// The calculator's state and its screens. All state of the program is in `calc`.

#include <cstdint>

#include "calculator/environment.h"
#include "calculator/rules.h"
#include "common/correction_record.h"
#include "platform/services.h"

namespace calculator {

using platform::Text;

struct CalculatorState {
  // Set when the user cancels an operation or it rejects its result; the main menu comes again.
  bool abortRequested = false;
  // Seconds: the entered true time minus the clock at the moment of entry; positive when the
  // clock was slow. Negated by UndoClockCorrection.
  double clockDeviation = 0;
  double elapsedMinutes = 0;        // from the record's set time to now
  common::CorrectionRecord record;  // changed in memory, written once at the regular end
  Environment* env = nullptr;       // the caller's, for the whole run
  Profile profile;
};

extern CalculatorState calc;

// Resets `calc` to a fresh program with these actions and differences.
void StartCalculator(Environment& env, const Profile& profile);

// Start, main menu and saving.
void CalculatorMenu();  // returns only after a completed operation
void DrawCalculatorTitle();
// The cursor to column 1, `rows` rows further down the window.
void MoveDown(uint8_t rows);

// Reference time entry and drift measurement (in the open operation window).
void RunTimeEntry();
// The true time typed by the user: the field "hh,mm,ss" is offered until it holds a time the
// rules accept (ReadTimeField); the field is drawn on the row below the question.
platform::Time EnterTime();
// "Wiederholen": takes the measured deviation off the clock again; may fail (stage 0, abort).
void UndoClockCorrection();
void ShowElapsedSinceSet();

// Automatic calculation.
void AutomaticCalculation();
void CheckPlausibility(double value, double upperLimit, double lowerLimit, double upperUsual,
                       double lowerUsual);
void CheckPlausibility(double value, const PlausibleRange& range);
void ShowValueLine(const Text& label, double value, uint8_t decimals, const Text& unit);
void ShowRecallNotice(const Text& when, const Text& what);

// Manual change of the correction values.
void ManualChange();
void ShowStepHints(const Text& stepText);
void ClearHintLines();

}  // namespace calculator
