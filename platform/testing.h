#pragma once
// The platform's insides that its own tests check directly: the machine state, key scripts and
// the shared-state stream, the keyboard and mouse seams below the fronts, the terminal's input
// decoder and code page 437. Only test targets (linking platform_testing) can include this.

#include "platform/bios/cp437.h"
#include "platform/fronts/front.h"
#include "platform/fronts/terminal_input.h"
#include "platform/launcher.h"
#include "platform/machine/internal.h"
#include "platform/services.h"
