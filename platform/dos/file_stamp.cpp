// Packed DOS stamps: bits 25-31 the year from 1980, then month, day, hour, minute and the
// second halved. Pure arithmetic, so both builds take this file.

#include "platform/services.h"

namespace platform {

uint32_t PackStamp(const Date& date, const Time& time) {
  uint32_t year = date.year >= 1980 ? date.year - 1980u : 0u;
  return ((year & 0x7Fu) << 25) | ((date.month & 0x0Fu) << 21) | ((date.day & 0x1Fu) << 16) |
         ((time.hour & 0x1Fu) << 11) | ((time.minute & 0x3Fu) << 5) | ((time.second / 2u) & 0x1Fu);
}

void UnpackStamp(uint32_t stamp, Date& date, Time& time) {
  date.year = static_cast<uint16_t>(1980 + (stamp >> 25));
  date.month = static_cast<uint16_t>((stamp >> 21) & 0x0F);
  date.day = static_cast<uint16_t>((stamp >> 16) & 0x1F);
  date.weekday = 0;
  time.hour = static_cast<uint16_t>((stamp >> 11) & 0x1F);
  time.minute = static_cast<uint16_t>((stamp >> 5) & 0x3F);
  time.second = static_cast<uint16_t>((stamp & 0x1F) * 2);
  time.hundredths = 0;
}

}  // namespace platform
