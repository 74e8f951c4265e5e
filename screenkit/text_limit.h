#pragma once
// Texts longer than an operation accepts are cut, never refused.

#include <cstddef>

#include "platform/services.h"

namespace screenkit {

inline platform::Text CutText(const platform::Text& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

constexpr size_t kMessageLimit = 127;  // ErrorMessage, ReportError, MessageWaitKey
constexpr size_t kCenteredLimit = 67;  // WriteCentered, MessageBoxAnyKey
constexpr size_t kMenuItemLimit = 80;
constexpr size_t kFieldLimit = 255;  // EnterDigits

}  // namespace screenkit
