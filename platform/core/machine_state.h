#pragma once
// What a machine directory's state file keeps beyond a program's end (machine/machine_dir.h
// reads and writes it): the machine's clocks and the drive capacity limits of tests.

#include <cstdint>

#include "platform/core/machine_clocks.h"

namespace platform::internal {

struct MachineState {
  MachineClocks clocks;
  uint64_t capacityBytes[26] = {};  // per drive letter A..Z; 0: no limit

  bool operator==(const MachineState& other) const {
    for (int i = 0; i < 26; ++i) {
      if (capacityBytes[i] != other.capacityBytes[i]) return false;
    }
    return clocks == other.clocks;
  }
};

}  // namespace platform::internal
