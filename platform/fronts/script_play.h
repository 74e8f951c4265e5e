#pragma once
// What both fronts do with the items of a key script that are no keys.

#include <cstdint>

#include "platform/fronts/key_script.h"

namespace platform::internal {

// A scripted <Click> or <Mouse DX DY>, for the driver.
void PlayMouseItem(const ScriptItem& item);

// <Until>: how long until the true time shows `timeOfDayMs` (MsUntilTimeOfDay), measured on the
// front's clock, so that a summer-time switch of the host on the way is met where it falls.
int64_t MsUntilTrueTime(uint32_t timeOfDayMs);

}  // namespace platform::internal
