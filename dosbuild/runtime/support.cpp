// What the compiler and the library's inline code expect from a hosted run-time: the 64-bit
// division helpers, the library's error exits, static destructors, the shared-pointer hooks.
#include <cstdint>
#include <memory>
#include <string>

#include "dosbuild/runtime/runtime.h"
#include "dosbuild/services/bios.h"

namespace dos::runtime {

[[noreturn]] void Abort(const char* dollarText, uint8_t exitCode) {
  Regs r;
  r.ax = 0x0900;
  r.dx = Offset(dollarText);
  Call<0x21>(r);
  ExitProgram(exitCode);
}

[[noreturn]] void OutOfMemory() { Abort("Zu wenig Speicher.\r\n$", 8); }

namespace {

[[noreturn]] void LibraryError() { Abort("Interner Fehler.\r\n$", 255); }

uint64_t DivideUnsigned(uint64_t n, uint64_t d, uint64_t* remainder) {
  if (d == 0) LibraryError();
  uint64_t quotient = 0, rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((n >> bit) & 1);
    if (rest >= d) {
      rest -= d;
      quotient |= uint64_t{1} << bit;
    }
  }
  if (remainder) *remainder = rest;
  return quotient;
}

uint64_t Magnitude(int64_t value) {
  return value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
}

int64_t Signed(uint64_t magnitude, bool negative) {
  return static_cast<int64_t>(negative ? ~magnitude + 1 : magnitude);
}

}  // namespace
}  // namespace dos::runtime

using dos::runtime::DivideUnsigned;
using dos::runtime::Magnitude;
using dos::runtime::Signed;

extern "C" {

uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder) {
  return DivideUnsigned(n, d, remainder);
}
uint64_t __udivdi3(uint64_t n, uint64_t d) { return DivideUnsigned(n, d, nullptr); }
uint64_t __umoddi3(uint64_t n, uint64_t d) {
  uint64_t rest;
  DivideUnsigned(n, d, &rest);
  return rest;
}
int64_t __divmoddi4(int64_t n, int64_t d, int64_t* remainder) {
  uint64_t rest;
  const uint64_t quotient = DivideUnsigned(Magnitude(n), Magnitude(d), &rest);
  if (remainder) *remainder = Signed(rest, n < 0);
  return Signed(quotient, (n < 0) != (d < 0));
}
int64_t __divdi3(int64_t n, int64_t d) { return __divmoddi4(n, d, nullptr); }
int64_t __moddi3(int64_t n, int64_t d) {
  int64_t rest;
  __divmoddi4(n, d, &rest);
  return rest;
}

// Static objects live until the program ends, and DOS frees everything then.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void* __dso_handle = nullptr;
char __libc_single_threaded = 1;
void __cxa_pure_virtual() { dos::runtime::LibraryError(); }

unsigned int __atomic_fetch_add_4(volatile void* where, unsigned int value, int) {
  auto* counter = static_cast<volatile unsigned int*>(where);
  const unsigned int old = *counter;
  *counter = old + value;
  return old;
}

}  // extern "C"

namespace std {

void __throw_bad_alloc() { dos::runtime::OutOfMemory(); }
void __throw_bad_array_new_length() { dos::runtime::OutOfMemory(); }
void __throw_length_error(const char*) { dos::runtime::OutOfMemory(); }
void __throw_logic_error(const char*) { dos::runtime::LibraryError(); }
void __throw_out_of_range(const char*) { dos::runtime::LibraryError(); }
void __throw_out_of_range_fmt(const char*, ...) { dos::runtime::LibraryError(); }
void __throw_bad_function_call() { dos::runtime::LibraryError(); }
void __throw_bad_optional_access() { dos::runtime::LibraryError(); }

// Without run-time type information the tag is known by its address alone.
bool _Sp_make_shared_tag::_S_eq(const type_info& info) noexcept { return &info == &_S_ti(); }

// The one string type of the programs, compiled once here instead of in every object.
template class __cxx11::basic_string<char>;

}  // namespace std
