// The calculator's entry of the true time, run on typed keys. Properties: the field holds only
// what its keys can put there; the entry takes the field's text at Enter exactly when the rule
// of the time entry accepts it, and gives that time; every time the rule accepts can be typed.
//
// The rule, stated here on its own: three groups of two places at 1, 4 and 7 ("hh,mm,ss"), each
// two digits or a blank and a digit; hours below 24, minutes and seconds below 60.
//
// Input: a first byte choosing the mode (even: keys typed, odd: a time typed), then the keys or
// the time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator/state.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/run_machine.h"
#include "screenkit/kit.h"
#include "screenkit/profile.h"

namespace {

constexpr uint8_t kFieldRow = 6;  // the question on row 5, the field below it

struct Time {
  int hour, minute, second;
  bool operator==(const Time& o) const {
    return hour == o.hour && minute == o.minute && second == o.second;
  }
};

std::optional<int> Group(const std::string& text, size_t at) {
  const char a = text[at], b = text[at + 1];
  if (b < '0' || b > '9') return std::nullopt;
  if (a == ' ') return b - '0';
  if (a < '0' || a > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

std::optional<Time> RuleAccepts(const std::string& text) {
  if (text.size() < 8) return std::nullopt;
  const auto hour = Group(text, 0), minute = Group(text, 3), second = Group(text, 6);
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  return Time{*hour, *minute, *second};
}

// A key for each input byte: digits as they are, the rest from the keys a user may press.
std::string KeyOf(uint8_t byte) {
  static const char* const kOthers[] = {"<BS>",  "<Left>", "<Right>",    "<Home>", "<End>",
                                        "<Del>", " ",      "a",          ",",      "<Esc>",
                                        "<Tab>", "<Up>",   "<Mouse 8 0>"};
  if (byte % 24 < 10) return std::string(1, static_cast<char>('0' + byte % 24));
  return kOthers[(byte % 24 - 10) % (sizeof kOthers / sizeof kOthers[0])];
}

struct Entry {
  bool took = false;
  Time time{};
  std::string field;  // the field as the screen shows it at the end
};

// EnterTime on a calculator screen, typing `keys`.
Entry Enter(const std::string& keys) {
  static Entry entry;
  entry = Entry();
  const platform::RunResult result =
      platform::RunInProcess(fuzz::RunOptionsFor("C:\\JUSTAKT.EXE", keys), [] {
        screenkit::StartKit(screenkit::CalculatorProfile());
        platform::SetVideoMode(3);
        platform::ClearWindow();
        platform::GotoXY(1, kFieldRow - 1);
        const platform::Time time = calculator::EnterTime();
        entry = {true, {time.hour, time.minute, time.second}, ""};
        return 0;
      });
  // Taken, or the script used up while the field waits: the run itself never fails.
  FUZZ_CHECK(result.exitCode == (entry.took ? 0 : platform::kExitScriptUsedUp));
  for (uint8_t column = 3; column <= 10; ++column) {
    entry.field += static_cast<char>(platform::ScreenCell(column, kFieldRow).character);
  }
  return entry;
}

// The field is "hh,mm,ss" of digits and blanks.
void CheckField(const std::string& field) {
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    FUZZ_CHECK(i == 2 || i == 5 ? c == ',' : c == ' ' || (c >= '0' && c <= '9'));
  }
}

// Typed keys, cut into attempts at each Enter: each one's field, then its Enter.
void TypedKeys(const uint8_t* data, size_t size) {
  std::vector<std::string> attempts(1);
  for (size_t i = 0; i < size && attempts.size() <= 6; ++i) {
    if (data[i] == '\n') {
      attempts.emplace_back();
    } else if (attempts.back().size() < 200) {
      attempts.back() += KeyOf(data[i]);
    }
  }
  for (const std::string& keys : attempts) {
    const Entry typed = Enter(keys);  // the script ends while the field waits
    FUZZ_CHECK(!typed.took);
    CheckField(typed.field);
    const Entry entered = Enter(keys + "<Enter>");
    const std::optional<Time> rule = RuleAccepts(typed.field);
    FUZZ_CHECK(entered.took == rule.has_value());
    if (rule) FUZZ_CHECK(entered.time == *rule);
  }
}

// A time of the rule, typed as two digits or a blank (a place passed over) and a digit.
void TypedTime(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const Time time{data[0] % 24, data[1] % 60, data[2] % 60};
  std::string keys = (data[3] & 8) ? "12<BS><BS>" : "";  // typed, then taken back
  int group = 0;
  for (const int value : {time.hour, time.minute, time.second}) {
    // The cursor stands on the group's first place, or on the comma before it.
    const bool blank = value < 10 && ((data[3] >> group) & 1) != 0;
    keys += blank ? (group == 0 ? "<Right>" : "<Right><Right>")
                  : std::string(1, static_cast<char>('0' + value / 10));
    keys += static_cast<char>('0' + value % 10);
    ++group;
  }
  const Entry entered = Enter(keys + "<Enter>");
  FUZZ_CHECK(entered.took);
  FUZZ_CHECK(entered.time == time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 512) return 0;
  if (data[0] & 1) {
    TypedTime(data + 1, size - 1);
  } else {
    TypedKeys(data + 1, size - 1);
  }
  return 0;
}
