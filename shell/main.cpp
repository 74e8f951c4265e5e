#include "platform/services.h"
#include "shell/shell.h"

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, shell::ShellMain); }
