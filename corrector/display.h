#pragma once
// The corrector's screen: usage text, banner, the two sunken panels of the start screen, the
// information lines of a run, the end of the display, and its sounds.

#include <cstdint>

#include "common/calendar.h"
#include "corrector/command_line.h"
#include "corrector/screen_profile.h"
#include "corrector/step_clock.h"
#include "platform/services.h"

namespace corrector {

struct Display {
  Options options;
  ScreenProfile profile;
  uint16_t startMode = 3;  // the text mode in effect at start
  uint8_t normalAttr = 7;  // the attribute found at the cursor at start, without blink
};

// Panels need an 80-column text mode (mode number above 1) and no "/OA".
bool PanelsShown(const Display& display);

[[noreturn]] void ShowUsage(const Display& display);
void ShowBanner(const Display& display);
// A framed panel with a sunken look; leaves the text window inside it in `textColour`.
void DrawPanel(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t background,
               uint8_t textColour);
void ShowStartScreen(const Display& display);

// The information lines (nothing under "/OA").
platform::Text DateText(int32_t year, int32_t month, int32_t day);  // 5.3.1996
void ShowTimes(const Display& display, const common::Moment& lastCorrection, const ClockValue& now);
void ShowMinutesSinceCorrection(const Display& display, double minutes);
void ShowDriftCorrection(const Display& display, double driftSeconds);
void ShowNewTime(const Display& display, const ClockValue& now);

// Announces a summer/winter switch in white, with its two tones; shown also under "/OA".
void SignalMessage(const Display& display, const platform::Text& text);
void StepTone(const Display& display);
void CalculatorTones(const Display& display);

void EndDisplay(const Display& display);

}  // namespace corrector
