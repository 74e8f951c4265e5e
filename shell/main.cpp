#include "platform/services.h"
#include "shell/programs.h"

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, shell::DosProgramMain); }
