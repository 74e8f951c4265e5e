// Manual change of the correction factor and of the start-up delay correction.
#include "calculator/rules.h"
#include "calculator/state.h"
#include "common/drift_factor.h"
#include "common/number_text.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace calculator {

using screenkit::kit;

namespace {

void ShowManualHelp() {
  screenkit::OpenHelpWindow();
  platform::WriteLine(
      " Einsehen od. \x8E"
      "ndern der Korrekturwerte und des Zeitstatus.  ");
  platform::WriteLine(" Zu 1: Korrekturfaktor, als Abweichung der Uhr in sek/Tag.");
  platform::WriteLine(" Zu 2: Wenn der PC gestartet wird und Taktwerk in der");
  platform::WriteLine("       autoexec aufgerufen wird, kann es die Systemuhr bei");
  platform::WriteLine("       vielen Computern nicht sofort setzen, sondern erst");
  platform::WriteLine("       mit einer kleinen Verz\x94gerung (ca. 0.5-2 sek.).");
  screenkit::BackPrompt();
}

struct EditRule {
  const char* newValueLabel;
  uint8_t decimals;
  const char* unit;
  double (*step)(double value, uint8_t scanCode);
};

// Steps `value` with the arrow keys until Enter; false after Esc (nothing changed).
bool EditValue(double& value, const EditRule& rule) {
  do {
    screenkit::WaitKeyOrClick();
    if (kit.LastKey == platform::kKeyEsc) return false;
    if (kit.LastKey == screenkit::kExtendedKey) {
      platform::GotoXY(1, platform::WhereY());
      platform::WriteText(rule.newValueLabel);
      platform::ClearToEndOfLine();
      platform::SetForeground(screenkit::kRed);
      platform::SetBackground(screenkit::kLightGrey);
      kit.LastKey = platform::ReadKey();
      value = rule.step(value, kit.LastKey);
      ShowValueLine("", value, rule.decimals, rule.unit);
    }
    platform::SetForeground(kit.WindowFrame.textColour);
    platform::SetBackground(kit.WindowFrame.backgroundColour);
  } while (kit.LastKey != platform::kKeyEnter);
  return true;
}

void ChangeFactor() {
  if (calc.record.calibrationStage > 0) {
    ShowElapsedSinceSet();
  } else {
    MoveDown(2);
  }
  ShowStepHints("0.10");
  double editFactorPerDay = common::FactorPerDayByHours(calc.record.driftFactor);
  ShowValueLine(" Korrekturfaktor ist:", editFactorPerDay, 3, "sek/Tag");
  platform::GotoXY(2, static_cast<uint8_t>(platform::WhereY() + 1));
  if (!EditValue(editFactorPerDay,
                 {" neuer Korrekturfaktor wird: ", 1, "sek/Tag ", StepFactorPerDay})) {
    calc.abortRequested = true;
    return;
  }
  ClearHintLines();
  RunTimeEntry();
  if (calc.abortRequested) return;
  calc.record.driftFactor = common::FactorPerMinute(editFactorPerDay);
  calc.record.calibrationStage = 3;
  calc.record.correctionCount = 0;
}

void ChangeDelay() {
  double editDelay = calc.record.delayCorrection;
  platform::WriteLine(" Anzahl Korrekturen seit letzter Wertsetzung: " +
                      common::UnsignedText(calc.record.correctionCount));
  MoveDown(1);
  ShowStepHints("0.01");
  ShowValueLine(" Verz\x94gerungs-Korrekturwert ist:", editDelay, 3, " sek");
  platform::GotoXY(2, static_cast<uint8_t>(platform::WhereY() + 1));
  if (!EditValue(editDelay, {" neuer Korrekturwert wird: ", 2, "sek ", StepDelay})) {
    calc.abortRequested = true;
    return;
  }
  ClearHintLines();
  RunTimeEntry();
  if (calc.abortRequested) return;
  calc.record.delayCorrection = editDelay;
  calc.record.calibrationStage = 3;
  calc.record.correctionCount = 0;
}

}  // namespace

void ManualChange() {
  for (;;) {
    screenkit::SetMenuItems({{"1. Korrekturfaktor ver\x84ndern", 1},
                             {"2. Korrektur der Zeitsetzungs-Verz\x94gerung ver\x84ndern", 1},
                             {"Hilfe", 1},
                             {"Zur\x81"
                              "ck <Esc>",
                              1}});
    screenkit::SetDialogFrame();
    kit.WindowFrame.bottom = 13;
    screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kWhite, screenkit::kMagenta, 2), 4);
    if (kit.MenuChoice == 0 || kit.MenuChoice == 4) {
      calc.abortRequested = true;
      return;
    }
    if (kit.MenuChoice == 3) {
      ShowManualHelp();
      continue;
    }
    kit.WindowFrame.bottom = 17;
    screenkit::OpenFramedWindow(false);
    if (kit.MenuChoice == 1) {
      ChangeFactor();
    } else {
      ChangeDelay();
    }
    return;
  }
}

void ShowStepHints(const Text& stepText) {
  screenkit::SetCursorVisible(false);
  if (calc.record.calibrationStage > 0) {
    platform::WriteLine(Text(" Zeitstatus: ") +
                        (calc.record.summerTime ? "Sommerzeit" : "Winterzeit"));
    platform::WriteLine();
  }
  platform::SetBackground(screenkit::kMagenta);
  platform::GotoXY(10, platform::WhereY());
  platform::WriteLine(" Um " + stepText + " sek h\x94her/tiefer mit Cursor \x18\x19 ");
  platform::GotoXY(10, platform::WhereY());
  platform::WriteLine(" Annahme mit <Enter>" + Text(20, ' '));
  platform::SetBackground(kit.WindowFrame.backgroundColour);
  platform::WriteLine();
}

void ClearHintLines() {
  for (int i = 0; i < 8; ++i) platform::WriteLine();
  screenkit::SetCursorVisible(true);
}

}  // namespace calculator
