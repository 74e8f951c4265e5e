// The DOS clock (int 21h), the PC speaker on timer channel 2 and the BIOS wait (int 15h).
#include "dosbuild/services/bios.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr uint32_t kTimerHz = 1193182;

bool LeapYear(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint16_t DaysIn(uint16_t year, uint16_t month) {
  static const uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return static_cast<uint16_t>(month == 2 && LeapYear(year) ? 29 : kDays[month - 1]);
}

}  // namespace

Date GetSystemDate() {
  dos::Regs r;
  r.ax = 0x2A00;
  dos::Call<0x21>(r);
  Date date;
  date.year = r.cx;
  date.month = static_cast<uint16_t>(r.dx >> 8);
  date.day = static_cast<uint16_t>(r.dx & 0xFF);
  date.weekday = static_cast<uint16_t>(r.ax & 0xFF);
  return date;
}

Time GetSystemTime() {
  dos::Regs r;
  r.ax = 0x2C00;
  dos::Call<0x21>(r);
  Time time;
  time.hour = static_cast<uint16_t>(r.cx >> 8);
  time.minute = static_cast<uint16_t>(r.cx & 0xFF);
  time.second = static_cast<uint16_t>(r.dx >> 8);
  time.hundredths = static_cast<uint16_t>(r.dx & 0xFF);
  return time;
}

bool SetSystemDate(uint16_t year, uint16_t month, uint16_t day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > DaysIn(year, month)) {
    return false;
  }
  dos::Regs r;
  r.ax = 0x2B00;
  r.cx = year;
  r.dx = static_cast<uint16_t>((month << 8) | day);
  dos::Call<0x21>(r);
  return (r.ax & 0xFF) == 0;
}

bool SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) return false;
  dos::Regs r;
  r.ax = 0x2D00;
  r.cx = static_cast<uint16_t>((hour << 8) | minute);
  r.dx = static_cast<uint16_t>((second << 8) | hundredths);
  dos::Call<0x21>(r);
  if ((r.ax & 0xFF) != 0) return false;
  // DOS keeps its time in the BIOS tick count; setting that too makes the time stick where a DOS
  // only answers "done" (DOSBox does so).
  const uint32_t centiseconds =
      ((hour * 60u + minute) * 60u + second) * 100u + static_cast<uint32_t>(hundredths);
  const auto ticks = static_cast<uint32_t>(uint64_t{centiseconds} * kTimerHz / 6553600u);
  r = dos::Regs();
  r.ax = 0x0100;
  r.cx = static_cast<uint16_t>(ticks >> 16);
  r.dx = static_cast<uint16_t>(ticks & 0xFFFF);
  dos::Call<0x1A>(r);
  return true;
}

void ToneOn(uint16_t hz) {
  if (hz == 0) return;
  const uint32_t divisor = kTimerHz / hz;
  const uint16_t count = static_cast<uint16_t>(divisor > 0xFFFF ? 0xFFFF : divisor);
  dos::OutPort(0x43, 0xB6);  // channel 2, square wave
  dos::OutPort(0x42, static_cast<uint8_t>(count & 0xFF));
  dos::OutPort(0x42, static_cast<uint8_t>(count >> 8));
  dos::OutPort(0x61, static_cast<uint8_t>(dos::InPort(0x61) | 3));
}

void ToneOff() { dos::OutPort(0x61, static_cast<uint8_t>(dos::InPort(0x61) & ~3)); }

void WaitMilliseconds(uint32_t ms) {
  while (ms > 0) {
    const uint32_t step = ms < 60000 ? ms : 60000;  // microseconds in 32 bits
    const uint32_t micro = step * 1000u;
    dos::Regs r;
    r.ax = 0x8600;
    r.cx = static_cast<uint16_t>(micro >> 16);
    r.dx = static_cast<uint16_t>(micro & 0xFFFF);
    dos::Call<0x15>(r);
    ms -= step;
  }
}

}  // namespace platform
