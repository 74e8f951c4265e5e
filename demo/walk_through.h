#pragma once
// The demo's script: banner and stage screens, the midnight note and the walk-through.

#include "platform/services.h"

namespace demo {

void ShowDemoBanner(const platform::Text& caption);
// Ends the program (exit code 0) when the user answers with Esc.
void ShowStage(const platform::Text& caption);
void ShowMidnightNote();
// One pass from the start screen to the closing menu; true when the user asks for another.
bool RunWalkThrough();

}  // namespace demo
