#pragma once
// The platform's insides that its own tests check directly: the machine state, key scripts and
// the shared-state stream, the keyboard and mouse seams below the fronts, the rules of the drift
// and the start-up loss, the fronts themselves, the terminal's input decoder, screen painter and
// end screen, the console's rules, code page 437, and what DOS makes of a name.
// Only test targets (linking platform_testing) can include this.

#include "platform/bios/console_rules.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/core/clock_drift.h"
#include "platform/core/cp437.h"
#include "platform/core/front.h"
#include "platform/core/loss_draw.h"
#include "platform/core/machine.h"
#include "platform/dos/dos_names.h"
#include "platform/fronts/attribute_look.h"
#include "platform/fronts/headless_front.h"
#include "platform/fronts/hidden_row.h"
#include "platform/fronts/idle_wait.h"
#include "platform/fronts/key_queue.h"
#include "platform/fronts/key_script.h"
#include "platform/fronts/key_sequences.h"
#include "platform/fronts/pointer_aim.h"
#include "platform/fronts/screen_painter.h"
#include "platform/fronts/terminal_charset.h"
#include "platform/fronts/terminal_end_screen.h"
#include "platform/fronts/terminal_front.h"
#include "platform/fronts/terminal_input.h"
#include "platform/launcher.h"
#include "platform/machine/machine_dir.h"
#include "platform/machine/state_file.h"
#include "platform/services.h"
