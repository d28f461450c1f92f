#include "platform/os/console.h"

#include <cstdio>

namespace platform::console {

bool Print(Stream stream, const QString& text) {
    std::FILE* to = stream == Stream::Output ? stdout : stderr;
    const QByteArray bytes = text.toLocal8Bit();
    // Written out at once: a failure shows only when the bytes leave the buffer.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to) == size_t(bytes.size()) &&
           std::fflush(to) == 0;
}

}   // namespace platform::console
