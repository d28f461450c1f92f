// The system's cryptographic random generator.
#pragma once

#include <cstddef>

namespace platform {

// Fills buffer with size bytes from the system's generator: getrandom() on
// Linux, the system-preferred generator (BCryptGenRandom) on Windows.
void FillRandom(void* buffer, std::size_t size);

// Sets size bytes at buffer to zero in a way the compiler keeps even when the
// memory is freed right after.
void Wipe(void* buffer, std::size_t size);

}   // namespace platform
