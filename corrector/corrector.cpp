#include "corrector/corrector.h"

#include "corrector/correction_run.h"

namespace corrector {

int CorrectorMain() { return RunCorrector(Environment{}, CorrectorScreens()); }

}  // namespace corrector
