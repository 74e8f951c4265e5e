#include "demo/walk_through.h"

#include "corrector/start_calculator.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace demo {

namespace {

using screenkit::kGreen;
using screenkit::kit;
using screenkit::kLightGreen;

// Light green on black, to the screen's right edge.
constexpr screenkit::WindowFrameRecord kClosingMenuFrame{kLightGreen, screenkit::kBlack, 1, 5, 80,
                                                         20};

void ShowStartScreen() {
  ShowDemoBanner("");
  platform::SetForeground(kGreen);
  platform::GotoXY(1, static_cast<uint8_t>(platform::WhereY() - 1));
  platform::WriteLine(" Es werden KEINE Daten gespeichert oder ge\x84ndert,");
  platform::WriteLine(" es handelt sich um eine reine Simulation!");
  platform::WriteLine();
  platform::WriteText(
      " Um weiterzukommen jeweils beliebige Taste dr\x81"
      "cken.");
  platform::WriteLine(" Abbrechen mit <Escape>.");
  platform::WriteLine();
  platform::SetForeground(kLightGreen);
  platform::WriteLine(" Zuerst installt:");
}

void TakeStampTime() {
  demoState.lastCorrectionStamp.hour = demoState.simulatedTime.hour;
  demoState.lastCorrectionStamp.minute = demoState.simulatedTime.minute;
}

void TakeStampDate() {
  demoState.lastCorrectionStamp.year = demoState.simulatedDate.year;
  demoState.lastCorrectionStamp.month = demoState.simulatedDate.month;
  demoState.lastCorrectionStamp.day = demoState.simulatedDate.day;
}

uint8_t Stage() { return demoState.simulatedRecord.calibrationStage; }

// Gives the menu's choice; the window reaches the screen's right edge, so its shadow columns
// are not drawn.
uint16_t RunClosingMenu() {
  screenkit::SetMenuItems(
      {{"Programm beenden", 10}, {"Demo wiederholen (z.B. f\x81r andere Eingaben)", 6}});
  kit.WindowFrame = kClosingMenuFrame;
  screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kLightCyan, screenkit::kBlue, 2), 2);
  return kit.MenuChoice;
}

}  // namespace

void ShowDemoBanner(const platform::Text& caption) {
  platform::SetVideoMode(3);
  platform::SetForeground(kGreen);
  platform::WriteLine();
  platform::WriteLine(" Demo-Programm f\x81r Taktwerk (installt, justakt, taktwerk)");
  screenkit::WriteRepeatedChar(screenkit::kDoubleRule, platform::GetTextAttr(), 80);
  platform::WriteLine();
  platform::SetForeground(kLightGreen);
  platform::WriteLine(caption);
  kit.ClockLineEnabled = false;
}

void ShowStage(const platform::Text& caption) {
  ShowDemoBanner(caption);
  screenkit::WaitKeyOrClick();
  platform::SetTextAttr(demoState.startAttr);
  platform::ClearWindow();
  if (kit.LastKey == platform::kKeyEsc) screenkit::LeaveProgram(0);
}

void ShowMidnightNote() {
  const platform::Time time = platform::GetSystemTime();
  if (corrector::InMidnightWindow(time.hour, time.minute)) {
    ShowStage(
        " Mitternacht \xF1"
        "5 Min: kein Justakt-Aufruf!");
  }
}

bool RunWalkThrough() {
  const platform::Date today = platform::GetSystemDate();
  demoState.simulatedDate = SimulatedDate{today.year, today.month, today.day};
  demoState.simulatedWeekday = today.weekday;

  ShowStartScreen();
  screenkit::WaitKeyOrClick();
  if (kit.LastKey == platform::kKeyEsc) screenkit::LeaveProgram(0);

  demoState.HideInfo = false;
  SimulatedInstaller();

  kit.MenuDefault = 1;
  demoState.dateStoreEnabled = true;
  platform::SetCtrlBreakCheck(false);

  if (Stage() == 0) {
    ShowStage(" Automatischer Aufruf von Justakt beim ersten Aufstarten nach der Installation:");
    SimulatedCorrectionRun();
    TakeStampTime();
    ShowMidnightNote();
  }
  TakeStampDate();
  if (Stage() == 1) {
    AdvanceSimulatedDate(8);  // more than the 10000 minutes before the factor is measured
    ShowStage(" Setzen des Korrekturfaktors durch automatischen Aufruf v. Justakt");
    SimulatedCorrectionRun();
    TakeStampTime();
    ShowMidnightNote();
  }
  TakeStampDate();
  if (Stage() >= 2) {
    AdvanceSimulatedDate(2);
    ShowStage(" 1. Korrektur durch Taktwerk");
    SimulatedCorrectionRun();
    screenkit::WaitKeyOrClick();
    platform::ClearWindow();
  }
  if (Stage() == 2) {
    ShowStage(" Setzen des Verz\x94gerungskorrekturwertes durch automatischen Aufruf v. Justakt");
    AdvanceSimulatedDate(7);
    TakeStampDate();
    AdvanceSimulatedDate(1);
    demoState.simulatedRecord.correctionCount = corrector::kStepsBeforeDelay;
    SimulatedCorrectionRun();
    ShowMidnightNote();
  }

  ShowDemoBanner(" Vielen Dank f\x81r das Interesse!");
  const uint16_t choice = RunClosingMenu();
  platform::SetTextAttr(demoState.startAttr);
  platform::SetTextWindow(1, 1, 80, 25);
  platform::ClearWindow();
  return choice == 2;
}

}  // namespace demo
