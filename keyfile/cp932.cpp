#include "keyfile/cp932.h"

#include <QList>
#include <algorithm>
#include <array>
#include <atomic>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#include <QSysInfo>
#include <cerrno>
#endif

namespace cp932 {
namespace {

// Bytes below 0x80 are ASCII in CP932, one byte per character both ways.
bool IsAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool IsAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Sizes: a CP932 character is one or two bytes and always one UTF-16 unit (the
// table holds nothing beyond the BMP), so decoding n bytes gives at most n
// units, and encoding n units at most 2n bytes.

#ifdef _WIN32

constexpr UINT kCodePage = 932;

bool DecodeNative(const QByteArray& bytes, QString* out) {
    const int size = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(),
                                         int(bytes.size()), nullptr, 0);
    if (size <= 0) return false;
    QString text(size, Qt::Uninitialized);
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t*>(text.data()), size) != size)
        return false;
    *out = text;
    return true;
}

bool EncodeNative(QStringView text, QByteArray* out) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                         nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return false;
    QByteArray bytes(size, Qt::Uninitialized);
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                            size, nullptr, &usedDefault) != size ||
        usedDefault)
        return false;
    *out = bytes;
    return true;
}

#else

// glibc's "CP932" is the vendor's own table. The descriptors are opened once per
// thread and reused: opening one costs far more than converting a line.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in into out, which has room for the whole result; the
    // bytes written, or -1 on any invalid, incomplete or unconvertible input
    // (no transliteration, no replacement characters).
    qsizetype Convert(const char* in, size_t inSize, char* out, size_t room) {
        if (!ok()) return -1;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        if (iconv(cd_, &src, &inSize, &dst, &room) == size_t(-1)) return -1;
        return dst - out;
    }

private:
    iconv_t cd_;
};

const char* Utf16Name() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

Converter& Decoder() {
    thread_local Converter c(Utf16Name(), "CP932");
    return c;
}

Converter& Encoder() {
    thread_local Converter c("CP932", Utf16Name());
    return c;
}

bool DecodeNative(const QByteArray& bytes, QString* out) {
    QString text(bytes.size(), Qt::Uninitialized);
    const qsizetype used = Decoder().Convert(bytes.constData(), size_t(bytes.size()),
                                             reinterpret_cast<char*>(text.data()),
                                             size_t(text.size()) * 2);
    if (used < 0) return false;
    text.resize(used / 2);
    *out = std::move(text);
    return true;
}

bool EncodeNative(QStringView text, QByteArray* out) {
    QByteArray bytes(MostBytes(text), Qt::Uninitialized);
    const qsizetype used = Encoder().Convert(reinterpret_cast<const char*>(text.utf16()),
                                             size_t(text.size()) * 2, bytes.data(),
                                             size_t(bytes.size()));
    if (used < 0) return false;
    bytes.resize(used);
    *out = std::move(bytes);
    return true;
}

#endif

// Whether each character comes back from CP932 as itself, found out once per
// character and kept: 0 not known yet, 1 it does, 2 it does not. CP932 has no
// shift states, so a text comes back exactly when each of its characters does.
std::array<std::atomic<quint8>, 0x10000> known{};

enum : quint8 { kUnknown = 0, kComesBack = 1, kDoesNot = 2 };

bool ComesBack(char16_t c) {
    QByteArray bytes;
    QString back;
    return EncodeNative(QStringView(&c, 1), &bytes) && DecodeNative(bytes, &back) &&
           back.size() == 1 && back[0] == QChar(c);
}

// Finds out about characters not known yet, all in one round trip; one by one
// only when that fails (some character cannot be encoded at all).
void Learn(const QList<char16_t>& chars) {
    const QStringView text(chars.constData(), chars.size());
    QByteArray bytes;
    QString back;
    const bool together = EncodeNative(text, &bytes) && DecodeNative(bytes, &back) &&
                          back.size() == text.size();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const bool ok = together ? back[i] == text[i] : ComesBack(chars[i]);
        known[chars[i]].store(ok ? kComesBack : kDoesNot, std::memory_order_relaxed);
    }
}

}   // namespace

bool Decode(const QByteArray& bytes, QString* out) {
    if (IsAscii(bytes)) {
        *out = QString::fromLatin1(bytes);
        return true;
    }
    return DecodeNative(bytes, out);
}

bool Representable(QStringView text) {
    QList<char16_t> unknown;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) continue;
        if (ch.isSurrogate()) return false;
        switch (known[c].load(std::memory_order_relaxed)) {
        case kComesBack: continue;
        case kDoesNot: return false;
        default: unknown.append(c);
        }
    }
    if (unknown.isEmpty()) return true;
    std::sort(unknown.begin(), unknown.end());
    unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
    Learn(unknown);
    for (char16_t c : unknown)
        if (known[c].load(std::memory_order_relaxed) != kComesBack) return false;
    return true;
}

bool Encode(QStringView text, QByteArray* out) {
    return Representable(text) && EncodeRepresentable(text, out);
}

qsizetype MostBytes(QStringView text) {
    qsizetype bytes = 0;
    for (QChar ch : text) bytes += ch.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

bool EncodeRepresentable(QStringView text, QByteArray* out) {
    if (IsAscii(text)) {
        *out = text.toLatin1();
        return true;
    }
    return EncodeNative(text, out);
}

}   // namespace cp932
