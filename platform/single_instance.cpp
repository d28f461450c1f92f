#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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
    server_.reset();   // removes the channel's socket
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
    if (channelPath_.isEmpty()) return false;
    const QDeadlineTimer deadline(patience);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(channelPath_);
        if (socket.waitForConnected(100)) {
            socket.write(kRaise);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

void SingleInstance::listen() {
    if (channelPath_.isEmpty()) return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a run of this program that was killed: nobody listens
    // there any more, since its key file is ours now.
    QLocalServer::removeServer(channelPath_);
    if (!server_->listen(channelPath_)) {
        server_.reset();   // no channel: a later start is told the key file is in use
        return;
    }
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kRaise.size()) socket->disconnectFromServer();
                    return;
                }
                const bool raise = socket->readLine(kRaise.size() + 1) == kRaise;
                socket->disconnectFromServer();
                if (raise && raise_) raise_();
            });
        }
    });
}

}   // namespace platform
