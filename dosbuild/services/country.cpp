// DOS's country-dependent capitals (int 21h function 6520h).
#include "dosbuild/services/bios.h"
#include "platform/services.h"

namespace platform {

uint8_t CountryCapital(uint8_t character) {
  dos::Regs r;
  r.ax = 0x6520;
  r.dx = character;
  dos::Call<0x21>(r);
  return r.carry ? character : static_cast<uint8_t>(r.dx & 0xFF);
}

}  // namespace platform
