// The check value comes from zlib's CRC-32, the same that wrote IC.DAT at build time.
#include <zlib.h>

#include "installer/check_list.h"

namespace installer {

uint32_t UpdateCheckValue(uint32_t crc, const uint8_t* bytes, uint32_t count) {
  return static_cast<uint32_t>(crc32(crc, bytes, count));
}

}  // namespace installer
