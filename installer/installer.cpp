#include "installer/installer.h"

namespace installer {

int InstallerMain() { return 0; }  // placeholder until the program lands

}  // namespace installer
