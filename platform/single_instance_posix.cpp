#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

// A path with its folder's links resolved; the file itself need not exist.
QString Resolved(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The address of the channel's socket; false when the path is too long for one.
bool ChannelAddress(const QString& path, sockaddr_un* address) {
    const QByteArray name = QFile::encodeName(path);
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address->sun_path)) return false;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Where the program holding keyFile listens for a later start of the same
// executable: in the user's runtime folder (only its owner can reach it), or
// nowhere when the user has none.
QString ChannelPath(const QString& keyFile, const QString& executable) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return QString();
    QString exe = QFileInfo(executable).canonicalFilePath();
    if (exe.isEmpty()) exe = QFileInfo(executable).absoluteFilePath();
    const QByteArray key = Resolved(keyFile).toUtf8() + '\0' + exe.toUtf8();
    const QByteArray hash =
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return folder + QStringLiteral("/vandorel-") + QString::fromLatin1(hash);
}

}   // namespace

QString SingleInstance::LockPathFor(const QString& keyFilePath) {
    return keyFilePath + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& keyFilePath, const QString& executablePath)
    : lockPath_(LockPathFor(keyFilePath)), channelPath_(ChannelPath(keyFilePath, executablePath)) {}

SingleInstance::~SingleInstance() {
    if (channelFd_ >= 0) {
        channelNotifier_.reset();
        ::close(channelFd_);
        ::unlink(QFile::encodeName(channelPath_).constData());
    }
    if (fd_ >= 0) {
        // Removed while still held, so no later start can lock this file and
        // then find it gone; one that opened it meanwhile sees that and opens anew.
        ::unlink(QFile::encodeName(lockPath_).constData());
        ::close(fd_);
    }
}

SingleInstance::Claim SingleInstance::claim() {
    if (!claimed_) {
        claimed_ = true;
        claim_ = takeLock();
        if (claim_ == Claim::Ours) listen();
    }
    return claim_;
}

SingleInstance::Claim SingleInstance::takeLock() {
    const QByteArray path = QFile::encodeName(lockPath_);
    // A few rounds: the holder may remove the file between our open and our lock.
    for (int round = 0; round < 8; ++round) {
        struct stat found {};
        const bool exists = ::lstat(path.constData(), &found) == 0;
        // Only a regular file is opened: a FIFO would block, a device might act on an
        // open, and a link would have us create or lock a file somewhere else.
        if (exists && !S_ISREG(found.st_mode)) return Claim::LockNotAFile;

        int fd = ::open(path.constData(),
                        O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // Readable by other users too (it holds nothing), so that one of them
            // sharing the folder learns the key file is in use, whatever the umask.
            ::fchmod(fd, 0644);
        } else if (errno == EEXIST) {
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;   // removed meanwhile
        }
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP) return Claim::LockNotAFile;
            if ((error == EACCES || error == EROFS) && !exists &&
                ::access(path.constData(), F_OK) != 0) {
                // The folder takes no new files: no program can save a key file
                // there either, so there is nothing to guard. A later start of this
                // program still finds this one through the channel.
                return askHolderToRaise(0) ? Claim::SameProgram : Claim::Ours;
            }
            reason_ = SystemReason(error);
            return Claim::LockFailed;
        }

        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Claim::LockNotAFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            // The holder listens right after it takes the lock: give it a moment.
            if (error == EWOULDBLOCK)
                return askHolderToRaise(250) ? Claim::SameProgram : Claim::OtherProgram;
            reason_ = SystemReason(error);
            return Claim::LockFailed;
        }
        struct stat now {};
        if (::lstat(path.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino) {
            fd_ = fd;
            return Claim::Ours;
        }
        ::close(fd);   // locked a file its holder had just removed: open the new one
    }
    reason_ = SystemReason(EAGAIN);
    return Claim::LockFailed;
}

// True when the same program of this user holds the key file and took the
// request; tried again for up to `patience` ms while nobody answers.
bool SingleInstance::askHolderToRaise(int patience) const {
    sockaddr_un address;
    if (channelPath_.isEmpty() || !ChannelAddress(channelPath_, &address)) return false;
    const QDeadlineTimer deadline(patience);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const timeval wait{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            const bool sent = ::send(fd, kRaise.constData(), size_t(kRaise.size()), MSG_NOSIGNAL) ==
                              ssize_t(kRaise.size());
            ::close(fd);
            return sent;
        }
        ::close(fd);
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

void SingleInstance::listen() {
    sockaddr_un address;
    if (channelPath_.isEmpty() || !ChannelAddress(channelPath_, &address)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // A socket left by a run of this program that was killed: nobody listens
    // there any more, since its key file is ours now.
    ::unlink(address.sun_path);
    // Only this user may connect (the runtime folder is the user's own as well).
    const mode_t before = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);   // no channel: a later start is told the key file is in use
        return;
    }
    channelFd_ = fd;
    channelNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(channelNotifier_.get(), &QSocketNotifier::activated, [this] { answer(); });
}

void SingleInstance::answer() {
    for (;;) {
        const int fd = ::accept4(channelFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;   // none left (the listening socket does not block)
        // The later start sends its request at once and goes: a short wait is enough.
        const timeval wait{0, 200000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char got[8] = {};
        qsizetype have = 0;
        while (have < kRaise.size()) {
            const ssize_t n = ::recv(fd, got + have, size_t(kRaise.size() - have), 0);
            if (n <= 0) break;
            have += n;
        }
        ::close(fd);
        if (QByteArray(got, have) == kRaise && raise_) raise_();
    }
}

}   // namespace platform
