#pragma once
// The screen kit: windows with a shadow, the clock line, waits, error messages, the fatal stop.
// All state is the program's own and lives in one struct, `kit`.

#include <cstdint>
#include <string>

#include "platform/services.h"
#include "screenkit/colours.h"
#include "screenkit/profile.h"

namespace screenkit {

using platform::Text;

struct WindowFrameRecord {
  uint8_t textColour = 0;
  uint8_t backgroundColour = 0;
  uint8_t left = 1, top = 1, right = 80, bottom = 25;  // the interior, screen coordinates
};

constexpr uint8_t kMaxMenuItems = 10;

// Codes of kit.LastKey besides the characters of platform::ReadKey.
constexpr uint8_t kClickKey = 1;     // a mouse click ended the wait
constexpr uint8_t kExtendedKey = 0;  // an extended key: its scan code is still to be read

struct KitState {
  KitProfile profile;
  WindowFrameRecord WindowFrame;
  uint16_t StartMode = 3;
  uint8_t LastKey = 0;  // a character, kClickKey or kExtendedKey
  bool ClockLineEnabled = false;
  uint16_t LastClockSecond = 0;
  uint16_t LastClockDay = 0;
  bool ErrorOccurred = false;
  // Menus (the installer uses only the first 6 entries).
  Text MenuItems[kMaxMenuItems + 1];  // numbered from 1
  uint8_t MenuHotkeyPos[kMaxMenuItems + 1] = {};
  uint8_t MenuDefault = 1;
  uint16_t MenuChoice = 0;
};

extern KitState kit;

// Sets the program's profile, resets the kit state and records the video mode in effect as
// StartMode (start of a program; setting mode 3 and resetting the mouse stay the program's).
void StartKit(const KitProfile& profile);

// The text window becomes the WindowFrame interior, cleared, cursor at column 1, row 2.
void OpenFramedWindow(bool withoutShadow = false);
// Clears the window and its shadow to blue; the text window is left at the cleared rectangle.
void CloseFramedWindow();
void OpenHelpWindow();
void SetDialogFrame();
// The kinds of OpenCyanWindow, red on cyan from column 11 to 70. Any kind but the answers'
// frame opens the window.
constexpr uint8_t kCyanMenuWindow = 0;   // rows 7 to 15: the installer's main menu
constexpr uint8_t kCyanFlowWindow = 1;   // rows 7 to 17: the steps of a flow
constexpr uint8_t kCyanAnswerFrame = 2;  // rows 10 to 17, only set: the answers to a question
void OpenCyanWindow(uint8_t kind);
void OpenGreenWindowAt(uint8_t top);

void SetCursorVisible(bool visible);
// Code page 437 lines that the screens draw their rules with.
constexpr uint8_t kDoubleRule = 205;  // ═
constexpr uint8_t kSingleRule = 196;  // ─
void WriteRepeatedChar(uint8_t character, uint8_t attr, uint16_t count);
Text TwoDigitText(uint16_t value);
void WriteCentered(const Text& text, uint8_t centreColumn, uint8_t row);
void ErrorTone();
void ErrorMessage(const Text& text);
void ReportError(const Text& text);
void MessageWaitKey(const Text& text);
[[noreturn]] void FatalError(const Text& text);
// Gives back the video mode the program started in (kit.StartMode) and ends with `exitCode`.
[[noreturn]] void LeaveProgram(int exitCode);
void FlushKeyboard();
void WaitKeyOrClick();
void StartClockLine();
void UpdateClockLine();

}  // namespace screenkit
