#include "corrector/corrector.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, corrector::CorrectorMain);
}
