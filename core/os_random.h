// The system's cryptographic random generator, behind one function.
#pragma once

#include <cstddef>

namespace os_random {

// Fills buffer with size bytes from the system's generator: getrandom() on
// Linux, the system-preferred generator (BCryptGenRandom) on Windows.
void Fill(void* buffer, std::size_t size);

// Sets size bytes at buffer to zero in a way the compiler keeps even when the
// memory is freed right after.
void Wipe(void* buffer, std::size_t size);

}   // namespace os_random
