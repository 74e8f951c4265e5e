#pragma once
// Where the demo's copy of the corrector screens differs from the corrector's own: plain data.

#include <cstdint>

namespace corrector {

struct ScreenProfile {
  uint8_t bannerRuleLength = 19;
  const char* bannerTitle = "      T A K T W E R K";
  const char* timesHeading = "                  (T.M.J)     (H: M: S)";
  uint16_t stepToneMs = 15;                 // 1000 Hz after a clock step
  uint16_t switchToneMs[2] = {50, 90};      // 600 Hz, then 400 Hz at a summer/winter switch
  uint16_t calculatorToneMs[2] = {35, 60};  // 1000 Hz, then 2000 Hz before the calculator
  uint16_t calculatorWaitMs = 1000;         // before those tones (stage above 0) and after them
  const char* backFromCalculator =
      "...zur\x81"
      "ck von Justakt.";
  // End of the display: the text window rows, counted from panelRows.
  uint8_t endFirstRowAfterPanels = 7;
  uint8_t endLastRowAfterPanels = 8;
  bool endWaitFromOption = true;  // wait displayWait seconds; otherwise endWaitMs
  uint16_t endWaitMs = 0;
  bool quietEndKeepsWindow = false;  // under "/OA" the end leaves the text window alone
  bool newTimeEndsLine = false;      // "neue Uhr gesetzt: " and the time, then a line end
};

inline ScreenProfile CorrectorScreens() { return ScreenProfile{}; }

inline ScreenProfile DemoScreens() {
  ScreenProfile profile;
  profile.bannerRuleLength = 20;
  profile.bannerTitle = "       T A K T W E R K";
  profile.timesHeading = "                  (T.M.J)    (H: M: S)";
  profile.stepToneMs = 25;
  profile.switchToneMs[0] = 80;
  profile.switchToneMs[1] = 120;
  profile.calculatorToneMs[0] = 50;
  profile.calculatorToneMs[1] = 50;
  profile.calculatorWaitMs = 1300;
  profile.backFromCalculator =
      "...zur\x81"
      "ck von Justakt";
  profile.endFirstRowAfterPanels = 1;
  profile.endLastRowAfterPanels = 1;
  profile.endWaitFromOption = false;
  profile.endWaitMs = 1300;
  profile.quietEndKeepsWindow = true;
  profile.newTimeEndsLine = true;
  return profile;
}

}  // namespace corrector
