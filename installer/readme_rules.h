#pragma once
// Pure rule of the README viewer: how a line read from LIESMICH.TXT is stored.

#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr size_t kReadmeLineLimit = 78;  // characters of a file line that are kept
constexpr int16_t kReadmeMaxLines = 450;

// Every tab becomes eight blanks (no tab stops), the line is cut to 78 characters at each
// insertion, and a blank goes in front.
Text PrepareReadmeLine(const Text& line);

}  // namespace installer
