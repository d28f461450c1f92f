#include "core/os_random.h"

#include <QRandomGenerator>
#include <QtGlobal>

#ifdef _WIN32
#include <bcrypt.h>
#include <windows.h>
#else
#include <string.h>
#include <sys/random.h>
#include <cerrno>
#endif

namespace os_random {

void Fill(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
#ifdef _WIN32
    // ULONG sizes: a request beyond 4 GB would be split; none is that large.
    if (BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, ULONG(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return;
#else
    // getrandom() may return fewer bytes than asked (interrupted by a signal
    // past 256 bytes); the rest is asked for again.
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out += got;
        size -= std::size_t(got);
    }
    if (size == 0) return;
#endif
    // A kernel without the call: Qt's system generator reads the same source
    // through the device file.
    QRandomGenerator* system = QRandomGenerator::system();
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(system->generate());
}

void Wipe(void* buffer, std::size_t size) {
#ifdef _WIN32
    SecureZeroMemory(buffer, size);
#else
    explicit_bzero(buffer, size);
#endif
}

}   // namespace os_random
