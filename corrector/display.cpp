#include "corrector/display.h"

#include "common/number_text.h"
#include "screenkit/kit.h"

namespace corrector {

namespace {

using screenkit::kBlack;
using screenkit::kBlue;
using screenkit::kDarkGrey;
using screenkit::kLightGrey;
using screenkit::kWhite;
using screenkit::kYellow;

constexpr uint8_t kTimeColumn = 31;

void Tone(uint16_t hz, uint32_t ms) {
  platform::ToneOn(hz);
  platform::WaitMilliseconds(ms);
}

void ToTimeColumn() { platform::GotoXY(kTimeColumn, platform::WhereY()); }

platform::Text Two(int32_t value) {
  return screenkit::TwoDigitText(static_cast<uint16_t>(value));  // clock fields, 0..99
}

}  // namespace

bool PanelsShown(const Display& display) {
  return !display.options.quietMode && display.startMode > 1;
}

void ShowUsage(const Display& display) {
  platform::WriteLine();
  platform::WriteText("Programm zur Korrektur von Gangungenauigkeiten ");
  platform::WriteLine("der Systemuhr BEIM AUFSTARTEN.");
  platform::WriteLine("Zuerst Justakt.exe aufrufen!");
  platform::WriteLine();
  platform::WriteLine("TAKTWERK [/OA | /W=<sec>]");
  platform::WriteLine();
  platform::WriteLine(
      "/OA       Unterdr\x81"
      "ckung der Anzeige");
  platform::WriteLine("/W=<sec>  Wartezeit f. Anzeige (0-15 Sek.)");
  ShowBanner(display);
  screenkit::FatalError("");
}

void ShowBanner(const Display& display) {
  platform::WriteLine();
  platform::GotoXY(5, platform::WhereY());
  const uint8_t ruleAttr = static_cast<uint8_t>((platform::GetTextAttr() & 0x70) | kDarkGrey);
  screenkit::WriteRepeatedChar(screenkit::kSingleRule, ruleAttr, display.profile.bannerRuleLength);
  platform::WriteLine();
  platform::WriteLine(display.profile.bannerTitle);
  if (!display.options.quietMode) platform::WriteLine();
  platform::WriteLine();
  platform::WriteLine();
}

void DrawPanel(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t background,
               uint8_t textColour) {
  const uint8_t w = static_cast<uint8_t>(right - left);
  const uint8_t h = static_cast<uint8_t>(bottom - top + 1);
  const uint8_t light = static_cast<uint8_t>(background + 8);
  const uint16_t ruleLength = w > 3 ? static_cast<uint16_t>(w - 3) : 0;

  platform::SetBackground(background);
  platform::SetTextWindow(left, top, right, bottom);
  platform::ClearWindow();

  platform::SetForeground(kBlack);
  platform::GotoXY(1, 1);
  platform::WriteText(" \xDA");
  screenkit::WriteRepeatedChar(screenkit::kSingleRule, platform::GetTextAttr(), ruleLength);
  for (uint8_t r = 2; r <= h; ++r) {
    platform::SetForeground(kBlack);
    platform::GotoXY(2, r);
    platform::WriteText("\xB3");
    platform::SetForeground(light);
    platform::GotoXY(w, r);
    platform::WriteText("\xB3");
  }
  platform::SetForeground(light);
  platform::GotoXY(w, 1);
  platform::WriteText("\xBF");
  platform::SetForeground(kBlack);
  platform::GotoXY(2, h);
  platform::WriteText("\xC0");
  platform::SetForeground(light);
  platform::GotoXY(3, h);
  screenkit::WriteRepeatedChar(screenkit::kSingleRule, platform::GetTextAttr(), ruleLength);
  platform::GotoXY(w, h);
  platform::WriteText("\xD9");

  platform::SetTextWindow(static_cast<uint8_t>(left + 3), static_cast<uint8_t>(top + 1),
                          static_cast<uint8_t>(right - 2), static_cast<uint8_t>(bottom - 1));
  platform::SetForeground(textColour);
}

void ShowStartScreen(const Display& display) {
  const bool panels = PanelsShown(display);
  const uint8_t rows = display.options.panelRows;
  if (panels) {
    platform::ClearWindow();
    DrawPanel(48, 1, 80, rows, kBlue, kLightGrey);
    platform::GotoXY(1, 2);
  }
  ShowBanner(display);
  if (panels) DrawPanel(1, 1, 47, rows, kBlue, kYellow);
}

platform::Text DateText(int32_t year, int32_t month, int32_t day) {
  return common::IntegerText(day) + "." + common::IntegerText(month) + "." +
         common::IntegerText(year);
}

void ShowTimes(const Display& display, const common::Moment& lastCorrection,
               const ClockValue& now) {
  if (display.options.quietMode) return;
  platform::WriteLine(display.profile.timesHeading);
  platform::WriteLine();
  platform::WriteText("letzte Korrektur: " +
                      DateText(lastCorrection.year, lastCorrection.month, lastCorrection.day));
  ToTimeColumn();
  platform::WriteLine(Two(lastCorrection.hour) + ":" + Two(lastCorrection.minute));
  platform::WriteText("momentane Uhr:    " + DateText(now.year, now.month, now.day));
  ToTimeColumn();
  platform::WriteLine(Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second));
  platform::WriteLine();
}

void ShowMinutesSinceCorrection(const Display& display, double minutes) {
  if (display.options.quietMode) return;
  platform::WriteLine("Differenz (min):  " + common::WholeNumberText(minutes));
}

void ShowDriftCorrection(const Display& display, double driftSeconds) {
  if (display.options.quietMode) return;
  platform::WriteLine("Korrektur (sek):  " + common::WholeNumberText(driftSeconds));
}

void ShowNewTime(const Display& display, const ClockValue& now) {
  if (display.options.quietMode) return;
  platform::WriteLine();
  platform::WriteText("neue Uhr gesetzt: " + DateText(now.year, now.month, now.day));
  ToTimeColumn();
  platform::WriteText(Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second) + "." +
                      Two(now.hundredths));
  if (display.profile.newTimeEndsLine) platform::WriteLine();
}

void SignalMessage(const Display& display, const platform::Text& text) {
  const uint8_t attr = platform::GetTextAttr();
  platform::SetForeground(kWhite);
  platform::WriteLine(text);
  platform::SetTextAttr(attr);
  Tone(600, display.profile.switchToneMs[0]);
  Tone(400, display.profile.switchToneMs[1]);
  platform::ToneOff();
}

void StepTone(const Display& display) {
  Tone(1000, display.profile.stepToneMs);
  platform::ToneOff();
}

void CalculatorTones(const Display& display) {
  Tone(1000, display.profile.calculatorToneMs[0]);
  Tone(2000, display.profile.calculatorToneMs[1]);
  platform::ToneOff();
}

void EndDisplay(const Display& display) {
  const ScreenProfile& profile = display.profile;
  const uint8_t rows = display.options.panelRows;
  if (!(display.options.quietMode && profile.quietEndKeepsWindow)) {
    platform::SetTextWindow(1, static_cast<uint8_t>(rows + profile.endFirstRowAfterPanels), 40,
                            static_cast<uint8_t>(rows + profile.endLastRowAfterPanels));
  }
  platform::SetTextAttr(display.normalAttr);
  if (!display.options.quietMode) {
    platform::WaitMilliseconds(profile.endWaitFromOption ? display.options.displayWait * 1000u
                                                         : profile.endWaitMs);
  }
  platform::WriteLine();
}

}  // namespace corrector
