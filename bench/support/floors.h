// The floors of reading and writing a key file: what the work costs at the
// least, with the system's converter doing the one conversion it needs.
//   read:  open, read the whole file, close; one conversion to UTF-16
//   write: one conversion to CP932; a new file beside the old one written,
//          flushed to disk and renamed over it
#pragma once

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>

namespace floors {

// One conversion of a whole buffer.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // out must be large enough; returns the bytes written, or -1.
    qsizetype Convert(const char* in, size_t size, char* out, size_t room) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        if (iconv(cd_, &src, &size, &dst, &room) == size_t(-1)) return -1;
        return dst - out;
    }

private:
    iconv_t cd_;
};

// The file's text as UTF-16 (little endian): read and converted; empty on failure.
inline QByteArray ReadAndConvert(const QString& path, qsizetype size) {
    static Iconv decode("UTF-16LE", "CP932");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    QByteArray bytes(size, Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (got != size) return QByteArray();
    QByteArray text(size * 2, Qt::Uninitialized);
    const qsizetype n = decode.Convert(bytes.constData(), size_t(got), text.data(),
                                       size_t(text.size()));
    text.truncate(n < 0 ? 0 : n);
    return text;
}

// text (UTF-16, little endian) converted and put in place of the file at path;
// false on failure.
inline bool ConvertAndReplace(const QByteArray& text, const QString& path) {
    static Iconv encode("CP932", "UTF-16LE");
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = name + ".new";
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const qsizetype n = encode.Convert(text.constData(), size_t(text.size()), bytes.data(),
                                       size_t(bytes.size()));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = n > 0 && fd >= 0 && ::write(fd, bytes.constData(), size_t(n)) == n &&
                    ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok && std::rename(temporary.constData(), name.constData()) == 0;
}

}   // namespace floors
