#include "keyfile/cp932.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#include <QSysInfo>
#endif

namespace cp932 {
namespace {

// Bytes below 0x80 are ASCII in CP932, one byte per character both ways.
bool IsAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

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

bool EncodeNative(const QString& text, QByteArray* out) {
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

    // Converts all of in into out; false on any invalid, incomplete or
    // unconvertible input (no transliteration, no replacement characters).
    bool Convert(const char* in, size_t inSize, QByteArray* out) {
        if (!ok()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Every CP932 character is one or two bytes and one UTF-16 unit, so
        // twice the input always suffices; the loop covers any surprise.
        QByteArray buffer(qsizetype(inSize) * 2 + 8, Qt::Uninitialized);
        char* src = const_cast<char*>(in);
        size_t srcLeft = inSize;
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = buffer.data() + used;
            size_t dstLeft = size_t(buffer.size()) - used;
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = size_t(buffer.size()) - dstLeft;
            if (r != size_t(-1)) break;
            if (errno != E2BIG) return false;
            buffer.resize(buffer.size() * 2);
        }
        buffer.resize(qsizetype(used));
        *out = buffer;
        return true;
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
    QByteArray utf16;
    if (!Decoder().Convert(bytes.constData(), size_t(bytes.size()), &utf16)) return false;
    *out = QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    return true;
}

bool EncodeNative(const QString& text, QByteArray* out) {
    return Encoder().Convert(reinterpret_cast<const char*>(text.utf16()),
                             size_t(text.size()) * 2, out);
}

#endif

}  // namespace

bool Decode(const QByteArray& bytes, QString* out) {
    if (IsAscii(bytes)) {
        *out = QString::fromLatin1(bytes);
        return true;
    }
    return DecodeNative(bytes, out);
}

bool Encode(const QString& text, QByteArray* out) {
    if (IsAscii(text)) {
        *out = text.toLatin1();
        return true;
    }
    // The table also maps a few characters one way only ("¥" to 0x5C, "〜" to the
    // code of "～", …): such text would read back changed, so it counts as not
    // representable. Decoding the result and comparing catches every such case.
    QByteArray bytes;
    QString back;
    if (!EncodeNative(text, &bytes) || !DecodeNative(bytes, &back) || back != text) return false;
    *out = bytes;
    return true;
}

}  // namespace cp932
