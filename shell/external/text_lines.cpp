#include "shell/external/external.h"

namespace shell::external {

TextLines::~TextLines() {
  if (ownFile_) platform::IgnoreResult(platform::CloseTextFile(text_), "only read");
}

bool TextLines::Open(const Text& path) {
  if (path.empty()) {
    text_ = platform::TextFile();
    text_.file = platform::kStandardInput;
    return true;
  }
  ownFile_ = platform::OpenTextFile(path, text_) == platform::kOk;
  return ownFile_;
}

bool TextLines::Next(Text& line) {
  line.clear();
  uint8_t byte = 0;
  platform::DosError result = platform::kOk;
  bool any = false;
  while (platform::ReadTextByte(text_, byte, result)) {
    const bool lf = byte == '\n';
    if (afterCr_ && lf) {
      afterCr_ = false;
      continue;
    }
    afterCr_ = byte == '\r';
    if (afterCr_ || lf) return true;
    line += static_cast<char>(byte);
    any = true;
  }
  return any;
}

}  // namespace shell::external
