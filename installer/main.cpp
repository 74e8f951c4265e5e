#include "installer/installer.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, installer::InstallerMain);
}
