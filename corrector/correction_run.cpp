#include "corrector/correction_run.h"

#include "corrector/start_calculator.h"
#include "screenkit/kit.h"

namespace corrector {

namespace {

constexpr double kSecondsPerHour = 3600;

bool IsTextMode(uint16_t mode) { return mode <= 3 || mode == 7; }

}  // namespace

Display StartDisplay(const ScreenProfile& profile) {
  if (!IsTextMode(platform::GetVideoMode())) platform::SetVideoMode(3);
  Display display;
  display.profile = profile;
  display.startMode = platform::GetVideoMode();
  const platform::Rect window = platform::GetTextWindow();
  const uint8_t column = static_cast<uint8_t>(window.left + platform::WhereX() - 1);
  const uint8_t row = static_cast<uint8_t>(window.top + platform::WhereY() - 1);
  display.normalAttr = static_cast<uint8_t>(platform::ScreenCell(column, row).attr & 0x7F);
  platform::SetTextAttr(display.normalAttr);
  return display;
}

namespace {

common::Moment MomentOf(const ClockValue& value) {
  return common::Moment{static_cast<uint16_t>(value.year), static_cast<uint16_t>(value.month),
                        static_cast<uint16_t>(value.day), static_cast<uint16_t>(value.hour),
                        static_cast<uint16_t>(value.minute)};
}

double ElapsedMinutesOrStop(Environment& env, const ClockValue& now,
                            const common::Moment& earlier) {
  const std::optional<int64_t> minutes = env.ElapsedMinutes(MomentOf(now), earlier);
  if (!minutes) screenkit::FatalError("Fehler!");
  return static_cast<double>(*minutes);
}

ClockValue ReadNow(Environment& env) {
  const platform::Time time = env.GetSystemTime();
  return ClockValueOf(env.GetSystemDate(), time);
}

// The switch back to winter time made early on the changeover Sunday puts the clock back onto
// the Saturday, which still counts as summer time; the next start then must not switch forward
// again. A forward switch in the last hours before that Sunday would be undone within them anyway,
// and two hours also hold a step whose drift part takes the clock back beyond 23:00.
constexpr int32_t kHeldBackFromHour = 22;

bool JustBeforeAutumnChangeover(const ClockValue& today) {
  const uint16_t year = static_cast<uint16_t>(today.year);
  const uint16_t endMonth = common::SummerTimeEndMonth(year);
  if (today.month != endMonth || today.weekday != 6 || today.hour < kHeldBackFromHour) return false;
  // Tomorrow is the last Sunday of the end month.
  return today.day < common::DaysInMonth(year, endMonth) &&
         common::OnOrAfterLastSunday(static_cast<uint16_t>(today.day + 1), 0,
                                     common::DaysInMonth(year, endMonth));
}

}  // namespace

int SummerWinterSwitch(common::CorrectionRecord& record, const ClockValue& today) {
  const bool summer =
      common::IsSummerTime(static_cast<uint16_t>(today.year), static_cast<uint16_t>(today.month),
                           static_cast<uint16_t>(today.day), static_cast<uint16_t>(today.weekday));
  if (!summer && record.summerTime != 0) {
    record.summerTime = 0;
    return -1;
  }
  if (summer && record.summerTime == 0 && !JustBeforeAutumnChangeover(today)) {
    record.summerTime = 1;
    return +1;
  }
  return 0;
}

int RunCorrector(Environment& env, const ScreenProfile& profile) {
  Display display = StartDisplay(profile);
  screenkit::StartKit(screenkit::CorrectorProfile());
  return CorrectionRun(display, env);
}

int CorrectionRun(Display& display, Environment& env) {
  const CommandLine commandLine = ParseCommandLine(env.ProgramParams());
  display.options = commandLine.options;
  if (commandLine.showUsage) ShowUsage(display);

  RunState run;
  run.programDir = platform::ProgramDir();
  ShowStartScreen(display);
  // The stamp is read with the record, before anything could change it.
  OpenedRecord opened = env.OpenRecord(run.programDir);
  run.record = opened.record;
  run.lastCorrectionStamp = opened.lastCorrectionStamp;
  run.now = ReadNow(env);
  common::CorrectionRecord& record = run.record;

  if (record.calibrationStage != 0) {
    ShowTimes(display, run.lastCorrectionStamp, run.now);
    run.minutesSinceCorrection = ElapsedMinutesOrStop(env, run.now, run.lastCorrectionStamp);
    ShowMinutesSinceCorrection(display, run.minutesSinceCorrection);
    run.correctionSeconds =
        record.driftFactor * run.minutesSinceCorrection + record.delayCorrection;
    ShowDriftCorrection(display, run.correctionSeconds - record.delayCorrection);
    if (record.calibrationStage == 1) {
      run.minutesSinceSet = ElapsedMinutesOrStop(env, run.now, common::SetTimeOf(record));
    }

    // Today's date as read at the start, not the date after the step.
    const int switchHours = SummerWinterSwitch(record, run.now);
    if (switchHours < 0) {
      run.correctionSeconds -= kSecondsPerHour;
      SignalMessage(display, "Winterzeit eingestellt: -1 H");
    } else if (switchHours > 0) {
      run.correctionSeconds += kSecondsPerHour;
      SignalMessage(display, "Sommerzeit eingestellt: +1 H");
    }

    if (ClockStepDue(run.correctionSeconds, record.delayCorrection)) {
      run.now = StepClock(run.correctionSeconds, env);
      StepTone(display);
      ShowNewTime(display, run.now);
      ++record.correctionCount;  // wraps at 16 bits
      // Written before the calculator may start, so that it reads the corrected record.
      env.SaveRecord(record);
    }
  }

  StartCalculator(run, display, env);
  EndDisplay(display);
  return 0;
}

}  // namespace corrector
