// The C functions on memory the compiled code calls, and the heap between the end of the
// program's data and the stack.
#include <cstddef>
#include <cstdint>
#include <new>

#include "dosbuild/runtime/runtime.h"

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  while (count--) *d++ = *s++;
  return to;
}

void* memmove(void* to, const void* from, size_t count) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  if (d <= s) {
    while (count--) *d++ = *s++;
  } else {
    while (count--) d[count] = s[count];
  }
  return to;
}

void* memset(void* to, int value, size_t count) {
  auto* d = static_cast<unsigned char*>(to);
  while (count--) *d++ = static_cast<unsigned char>(value);
  return to;
}

int memcmp(const void* a, const void* b, size_t count) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (; count; --count, ++x, ++y) {
    if (*x != *y) return *x < *y ? -1 : 1;
  }
  return 0;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

void* memchr(const void* where, int value, size_t count) {
  const auto* p = static_cast<const unsigned char*>(where);
  for (; count; --count, ++p) {
    if (*p == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(p);
  }
  return nullptr;
}

extern char __heap_start[];

}  // extern "C"

namespace dos::runtime {
namespace {

// Blocks in address order, each after a header of its size (header included) and a used flag
// in bit 0. Beyond the last block the heap grows towards the stack, up to a reserve below it.
constexpr uint32_t kUsed = 1;
constexpr uint32_t kHeader = 4;
constexpr uint32_t kStackReserve = 2048;  // kept free below the stack pointer of the moment

uint32_t* heapEnd = nullptr;  // one past the last block

uint32_t StackPointer() {
  uint32_t sp;
  asm volatile("movl %%esp, %0" : "=r"(sp));
  return sp;
}

uint32_t* Next(uint32_t* block) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(block) + (*block & ~kUsed));
}

}  // namespace

void* Allocate(size_t size) {
  const uint32_t need = (static_cast<uint32_t>(size) + kHeader + 3) & ~3u;
  auto* first = reinterpret_cast<uint32_t*>(__heap_start);
  if (!heapEnd) heapEnd = first;
  for (uint32_t* block = first; block < heapEnd; block = Next(block)) {
    if (*block & kUsed) continue;
    // Join the free blocks that follow.
    for (uint32_t* next = Next(block); next < heapEnd && !(*next & kUsed); next = Next(block)) {
      *block += *next;
    }
    if (*block >= need) {
      if (*block - need >= kHeader + 4) {
        auto* rest = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(block) + need);
        *rest = *block - need;
        *block = need;
      }
      *block |= kUsed;
      return block + 1;
    }
    if (Next(block) == heapEnd) {  // the last block is free: grow it
      heapEnd = block;
      break;
    }
  }
  const uint32_t top = reinterpret_cast<uint32_t>(heapEnd) + need;
  if (top + kStackReserve > StackPointer()) OutOfMemory();
  uint32_t* block = heapEnd;
  *block = need | kUsed;
  heapEnd = reinterpret_cast<uint32_t*>(top);
  return block + 1;
}

void Release(void* pointer) {
  if (!pointer) return;
  uint32_t* block = static_cast<uint32_t*>(pointer) - 1;
  *block &= ~kUsed;
  if (Next(block) == heapEnd) heapEnd = block;
}

}  // namespace dos::runtime

void* operator new(size_t size) { return dos::runtime::Allocate(size); }
void* operator new[](size_t size) { return dos::runtime::Allocate(size); }
void operator delete(void* pointer) noexcept { dos::runtime::Release(pointer); }
void operator delete[](void* pointer) noexcept { dos::runtime::Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { dos::runtime::Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { dos::runtime::Release(pointer); }
