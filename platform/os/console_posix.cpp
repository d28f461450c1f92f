#include "platform/os/console.h"

#include <cstdio>

namespace platform::console {

void Print(Stream stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream == Stream::Output ? stdout : stderr);
}

}   // namespace platform::console
