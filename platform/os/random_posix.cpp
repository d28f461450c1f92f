#include "platform/os/random.h"

#include <string.h>
#include <sys/random.h>
#include <QRandomGenerator>
#include <cerrno>

namespace platform {

void FillRandom(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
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
    // A kernel without the call: the toolkit's system generator reads the same source
    // through the device file.
    QRandomGenerator* system = QRandomGenerator::system();
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(system->generate());
}

void Wipe(void* buffer, std::size_t size) { explicit_bzero(buffer, size); }

}   // namespace platform
