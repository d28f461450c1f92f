#include "platform/os/random.h"

// <windows.h> first: <bcrypt.h> relies on its types.
#include <windows.h>

#include <bcrypt.h>
#include <QRandomGenerator>

namespace platform {

void FillRandom(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    // ULONG sizes: a request beyond 4 GB would be split; none is that large.
    if (BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, ULONG(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return;
    // The toolkit's system generator asks the same source another way.
    QRandomGenerator* system = QRandomGenerator::system();
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(system->generate());
}

void Wipe(void* buffer, std::size_t size) { SecureZeroMemory(buffer, size); }

}   // namespace platform
