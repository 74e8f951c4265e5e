#include "corrector/corrector.h"

namespace corrector {

int CorrectorMain() { return 0; }  // placeholder until the program lands

}  // namespace corrector
