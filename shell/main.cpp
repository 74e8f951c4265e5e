#include "platform/services.h"
#include "shell/external/external.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, shell::external::DosProgramMain);
}
