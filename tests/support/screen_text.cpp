#include "tests/support/screen_text.h"

#include <ctime>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/testing.h"

namespace testing_support {

namespace {

char HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

std::string WithoutTrailingBlanks(const std::string& line) {
  const size_t end = line.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

std::string Picture(int left, int top, int right, int bottom, Show show) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) {
      const platform::Cell cell =
          platform::ScreenCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
      switch (show) {
        case Show::kCharacters: line += static_cast<char>(cell.character); break;
        case Show::kBackgrounds: line += HexDigit((cell.attr >> 4) & 7); break;
        case Show::kForegrounds: line += HexDigit(cell.attr & 15); break;
      }
    }
    picture += (show == Show::kCharacters ? platform::Cp437ToUtf8(line) : line) + "\n";
  }
  return picture;
}

std::string TrimmedPicture(int left, int top, int right, int bottom) {
  std::istringstream lines(Picture(left, top, right, bottom));
  std::string trimmed, line;
  while (std::getline(lines, line)) trimmed += WithoutTrailingBlanks(line) + "\n";
  return trimmed;
}

std::string Golden(const char* rawString) {
  const std::string text = rawString;
  if (text.empty() || text[0] != '\n') {
    ADD_FAILURE() << "a golden screen starts with a line break after R\"(";
    return text;
  }
  return text.substr(1);
}

std::string Row(const platform::RunResult& result, int row) {
  std::istringstream lines(result.screen);
  std::string line;
  for (int i = 1; i <= row && std::getline(lines, line); ++i) {
    if (i == row) return line;
  }
  return {};
}

bool ScreenShows(const platform::RunResult& result, const std::string& text) {
  return result.screen.find(text) != std::string::npos;
}

std::string ToneText(const std::vector<platform::ToneEvent>& tones) {
  std::string text = platform::ToneRecordText(tones);
  if (!text.empty()) text.pop_back();  // the last line's end
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    text.replace(at, 1, ", ");
  }
  return text;
}

long long UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<long long>(timegm(&tm));
}

long long UtcSeconds(const std::string& wallClock) {
  std::tm tm{};
  strptime(wallClock.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  return static_cast<long long>(timegm(&tm));
}

std::string UtcText(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

}  // namespace testing_support
