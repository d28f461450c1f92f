#include "keyfile/line_reader.h"

#include <cstring>

namespace keyfile {

// Counted eight bytes at a time.
qsizetype CountCr(QByteArrayView bytes) {
    constexpr quint64 kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr quint64 kCrs = 0x0D0D0D0D0D0D0D0DULL;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    qsizetype count = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 x = word ^ kCrs;   // a zero byte where a CR was
        // The high bit of each byte of x that is not zero, with no carry from
        // one byte into the next: those left clear are the CRs. The multiply
        // adds up the eight bytes of 0 or 1 into the top byte.
        const quint64 nonZero = ((x & kLow7) + kLow7) | x;
        count += qsizetype(((~nonZero & ~kLow7) >> 7) * 0x0101010101010101ULL >> 56);
    }
    for (; p < end; ++p) count += *p == '\r';
    return count;
}

}   // namespace keyfile
