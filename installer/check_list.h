#pragma once
// IC.DAT, the check list of the distribution disk: one line per file, "NAME CRC32 SIZE" with the
// CRC-32 in eight hex digits and the size in decimal, lines ended by CR LF. IC.DAT itself is not
// in the list.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services.h"

namespace installer {

using platform::Text;

struct CheckEntry {
  Text name;  // upper case
  uint32_t crc = 0;
  uint32_t size = 0;
};
struct CheckList {
  bool present = false;  // IC.DAT was found and read
  std::vector<CheckEntry> entries;
};

constexpr uint32_t kCheckListMaxBytes = 4096;

// No value when the text is not a check list (a damaged IC.DAT).
std::optional<std::vector<CheckEntry>> ParseCheckList(const std::vector<uint8_t>& bytes);
Text FormatCheckLine(const CheckEntry& entry);  // with CR LF

// True when a file of that name, CRC and size is in the list (names without regard to case).
bool CheckListAccepts(const CheckList& list, const Text& name, uint32_t crc, uint32_t size);

// The running CRC-32 of a file's bytes (start with 0).
uint32_t UpdateCheckValue(uint32_t crc, const uint8_t* bytes, uint32_t count);

}  // namespace installer
