#include "calculator/rules.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"

namespace calculator {

namespace {

Text TwoDigits(uint16_t value) {
  Text text = common::UnsignedText(value);
  return text.size() == 1 ? "0" + text : text;
}

}  // namespace

std::optional<uint16_t> ReadDigitGroup(const Text& field, size_t from, size_t width) {
  if (from == 0 || field.size() < from - 1 + width) return std::nullopt;
  const Text group = field.substr(from - 1, width);
  // One blank before the digits, where a digit was typed in the group's second place; more
  // blanks read as an empty group, whatever its width.
  const size_t pos = group[0] == ' ' ? 1 : 0;
  if (pos == group.size() || group[pos] == ' ') return std::nullopt;
  uint32_t value = 0;
  for (size_t i = pos; i < group.size(); ++i) {
    if (group[i] < '0' || group[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(group[i] - '0');
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

std::optional<platform::Time> ReadTimeField(const Text& field) {
  const auto hour = ReadDigitGroup(field, 1, 2);
  const auto minute = ReadDigitGroup(field, 4, 2);
  const auto second = ReadDigitGroup(field, 7, 2);
  if (!hour || !minute || !second || *hour >= 24 || *minute >= 60 || *second >= 60) {
    return std::nullopt;
  }
  platform::Time time;
  time.hour = *hour;
  time.minute = *minute;
  time.second = *second;
  return time;
}

EnteredDate ReadDateField(const Text& field) {
  EnteredDate date;
  date.day = ReadDigitGroup(field, 1, 2).value_or(0);
  date.month = ReadDigitGroup(field, 4, 2).value_or(0);
  date.year = ReadDigitGroup(field, 7, 4).value_or(0);
  return date;
}

bool DateIsAcceptable(const EnteredDate& date) {
  return date.year > 1994 && date.year < 2090 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= common::DaysInMonth(date.year, date.month);
}

Text DateFieldText(uint16_t day, uint16_t month, uint16_t year) {
  return TwoDigits(day) + "." + TwoDigits(month) + "." + TwoDigits(year);
}

double ClockDeviation(const platform::Time& entered, const platform::Time& clock) {
  const int32_t enteredSeconds =
      int32_t{entered.hour} * 3600 + int32_t{entered.minute} * 60 + int32_t{entered.second};
  const int32_t clockSeconds =
      int32_t{clock.hour} * 3600 + int32_t{clock.minute} * 60 + int32_t{clock.second};
  return static_cast<double>(enteredSeconds) -
         (static_cast<double>(clockSeconds) + clock.hundredths * 0.01);
}

std::optional<platform::Time> CorrectedTime(const platform::Time& now, double correction) {
  // The deviation is a whole number of hundredths; splitting that number gives the parts of
  // hours, minutes, seconds and hundredths without the noise of repeated fractions. The rules
  // truncate each part, which for a whole number is the number itself: rounding only recovers it
  // from its floating-point form. The corrector's step truncates (corrector/step_clock.cpp), for
  // its correction is a real with any fraction.
  int64_t total = 0;
  if (!common::RealToInt64(std::round(std::fabs(correction) * 100), total) ||
      total > int64_t{100} * 86400 * 2) {
    return std::nullopt;
  }
  const int64_t sign = correction >= 0 ? 1 : -1;
  int64_t hundredths = now.hundredths + sign * (total % 100);
  int64_t second = now.second;
  int64_t minute = now.minute;
  int64_t hour = now.hour;
  if (hundredths > 99 || hundredths < 0) {
    second += sign;
    hundredths -= sign * 100;
  }
  second += sign * ((total / 100) % 60);
  if (second > 59 || second < 0) {
    minute += sign;
    second -= sign * 60;
  }
  minute += sign * ((total / 6000) % 60);
  if (minute > 59 || minute < 0) {
    hour += sign;
    minute -= sign * 60;
  }
  hour += sign * (total / 360000);
  if (hour > 23 || hour < 0) return std::nullopt;
  platform::Time time;
  time.hour = static_cast<uint16_t>(hour);
  time.minute = static_cast<uint16_t>(minute);
  time.second = static_cast<uint16_t>(second);
  time.hundredths = static_cast<uint16_t>(hundredths);
  return time;
}

Text DeviationLine(double clockDeviation) {
  return " Die Uhr ging um " + common::FixedDecimalsText(std::fabs(clockDeviation), 1) +
         " Sekunden " + (clockDeviation > 0 ? "nach." : "vor.");
}

std::vector<Text> ChangeoverNotices(const platform::Date& today, bool summerTime,
                                    double clockDeviation) {
  std::vector<Text> notices;
  if (!(std::fabs(clockDeviation) > 3000) || today.weekday != 0) return notices;
  const uint16_t endMonth = common::SummerTimeEndMonth(today.year);
  if (today.month == endMonth &&
      common::OnOrAfterLastSunday(today.day, today.weekday, static_cast<uint16_t>(endMonth + 21))) {
    notices.push_back(summerTime ? " Winterzeit noch nicht gesetzt!" : " Ab heute Winterzeit!");
  }
  if (today.month == 3 && common::OnOrAfterLastSunday(today.day, today.weekday, 31)) {
    notices.push_back(summerTime ? " Ab heute Sommerzeit!" : " Sommerzeit noch nicht gesetzt!");
  }
  return notices;
}

Plausibility JudgePlausibility(double value, const PlausibleRange& range) {
  if (value > range.upperLimit || value < range.lowerLimit) return Plausibility::kUnrealistic;
  if (value > range.upperUsual || value < range.lowerUsual) return Plausibility::kUnusual;
  return Plausibility::kUsual;
}

double StepFactorPerDay(double factorPerDay, uint8_t scanCode) {
  if (scanCode == platform::kScanUp) return factorPerDay + 0.1;
  if (scanCode == platform::kScanDown) return factorPerDay - 0.1;
  return factorPerDay;
}

double StepDelay(double delay, uint8_t scanCode) {
  if (scanCode == platform::kScanUp) return delay + 0.01;
  if (scanCode == platform::kScanDown) return std::fabs(delay - 0.01);
  return delay;
}

std::vector<MainMenuItem> MainMenu(uint8_t calibrationStage) {
  std::vector<MainMenuItem> items{{{"Korrektur berechnen lassen", 13}, MainAction::kAutomatic}};
  if (calibrationStage != 1 && calibrationStage != 2) {
    items.push_back({{"Korrektur manuell ver\x84ndern", 11}, MainAction::kManual});
  }
  items.push_back({{"Hilfe", 1}, MainAction::kHelp});
  items.push_back({{"Programm beenden <Esc>", 10}, MainAction::kEnd});
  return items;
}

std::vector<AutoMenuItem> AutomaticMenu(uint8_t calibrationStage) {
  const AutoMenuItem initialise{{"1. Initialisieren bei Erst-/Neuinstallation", 1},
                                AutoAction::kInitialise};
  const AutoMenuItem factor{{"2. Berechnen des Korrekturfaktors", 1}, AutoAction::kFactor};
  const AutoMenuItem delay{{"3. Berechnen der Zeitsetz-Verz\x94gerungskorrektur", 1},
                           AutoAction::kDelay};
  std::vector<AutoMenuItem> items;
  switch (calibrationStage) {
    case 0: items = {initialise}; break;
    case 1: items = {factor}; break;
    case 2: items = {delay}; break;
    default: items = {initialise, factor, delay}; break;
  }
  items.push_back({{"Hilfe", 1}, AutoAction::kHelp});
  items.push_back({{"Zur\x81"
                    "ck <Esc>",
                    1},
                   AutoAction::kBack});
  return items;
}

}  // namespace calculator
