// The check value is the CRC-32 of zip and PNG (reflected polynomial EDB88320), computed here so
// that the installer needs no host library and every platform gives the IC.DAT of the build tool.
#include "installer/check_list.h"

namespace installer {

uint32_t UpdateCheckValue(uint32_t crc, const uint8_t* bytes, uint32_t count) {
  crc = ~crc;
  for (uint32_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace installer
