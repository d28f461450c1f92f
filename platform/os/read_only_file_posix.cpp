#include "platform/os/read_only_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>

namespace platform::files {

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0) ::close(int(handle_));
}

bool ReadOnlyFile::open(const QString& path) {
    // Without O_NONBLOCK a named pipe would block here until someone writes to it.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = SystemFailure(errno, Subject::File);
        return false;
    }
    handle_ = fd;
    return true;
}

Facts ReadOnlyFile::facts() {
    const Facts facts = ProbeOpen(handle_);
    if (facts.kind == Kind::Unknown) failure_ = SystemFailure(errno, Subject::File);
    return facts;
}

qint64 ReadOnlyFile::read(char* buffer, qint64 size) {
    for (;;) {
        const ssize_t got = ::read(int(handle_), buffer, size_t(size));
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        failure_ = SystemFailure(errno, Subject::File);
        return -1;
    }
}

}   // namespace platform::files
