#pragma once
// The real installer, calculator and corrector screens on the demo's record and clock.

namespace demo {

// Returns after a completed install or update; leaving its main menu ends the program (exit 1).
void SimulatedInstaller();
// Returns after a completed calculation or manual change; leaving its main menu ends the program.
void RunSimulatedCalculator();
// One start of the machine: the corrector's run, which may call the calculator.
void SimulatedCorrectionRun();

}  // namespace demo
