#pragma once
// Kill sweeps: a run killed before each of its file steps in turn, until one gets through them all.

#include <string>

#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/launcher.h"

namespace testing_support {

// `prepare` sets the files up afresh and `run` runs the program, killed before its step 1, 2, ...
// (as `arm` arms it: fault_injection::StopBeforeStep for a program's file steps) until a run is
// not killed, or `most` runs were; `killed` checks what each killed run left, `completed` the
// run that got through. Gives the number of killed runs.
template <typename Arm, typename Prepare, typename Run, typename Killed, typename Completed>
int SweepKillsAt(Arm arm, int most, Prepare prepare, Run run, Killed killed, Completed completed) {
  namespace fault = platform::fault_injection;
  int kills = 0;
  for (int stop = 1;; ++stop) {
    SCOPED_TRACE("killed before step " + std::to_string(stop));
    if (stop > most) {
      ADD_FAILURE() << "the run never completes";
      return kills;
    }
    prepare();
    fault::Clear();
    arm(stop);
    const platform::RunResult result = run();
    fault::Clear();
    if (result.exitCode != fault::kExitKilled) {
      completed(result);
      return kills;
    }
    ++kills;
    killed();
  }
}

// A program's run killed before each of its file steps.
template <typename Prepare, typename Run, typename Killed, typename Completed>
int SweepKills(Prepare prepare, Run run, Killed killed, Completed completed) {
  return SweepKillsAt(platform::fault_injection::StopBeforeStep, 19, prepare, run, killed,
                      completed);
}

}  // namespace testing_support
