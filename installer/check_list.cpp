#include "installer/check_list.h"

#include "installer/path_rules.h"

namespace installer {

namespace {

bool ParseHex(const Text& text, uint32_t& value) {
  if (text.size() != 8) return false;
  value = 0;
  for (char c : text) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else
      return false;
    value = value * 16 + digit;
  }
  return true;
}

bool ParseDecimal(const Text& text, uint32_t& value) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  if (number > 0xFFFFFFFFu) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

bool ParseLine(const Text& line, CheckEntry& entry) {
  const size_t first = line.find(' ');
  if (first == Text::npos) return false;
  const size_t second = line.find(' ', first + 1);
  if (second == Text::npos) return false;
  entry.name = UpperCasePath(line.substr(0, first));
  if (entry.name.empty() || entry.name.size() > 12) return false;
  return ParseHex(line.substr(first + 1, second - first - 1), entry.crc) &&
         ParseDecimal(line.substr(second + 1), entry.size);
}

}  // namespace

std::optional<std::vector<CheckEntry>> ParseCheckList(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > kCheckListMaxBytes) return std::nullopt;
  std::vector<CheckEntry> entries;
  const Text text(bytes.begin(), bytes.end());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t cr = text.find("\r\n", pos);
    if (cr == Text::npos) return std::nullopt;  // every line is ended
    const Text line = text.substr(pos, cr - pos);
    CheckEntry entry;
    if (!ParseLine(line, entry)) return std::nullopt;
    for (const CheckEntry& seen : entries) {
      if (seen.name == entry.name) return std::nullopt;
    }
    entries.push_back(entry);
    pos = cr + 2;
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

Text FormatCheckLine(const CheckEntry& entry) {
  static const char kHex[] = "0123456789ABCDEF";
  Text hex(8, '0');
  for (int i = 7; i >= 0; --i) hex[static_cast<size_t>(7 - i)] = kHex[(entry.crc >> (4 * i)) & 15];
  return entry.name + " " + hex + " " + std::to_string(entry.size) + "\r\n";
}

bool CheckListAccepts(const CheckList& list, const Text& name, uint32_t crc, uint32_t size) {
  const Text upper = UpperCasePath(name);
  for (const CheckEntry& entry : list.entries) {
    if (entry.name == upper) return entry.crc == crc && entry.size == size;
  }
  return false;
}

}  // namespace installer
