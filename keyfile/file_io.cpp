#include "keyfile/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace keyfile {
namespace {

ReadResult Outcome(ReadOutcome outcome) {
    ReadResult r;
    r.outcome = outcome;
    return r;
}

ReadResult Unreadable(const QString& reason) {
    ReadResult r = Outcome(ReadOutcome::Unreadable);
    r.reason = reason;
    return r;
}

ReadResult NotRegular(FileKind kind) {
    ReadResult r = Outcome(ReadOutcome::NotRegular);
    r.kind = kind;
    return r;
}

ReadResult TooLarge(qint64 size) {
    ReadResult r = Outcome(ReadOutcome::TooLarge);
    r.size = size;
    return r;
}

#ifndef _WIN32

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

#endif

}   // namespace

#ifndef _WIN32

FileKind Probe(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return KindOf(st.st_mode);
    return errno == ENOENT || errno == ENOTDIR ? FileKind::None : FileKind::Unknown;
}

ReadResult file_io::ReadAll(const QString& path, QByteArray* bytes) {
    bytes->clear();
    // A look before opening keeps the program from opening a device at all
    // (opening some has effects of its own); the check on the open descriptor
    // covers a file swapped in between.
    const FileKind before = Probe(path);
    if (before != FileKind::Regular && before != FileKind::Unknown && before != FileKind::None)
        return NotRegular(before);
    // Without O_NONBLOCK a named pipe would block here until someone writes to it.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return Unreadable(qt_error_string(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Unreadable(qt_error_string(errno));
    if (!S_ISREG(st.st_mode)) return NotRegular(KindOf(st.st_mode));
    if (st.st_size > kMaxFileBytes) return TooLarge(st.st_size);

    // The size is only a first guess: the file may grow while it is read, or
    // report no size at all (files the system makes up as they are read).
    // Reading stops one byte past the cap.
    QByteArray buffer(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == buffer.size()) {
            if (used > kMaxFileBytes) return TooLarge(used);
            buffer.resize(
                std::min<qsizetype>(std::max<qsizetype>(used * 2, 4096), kMaxFileBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), buffer.data() + used, size_t(buffer.size() - used));
        if (got < 0) {
            if (errno == EINTR) continue;
            return Unreadable(qt_error_string(errno));
        }
        if (got == 0) break;
        used += got;
    }
    buffer.resize(used);
    *bytes = std::move(buffer);
    return Outcome(ReadOutcome::Read);
}

#else

// Windows has no named pipes or devices in the file system's folders; a path
// that is neither a file nor a folder is refused all the same.
FileKind Probe(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return FileKind::None;
    if (info.isDir()) return FileKind::Directory;
    return info.isFile() ? FileKind::Regular : FileKind::Other;
}

ReadResult file_io::ReadAll(const QString& path, QByteArray* bytes) {
    bytes->clear();
    const FileKind kind = Probe(path);
    if (kind != FileKind::Regular && kind != FileKind::None) return NotRegular(kind);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Unreadable(file.errorString());
    if (file.size() > kMaxFileBytes) return TooLarge(file.size());
    QByteArray buffer = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return Unreadable(file.errorString());
    if (buffer.size() > kMaxFileBytes) return TooLarge(buffer.size());
    *bytes = std::move(buffer);
    return Outcome(ReadOutcome::Read);
}

#endif

}   // namespace keyfile
