// Reference time entry and drift measurement.
#include <cmath>

#include "calculator/rules.h"
#include "calculator/state.h"
#include "common/calendar.h"
#include "common/number_text.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace calculator {

using screenkit::kit;

namespace {

// The Ok/Abbrechen and Ok/Wiederholen menus: side by side on the window's second-to-last row.
constexpr screenkit::MenuLayout kConfirmation =
    screenkit::HorizontalMenu(screenkit::kWhite, screenkit::kMagenta);

void UseConfirmationRow() {
  screenkit::WindowFrameRecord& frame = kit.WindowFrame;
  frame.backgroundColour = screenkit::kBrown;
  frame.left = static_cast<uint8_t>(frame.left + 1);
  frame.top = static_cast<uint8_t>(frame.bottom - 1);
  frame.right = static_cast<uint8_t>(frame.right - 1);
  frame.bottom = frame.top;
}

void UseOperationWindow() {
  screenkit::SetDialogFrame();
  kit.WindowFrame.bottom = 17;
}

void SetClockAndMeasure() {
  const platform::Time entered = EnterTime();
  const platform::Time clock = calc.env->SystemTime();
  calc.clockDeviation = ClockDeviation(entered, clock);
  calc.env->SetClockTime(entered, calc.clockDeviation);
  screenkit::StartClockLine();
  MoveDown(2);
}

// First initialisation: the date, and with it whether the clock shows summer time.
void EnterDate() {
  platform::WriteLine(" Bitte aktuelles Datum eingeben: (dd.mm.yyyy)");
  const platform::Date today = calc.env->ClockDate();
  Text initial = DateFieldText(today.day, today.month, today.year);
  EnteredDate date;
  for (;;) {
    date = ReadDateField(screenkit::EnterDigits(initial, 10, 2, '.'));
    if (DateIsAcceptable(date)) break;
    initial = DateFieldText(date.day, date.month, date.year);
  }
  calc.env->SetClockDate(date.year, date.month, date.day);
  screenkit::StartClockLine();
  const platform::Date set = calc.env->ClockDate();
  calc.record.summerTime = common::IsSummerTime(date.year, date.month, date.day, set.weekday);
}

void StoreSetTime() {
  const platform::Date date = calc.env->ClockDate();
  const platform::Time time = calc.env->ClockTime();
  common::CorrectionRecord& record = calc.record;
  record.setYear = date.year;
  record.setMonth = date.month;
  record.setDay = date.day;
  record.setHour = time.hour;
  record.setMinute = time.minute;
  record.setSecond = time.second;
}

}  // namespace

platform::Time EnterTime() {
  platform::WriteLine(" Bitte korrekte aktuelle Zeit eingeben: (hh,mm,ss)");
  for (;;) {
    const auto time = ReadTimeField(screenkit::EnterDigits("        ", 8, 3, ','));
    if (time) return *time;
  }
}

void RunTimeEntry() {
  platform::GotoXY(1, static_cast<uint8_t>(kit.WindowFrame.bottom - kit.WindowFrame.top - 1));
  platform::WriteLine(" Zeiteingabe vornehmen und Einstellungen speichern?");
  screenkit::SetMenuItems({{"Ok", 1}, {"Abbrechen", 1}});
  UseConfirmationRow();
  screenkit::RunMenu(kConfirmation, 2);
  UseOperationWindow();
  if (kit.MenuChoice == 0 || kit.MenuChoice == 2) {
    calc.abortRequested = true;
    return;
  }

  bool firstPass = true;
  for (;;) {
    screenkit::OpenFramedWindow(true);
    SetClockAndMeasure();
    if (calc.record.calibrationStage == 0) EnterDate();
    StoreSetTime();
    MoveDown(2);
    if (calc.record.calibrationStage > 0) platform::WriteLine(DeviationLine(calc.clockDeviation));
    for (const Text& notice : ChangeoverNotices(calc.env->ClockDate(), calc.record.summerTime != 0,
                                                calc.clockDeviation)) {
      platform::WriteLine(notice);
    }

    screenkit::SetMenuItems({{"Ok", 1}, {"Wiederholen", 1}});
    UseConfirmationRow();
    screenkit::RunMenu(kConfirmation, firstPass ? 2 : 1);
    UseOperationWindow();
    screenkit::OpenFramedWindow(true);
    if (!firstPass || (kit.MenuChoice != 0 && kit.MenuChoice != 2)) return;
    firstPass = false;
    UndoClockCorrection();
    if (calc.abortRequested) return;
  }
}

void UndoClockCorrection() {
  if (calc.clockDeviation != 0) calc.clockDeviation = -calc.clockDeviation;
  if (calc.env->MoveClock(calc.clockDeviation)) return;
  platform::WriteLine(" Fehler. Bitte neu initialisieren!");
  screenkit::MessageBoxAnyKey(
      "Zur\x81"
      "ck",
      screenkit::kMagenta);
  calc.record.calibrationStage = 0;
  calc.abortRequested = true;
}

void ShowElapsedSinceSet() {
  const platform::Date date = calc.env->ClockDate();
  const platform::Time time = calc.env->ClockTime();
  const auto minutes =
      calc.env->ElapsedMinutes(common::MomentOf(date, time), common::SetTimeOf(calc.record));
  if (!minutes) screenkit::FatalError(" Fehler");
  calc.elapsedMinutes = static_cast<double>(*minutes);
  platform::WriteLine(" Die letzte Wertsetzung erfolgte vor " +
                      common::WholeNumberText(calc.elapsedMinutes) + " min.");
  platform::WriteLine();
}

}  // namespace calculator
