#include "corrector/corrector.h"

#include "corrector/correction_run.h"

namespace corrector {

int CorrectorMain() {
  MachineEnvironment env;
  return RunCorrector(env, CorrectorScreens());
}

}  // namespace corrector
