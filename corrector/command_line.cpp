#include "corrector/command_line.h"

namespace corrector {

namespace {

constexpr size_t kParamChars = 8;
constexpr int32_t kNumberLimit = 65535;  // larger texts do not fit the option anyway
constexpr int32_t kMaxDisplayWait = 15;

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

platform::Text NormalisedParam(const platform::Text& param) {
  return platform::AsciiUpperCase(param.substr(0, kParamChars));
}

}  // namespace

std::optional<int32_t> ParseWholeNumber(const platform::Text& text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  }
  if (pos == text.size()) return std::nullopt;
  int32_t value = 0;
  for (; pos < text.size(); ++pos) {
    int digit = DigitValue(text[pos], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > kNumberLimit) return std::nullopt;
  }
  return negative ? -value : value;
}

CommandLine ParseCommandLine(const std::vector<platform::Text>& params) {
  CommandLine line;
  if (params.empty()) return line;
  line.showUsage = params.size() > 1;

  const platform::Text param = NormalisedParam(params[0]);
  if (param == "/OA") {
    line.options.quietMode = true;
    line.options.panelRows = 1;
    return line;
  }
  const std::optional<int32_t> seconds =
      param.find("/W=") == platform::Text::npos ? std::nullopt : ParseWholeNumber(param.substr(3));
  if (!seconds || *seconds < 0 || *seconds > kMaxDisplayWait) {
    line.showUsage = true;
    return line;
  }
  line.options.displayWait = static_cast<uint8_t>(*seconds);
  return line;
}

}  // namespace corrector
