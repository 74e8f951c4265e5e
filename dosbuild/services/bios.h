#pragma once
// Calls into DOS, the BIOS and the mouse driver, and access to memory outside the program's data
// segment (video memory, the BIOS data area). The program is of the small model (exe.ld): CS is
// the PSP and holds the code; DS = ES = SS hold the data.

#include <cstdint>

namespace dos {

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  bool carry = false;
  bool zero = false;
};

// Interrupt N with the registers of `r`; `r` gets them back as the handler left them.
template <uint8_t N>
inline void Call(Regs& r) {
  bool carry, zero;
  asm volatile("int %[n]"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di),
                 "=@ccc"(carry), "=@ccz"(zero)
               : [n] "i"(N)
               : "memory", "cc");
  r.carry = carry;
  r.zero = zero;
}

inline uint16_t Offset(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// The PSP's segment, which is also the code's.
inline uint16_t PspSegment() {
  uint16_t segment;
  asm volatile("movw %%cs, %0" : "=r"(segment));
  return segment;
}
inline uint16_t DataSegment() {
  uint16_t segment;
  asm volatile("movw %%ds, %0" : "=r"(segment));
  return segment;
}

inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%w2), %0"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}
inline uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%w2), %0"
               : "=r"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}
inline void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%w1)"
               :
               : "r"(segment), "b"(offset), "q"(value)
               : "memory");
}
inline void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %w2, %%fs:(%w1)"
               :
               : "r"(segment), "b"(offset), "r"(value)
               : "memory");
}

inline uint8_t InPort(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}
inline void OutPort(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

inline void InterruptsOff() { asm volatile("cli" ::: "memory"); }
inline void InterruptsOn() { asm volatile("sti" ::: "memory"); }

constexpr uint16_t kBiosDataSegment = 0x40;

}  // namespace dos

namespace platform {

// The console unit takes the cursor from where the BIOS has it, after DOS's console device
// wrote to the screen itself (a read or write of a handle on CON).
void FollowBiosCursor();

}  // namespace platform
