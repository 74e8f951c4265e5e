// The live date and time on row 22, redrawn only from the kit's wait loops.
#include "screenkit/kit.h"

namespace screenkit {

namespace {

constexpr uint8_t kClockRow = 22;

// Leaves the cursor, the text window and the attribute exactly as it found them.
class SavedConsole {
 public:
  SavedConsole()
      : window_(platform::GetTextWindow()),
        attr_(platform::GetTextAttr()),
        column_(platform::WhereX()),
        row_(platform::WhereY()) {}
  ~SavedConsole() {
    platform::SetTextWindow(window_.left, window_.top, window_.right, window_.bottom);
    platform::SetTextAttr(attr_);
    platform::GotoXY(column_, row_);
  }
  SavedConsole(const SavedConsole&) = delete;
  SavedConsole& operator=(const SavedConsole&) = delete;

 private:
  platform::Rect window_;
  uint8_t attr_;
  uint8_t column_, row_;
};

void WriteAt(uint8_t left, uint8_t right, const Text& text) {
  platform::SetTextWindow(left, kClockRow, right, kClockRow);
  platform::GotoXY(1, 1);
  platform::WriteText(text);
}

}  // namespace

void StartClockLine() {
  kit.ClockLineEnabled = true;
  kit.LastClockSecond = 66;  // impossible values: date and time are drawn at once
  kit.LastClockDay = 33;
  UpdateClockLine();
}

void UpdateClockLine() {
  if (!kit.ClockLineEnabled) return;
  ClockSource& clock = *kit.profile.clock;
  const platform::Time time = clock.Time();
  if (time.second == kit.LastClockSecond) return;
  clock.OnNewSecond();
  kit.LastClockSecond = time.second;

  SavedConsole saved;
  platform::SetBackground(kBlue);
  platform::SetForeground(kLightGrey);
  const platform::Date date = clock.Date();
  if (date.day != kit.LastClockDay) {
    kit.LastClockDay = date.day;
    WriteAt(
        13, 23,
        TwoDigitText(date.day) + "." + TwoDigitText(date.month) + "." + TwoDigitText(date.year));
  }
  WriteAt(
      25, 33,
      TwoDigitText(time.hour) + ":" + TwoDigitText(time.minute) + ":" + TwoDigitText(time.second));
}

}  // namespace screenkit
