#include "keyfile/cp932.h"

#include <array>
#include <cstdint>

#include "keyfile/cp932_table.inc"

namespace cp932 {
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

}   // namespace

bool Decode(QByteArrayView bytes, QString* out) {
    // A character is one or two bytes and always one UTF-16 unit (the table
    // holds nothing beyond the BMP): n bytes give at most n units.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* dst = begin;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = src + bytes.size();
    while (src < end) {
        const unsigned b = *src++;
        if (b < 0x80) {
            *dst++ = char16_t(b);
            continue;
        }
        if (const char16_t c = kSingle[b - 0x80]) {
            *dst++ = c;
            continue;
        }
        const std::uint8_t row = kRow[b - 0x80];
        if (row == kNoRow || src == end) return false;
        const unsigned t = *src++;
        if (t < unsigned(kTrailFirst) || t > unsigned(kTrailLast)) return false;
        const char16_t c = kDouble[row][t - kTrailFirst];
        if (c == 0) return false;
        *dst++ = c;
    }
    text.truncate(dst - begin);
    *out = std::move(text);
    return true;
}

bool Representable(QStringView text) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 && kCodes[c] == 0) return false;
    }
    return true;
}

char* EncodeInto(QStringView text, char* out) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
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

bool Encode(QStringView text, QByteArray* out) {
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

}   // namespace cp932
