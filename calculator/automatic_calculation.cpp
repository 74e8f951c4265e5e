// Automatic calculation: initialise, the correction factor, the start-up delay correction.
#include <cmath>
#include <limits>

#include "calculator/rules.h"
#include "calculator/state.h"
#include "common/drift_factor.h"
#include "common/number_text.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace calculator {

using screenkit::kit;

namespace {

const char kBack[] =
    "Zur\x81"
    "ck";

// Writes the message and closes the operation window with the "Zurück" prompt.
void AbandonStep(const Text& message) {
  platform::WriteLine(message);
  screenkit::MessageBoxAnyKey(kBack, screenkit::kMagenta);
  calc.abortRequested = true;
}

// Without the checks of the real program (the demo) a count or span may be 0; the quotient is
// then no number, which the replacement catches.
double Quotient(double amount, double units) {
  return units == 0 ? std::numeric_limits<double>::quiet_NaN() : amount / units;
}

double Replaced(double value, const Replacement& replacement) {
  if (replacement.enabled && !(std::fabs(value) <= replacement.above)) return replacement.value;
  return value;
}

void ShowAutomaticHelp() {
  screenkit::OpenHelpWindow();
  platform::WriteLine(" (1) Bei der Erst- oder Neuinstallation muss der Korrektur-");
  platform::WriteLine(" faktor hier initialisiert werden. (2) Nach ein paar Tagen");
  platform::WriteLine(" kann dann der Korrekturfaktor mit Aufruf dieses Programmes");
  platform::WriteLine(" berechnet werden. (3) Nach einigen Neustarts kann danach");
  platform::WriteLine(" die Korrektur der Zeitsetzverz\x94gerung ermittelt werden.");
  platform::WriteLine(" Ebenso k\x94nnen sp\x84ter die Werte nochmals genauer angepasst");
  platform::WriteLine(" werden. Dabei ist zu beachten, dass gleichzeitig immer nur");
  platform::WriteText(" einer der Werte berechnet werden kann.");
  screenkit::BackPrompt();
}

void Initialise() {
  platform::WriteLine(" Reset:");
  RunTimeEntry();
  if (calc.abortRequested) return;
  common::CorrectionRecord& record = calc.record;
  record.calibrationStage = 1;
  record.driftFactor = 0;
  record.delayCorrection = 0;
  ShowRecallNotice("etwa einer Woche", "Korrekturfaktor");
  record.correctionCount = 0;
}

void CalculateFactor() {
  platform::WriteLine(" Korrekturfaktor:");
  platform::WriteLine();
  ShowElapsedSinceSet();
  if (calc.profile.checkFactorInterval) {
    if (calc.elapsedMinutes <= 0) {
      AbandonStep(" Differenz muss >0 sein!");
      return;
    }
    if (calc.elapsedMinutes < 1000) {
      platform::WriteLine(" Die Berechnung wird bei so kurzem Aufrufintervall ");
      platform::WriteLine(" (<1Tag)  sehr ungenau sein!");
    }
  }
  RunTimeEntry();
  if (calc.abortRequested) return;
  common::CorrectionRecord& record = calc.record;
  record.driftFactor =
      Replaced(record.driftFactor + Quotient(calc.clockDeviation, calc.elapsedMinutes),
               calc.profile.factorReplacement);
  ShowValueLine(" Neuer Korrekturfaktor ist:", common::FactorPerDay(record.driftFactor), 3,
                "(sek/Tag)");
  MoveDown(2);
  CheckPlausibility(record.driftFactor, kFactorRange);
  if (calc.abortRequested) return;
  record.calibrationStage = 2;
  platform::WriteLine();
  ShowRecallNotice("10 Korrekturen", "zweiten Korrekturwert");
  record.correctionCount = 0;
}

void CalculateDelay() {
  common::CorrectionRecord& record = calc.record;
  platform::WriteLine(" Verz\x94gerungskorrektur:");
  platform::WriteLine();
  platform::WriteLine(" Anzahl Taktwerk-Korrekturen seither: " +
                      common::UnsignedText(record.correctionCount));
  platform::WriteLine();
  if (calc.profile.checkDelayCount) {
    if (record.correctionCount == 0) {
      AbandonStep(" Taktwerk muss mindestens einmal die Uhr korrigiert haben!");
      return;
    }
    if (record.correctionCount < 5) {
      platform::WriteLine(" Die Berechnung kann bei so kurzem Aufrufintervall");
      platform::WriteLine(" (<5 Neustarts bzw. Korrekturen) ungenau sein!");
    }
  }
  RunTimeEntry();
  if (calc.abortRequested) return;
  record.delayCorrection =
      Replaced(record.delayCorrection + Quotient(calc.clockDeviation, record.correctionCount),
               calc.profile.delayReplacement);
  ShowValueLine(" Neue Korrektur der Zeitsetz-Verz\x94gerung ist:", record.delayCorrection, 3,
                "sek");
  MoveDown(2);
  CheckPlausibility(record.delayCorrection, kDelayRange);
  if (calc.abortRequested) return;
  record.calibrationStage = 3;
  record.correctionCount = 0;
}

}  // namespace

void AutomaticCalculation() {
  for (;;) {
    const std::vector<AutoMenuItem> items = AutomaticMenu(calc.record.calibrationStage);
    screenkit::SetMenuItems(EntriesOf(items));
    const auto count = static_cast<uint8_t>(items.size());
    screenkit::SetDialogFrame();
    kit.WindowFrame.bottom = 14;
    const auto breakAfter = static_cast<uint8_t>(count - 2);
    screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kWhite, screenkit::kMagenta, breakAfter),
                       count);
    const AutoAction action =
        kit.MenuChoice == 0 ? AutoAction::kBack : items[kit.MenuChoice - 1].action;
    if (action == AutoAction::kBack) {
      calc.abortRequested = true;
      return;
    }
    if (action == AutoAction::kHelp) {
      ShowAutomaticHelp();
      continue;
    }
    kit.WindowFrame.bottom = 17;
    screenkit::OpenFramedWindow(false);
    if (action == AutoAction::kInitialise) Initialise();
    if (action == AutoAction::kFactor) CalculateFactor();
    if (action == AutoAction::kDelay) CalculateDelay();
    return;
  }
}

void CheckPlausibility(double value, double upperLimit, double lowerLimit, double upperUsual,
                       double lowerUsual) {
  CheckPlausibility(value, PlausibleRange{upperLimit, lowerLimit, upperUsual, lowerUsual});
}

void CheckPlausibility(double value, const PlausibleRange& range) {
  switch (JudgePlausibility(value, range)) {
    case Plausibility::kUnrealistic:
      platform::WriteLine(" Unrealistischer Wert!");
      platform::WriteLine(" Bitte neu initialisieren oder den Wert manuell eingeben.");
      screenkit::MessageBoxAnyKey(kBack, screenkit::kMagenta);
      calc.record.calibrationStage = 0;
      calc.abortRequested = true;
      break;
    case Plausibility::kUnusual: platform::WriteLine(" Ungew\x94hnlicher Wert!"); break;
    case Plausibility::kUsual: break;
  }
}

void ShowValueLine(const Text& label, double value, uint8_t decimals, const Text& unit) {
  platform::WriteText(label + " " + common::FixedDecimalsText(value, decimals) + " " + unit);
}

void ShowRecallNotice(const Text& when, const Text& what) {
  platform::WriteLine(" Nach " + when + " wird Justakt automatisch wieder");
  platform::WriteLine(" aufgerufen, um den " + what + " zu berechnen.");
}

}  // namespace calculator
