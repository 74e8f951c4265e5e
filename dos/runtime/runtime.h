#pragma once
// The freestanding run-time of the DOS programs: heap and fatal ends.

#include <cstddef>
#include <cstdint>

namespace dos::runtime {

void* Allocate(size_t size);
void Release(void* pointer);

// Ends the program at once with a message on the DOS console (text ended by '$').
[[noreturn]] void Abort(const char* dollarText, uint8_t exitCode);
[[noreturn]] void OutOfMemory();

}  // namespace dos::runtime
