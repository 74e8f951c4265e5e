#pragma once
// One correction run of TAKTWERK.EXE: read the record and its stamp, work out the correction,
// switch summer and winter time, step the clock, write the record back, maybe start the
// calculator.

#include "common/calendar.h"
#include "common/correction_record.h"
#include "corrector/display.h"
#include "corrector/environment.h"
#include "corrector/screen_profile.h"
#include "corrector/step_clock.h"

namespace corrector {

struct RunState {
  common::CorrectionRecord record;     // changed in summerTime and correctionCount only
  ClockValue now;                      // read once; after a step the new date and time
  common::Moment lastCorrectionStamp;  // the data file's stamp
  double minutesSinceCorrection = 0;
  double minutesSinceSet = 0;    // stage 1 only
  double correctionSeconds = 0;  // positive: the clock is set forward
  platform::Text programDir;
};

// The whole program on an environment and a screen profile; gives the exit code (or ends
// through FatalError or a failed save).
int RunCorrector(Environment& env, const ScreenProfile& profile);

// The two halves of RunCorrector, for a caller that keeps its own screen kit around the run
// (the demo): the screen as the corrector finds it, then the run on it.
Display StartDisplay(const ScreenProfile& profile);
int CorrectionRun(Display& display, Environment& env);

// The summer/winter decision for today's date: gives the hours to add (+1, -1 or 0) and
// switches `summerTime`; the message belongs to the caller. From 22:00 on the Saturday before the
// autumn changeover Sunday a record in winter time stays in winter time, so the switch back made
// early on that Sunday (which lands on the Saturday) is not undone by the next start.
int SummerWinterSwitch(common::CorrectionRecord& record, const ClockValue& today);

}  // namespace corrector
