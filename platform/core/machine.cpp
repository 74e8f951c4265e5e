// The machine state of this process: the program that runs in it.
#include "platform/core/machine.h"

namespace platform::internal {

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

}  // namespace platform::internal
