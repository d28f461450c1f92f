#include "keyfile/cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "keyfile/cp932_table.inc"

namespace keyfile::cp932 {
namespace {

using namespace table;

// The code written for each character: one byte, two bytes as lead * 256 +
// trail, or 0 when none reads back as it. ASCII is not in it (one byte each,
// both ways). Where several codes read as one character, the lowest is written
// unless the table's choices say otherwise.
constexpr std::array<std::uint16_t, 0x10000> MakeCodes() {
    std::array<std::uint16_t, 0x10000> codes{};
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (const char16_t c = kSingle[b - 0x80]) {
            if (codes[c] == 0) codes[c] = std::uint16_t(b);
            continue;
        }
        const std::uint8_t row = kRow[b - 0x80];
        if (row == kNoRow) continue;
        for (int t = 0; t < kTrails; ++t) {
            const char16_t c = kDouble[row][t];
            if (c != 0 && codes[c] == 0) codes[c] = std::uint16_t(b << 8 | (t + kTrailFirst));
        }
    }
    for (const Choice& choice : kChoices) codes[choice.character] = choice.code;
    return codes;
}

constexpr std::array<std::uint16_t, 0x10000> kCodes = MakeCodes();

// Decodes the bytes from src to end into out, or only counts the characters
// when out is null; the number of characters, or -1 when the bytes are not CP932.
qsizetype DecodeInto(const unsigned char* src, const unsigned char* end, char16_t* out) {
    qsizetype units = 0;
    while (src < end) {
        const unsigned b = *src++;
        char16_t c = char16_t(b);
        if (b >= 0x80 && (c = kSingle[b - 0x80]) == 0) {
            const std::uint8_t row = kRow[b - 0x80];
            if (row == kNoRow || src == end) return -1;
            const unsigned t = *src++;
            if (t < unsigned(kTrailFirst) || t > unsigned(kTrailLast)) return -1;
            c = kDouble[row][t - kTrailFirst];
            if (c == 0) return -1;
        }
        if (out) out[units] = c;
        ++units;
    }
    return units;
}

}   // namespace

bool Decode(QByteArrayView bytes, QString* out) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto* firstWide = begin;
    while (firstWide < end && *firstWide < 0x80) ++firstWide;
    if (firstWide == end) {
        *out = QString::fromLatin1(bytes);
        return true;
    }
    // A character is one or two bytes and always one UTF-16 unit (the table
    // holds nothing beyond the BMP): n bytes give at most n units. A short
    // text is decoded on the stack and copied into a string of its own size;
    // a long one is counted first.
    char16_t buffer[512];
    const qsizetype ascii = firstWide - begin;
    if (bytes.size() <= qsizetype(std::size(buffer))) {
        const qsizetype units = DecodeInto(firstWide, end, buffer + ascii);
        if (units < 0) return false;
        std::copy(begin, firstWide, buffer);
        *out = QString(reinterpret_cast<const QChar*>(buffer), ascii + units);
        return true;
    }
    const qsizetype units = DecodeInto(firstWide, end, nullptr);
    if (units < 0) return false;
    QString text(ascii + units, Qt::Uninitialized);
    char16_t* const dst = reinterpret_cast<char16_t*>(text.data());
    std::copy(begin, firstWide, dst);
    DecodeInto(firstWide, end, dst + ascii);
    *out = std::move(text);
    return true;
}

bool DecodeAppend(QByteArrayView bytes, QString* out) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const qsizetype before = out->size();
    // Room for the most characters the bytes can give (one a byte), cut back
    // to those they gave; within the capacity reserved, nothing is allocated.
    out->resize(before + bytes.size());
    char16_t* const dst = reinterpret_cast<char16_t*>(out->data()) + before;
    const auto* firstWide = begin;
    while (firstWide < end && *firstWide < 0x80) ++firstWide;
    std::copy(begin, firstWide, dst);
    const qsizetype ascii = firstWide - begin;
    const qsizetype units = DecodeInto(firstWide, end, dst + ascii);
    out->truncate(units < 0 ? before : before + ascii + units);
    return units >= 0;
}

bool Representable(QStringView text) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 && kCodes[c] == 0) return false;
    }
    return true;
}

namespace {

template <bool kRefuseCr>
char* EncodeWith(QStringView text, char* out) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            if (kRefuseCr && c == u'\r') return nullptr;
            *out++ = char(c);
            continue;
        }
        const std::uint16_t code = kCodes[c];
        if (code == 0) return nullptr;
        if (code > 0xFF) *out++ = char(code >> 8);
        *out++ = char(code & 0xFF);
    }
    return out;
}

}   // namespace

char* EncodeInto(QStringView text, char* out) { return EncodeWith<false>(text, out); }

char* EncodeLineInto(QStringView text, char* out) { return EncodeWith<true>(text, out); }

bool EncodeForTesting(QStringView text, QByteArray* out) {
    QByteArray bytes(MostBytes(text), Qt::Uninitialized);
    const char* const end = EncodeInto(text, bytes.data());
    if (!end) return false;
    bytes.truncate(end - bytes.constData());
    *out = std::move(bytes);
    return true;
}

qsizetype MostBytes(QStringView text) {
    qsizetype bytes = 0;
    for (QChar ch : text) bytes += ch.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

}   // namespace keyfile::cp932
