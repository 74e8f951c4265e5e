#pragma once
// What a run leaves behind, as text to compare: the screen model, the screen text, the tones,
// and host stamps as the wall-clock values the PC reads.

#include <string>
#include <vector>

#include "platform/launcher.h"

namespace testing_support {

// What a cell picture shows of each cell.
enum class Show { kCharacters, kBackgrounds, kForegrounds };
// Screen columns left..right of rows top..bottom, one line per row, each ended by '\n'.
// Characters in UTF-8; colours as one hex digit per cell.
std::string Picture(int left, int top, int right, int bottom, Show show = Show::kCharacters);
// The characters of Picture, with the trailing blanks of each line removed.
std::string TrimmedPicture(int left, int top, int right, int bottom);

// A golden screen of several rows, as a raw string whose rows start on the line after R"( so
// that they line up; drops that first line break (a golden without it fails the test). Each row
// ends with '\n', as in a picture:
//   EXPECT_EQ(TrimmedPicture(1, 1, 8, 2), Golden(R"(
//   ┌──────┐
//   └──────┘
//   )"));
// Character pictures are compared trimmed, so that no row ends in blanks an editor could drop.
std::string Golden(const char* rawString);

// One screen row (from 1) as the run left it, trailing blanks removed; empty past the last.
std::string Row(const platform::RunResult& result, int row);
// True when some row of the screen contains `text` (UTF-8).
bool ScreenShows(const platform::RunResult& result, const std::string& text);

// The recorded tones as "on 1000, wait 15, off, ...": the tone record's lines, comma-separated.
std::string ToneText(const std::vector<platform::ToneEvent>& tones);

// Seconds since 1970 of a wall-clock time read as UTC: the host mtime of a DOS stamp.
long long UtcSeconds(int year, int month, int day, int hour, int minute, int second);
long long UtcSeconds(const std::string& wallClock);  // "1996-03-05 07:45:00"
std::string UtcText(long long seconds);              // the other way round

}  // namespace testing_support
