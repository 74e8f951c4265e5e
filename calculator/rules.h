#pragma once
// The calculator's pure rules: reading the entry fields, the deviation sums, the undo of a clock
// setting, the plausibility decision, the edit steps, the menus by stage. No screen, no clock.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services.h"
#include "screenkit/menu.h"

namespace calculator {

using platform::Text;

// ---------------------------------------------------------------- entry fields
// A group of `width` characters from 1-based position `from`: at most one leading blank, then
// digits up to its end. No value when it has more blanks in front, a blank after a digit, or the
// field is too short.
std::optional<uint16_t> ReadDigitGroup(const Text& field, size_t from, size_t width);
// "hh,mm,ss": no value when a group cannot be read or the time does not exist.
std::optional<platform::Time> ReadTimeField(const Text& field);

struct EnteredDate {
  uint16_t day = 0, month = 0, year = 0;  // a group that cannot be read counts as 0
};
EnteredDate ReadDateField(const Text& field);    // "dd.mm.yyyy"
bool DateIsAcceptable(const EnteredDate& date);  // 1995..2089, a month, a day of that month
Text DateFieldText(uint16_t day, uint16_t month, uint16_t year);  // 05.03.1996

// ---------------------------------------------------------------- measuring
// Seconds: the entered time minus the clock reading (whole-second sums as 32-bit integers).
double ClockDeviation(const platform::Time& entered, const platform::Time& clock);
// The clock reading `now` moved by `correction` seconds part by part, each carry taking the
// correction's sign. No value when the result would cross midnight.
std::optional<platform::Time> CorrectedTime(const platform::Time& now, double correction);
// " Die Uhr ging um 3.5 Sekunden nach."
Text DeviationLine(double clockDeviation);
// The notices for a deviation of about an hour on a changeover Sunday (`today` after the entry).
std::vector<Text> ChangeoverNotices(const platform::Date& today, bool summerTime,
                                    double clockDeviation);

// ---------------------------------------------------------------- results
struct PlausibleRange {
  double upperLimit, lowerLimit, upperUsual, lowerUsual;
};
constexpr PlausibleRange kFactorRange{0.1, -0.1, 0.02, -0.02};  // seconds per minute
constexpr PlausibleRange kDelayRange{12, -7, 6, -3};            // seconds
enum class Plausibility : uint8_t { kUsual, kUnusual, kUnrealistic };
// A value equal to a limit passes that limit's test.
Plausibility JudgePlausibility(double value, const PlausibleRange& range);

// The edit steps of the manual change for an arrow's scan code (kScanUp, kScanDown; others: none).
double StepFactorPerDay(double factorPerDay, uint8_t scanCode);  // by 0.1
double StepDelay(double delay, uint8_t scanCode);                // up 0.01; down |delay - 0.01|

// ---------------------------------------------------------------- menus
using screenkit::MenuEntry;

// The entries of a menu's items, for screenkit::SetMenuItems.
template <typename Item>
std::vector<MenuEntry> EntriesOf(const std::vector<Item>& items) {
  std::vector<MenuEntry> entries;
  entries.reserve(items.size());
  for (const Item& item : items) entries.push_back(item.entry);
  return entries;
}

enum class MainAction : uint8_t { kAutomatic, kManual, kHelp, kEnd };
struct MainMenuItem {
  MenuEntry entry;
  MainAction action;
};
// Three items while a calibration is in progress (stage 1 or 2), else four.
std::vector<MainMenuItem> MainMenu(uint8_t calibrationStage);

enum class AutoAction : uint8_t { kInitialise, kFactor, kDelay, kHelp, kBack };
struct AutoMenuItem {
  MenuEntry entry;
  AutoAction action;
};
// The step the stage is at, or all three at stage 3; then "Hilfe" and "Zurück <Esc>".
std::vector<AutoMenuItem> AutomaticMenu(uint8_t calibrationStage);

}  // namespace calculator
