#include "shell/base/environment.h"

namespace shell {

namespace {

constexpr uint32_t kParagraph = 16;

uint32_t InParagraphs(uint32_t bytes) { return (bytes + kParagraph - 1) / kParagraph * kParagraph; }

}  // namespace

uint32_t EnvironmentBytes(const Environment& environment) {
  uint32_t bytes = 1;  // the zero that ends the block
  for (const auto& variable : environment)
    bytes += static_cast<uint32_t>(variable.first.size() + 1 + variable.second.size() + 1);
  return bytes;
}

bool SetVariableWithin(Environment& environment, const Text& name, const Text& value,
                       uint32_t blockBytes) {
  Environment changed = environment;
  SetVariable(changed, name, value);
  if (!value.empty() && EnvironmentBytes(changed) > blockBytes) return false;
  environment = std::move(changed);
  return true;
}

bool ParseEnvironmentSize(const Text& digits, uint32_t& blockBytes) {
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != Text::npos)
    return false;
  const uint32_t bytes = static_cast<uint32_t>(std::stoul(digits));
  if (bytes < kMinEnvironmentBytes || bytes > kMaxEnvironmentBytes) return false;
  blockBytes = InParagraphs(bytes);
  return true;
}

uint32_t BlockFor(const Environment& environment, uint32_t wanted) {
  const uint32_t needed = EnvironmentBytes(environment);
  return InParagraphs(needed > wanted ? needed : wanted);
}

std::vector<Text> EnvironmentLines(const Environment& environment) {
  std::vector<Text> lines;
  for (const auto& variable : environment) lines.push_back(variable.first + "=" + variable.second);
  return lines;
}

Environment EnvironmentOfLines(const std::vector<Text>& lines) {
  Environment environment;
  for (const Text& line : lines) {
    const size_t equals = line.find('=');
    if (equals == Text::npos || equals == 0) continue;
    environment.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  return environment;
}

}  // namespace shell
