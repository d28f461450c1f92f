#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
// The holder's answer: it took the request.
const QByteArray kRaised = QByteArrayLiteral("raised\n");
// How long a later start waits, once connected, for the holder's answer. The
// holder answers from its event loop, which never waits long.
constexpr int kAnswerPatience = 1000;

// A path with its folder's links resolved; the file itself need not exist.
QString Resolved(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// The key file as the system knows it: the file a path leads to (through
// links), or where it will be when there is none yet.
QByteArray KeyFileIdentity(const QString& keyFile) {
    struct stat st {};
    if (::stat(QFile::encodeName(keyFile).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return "file " + QByteArray::number(quint64(st.st_dev)) + ' ' +
               QByteArray::number(quint64(st.st_ino));
    return "path " + Resolved(keyFile).toUtf8();
}

// The raise channel: a socket in the system's abstract namespace (no file, so
// nothing to leave behind and nothing that depends on the environment), named
// after the user, the key file and the executable.
struct Channel {
    sockaddr_un address{};
    socklen_t length = 0;
};

Channel ChannelFor(const QString& keyFile, const QString& executable) {
    QString exe = QFileInfo(executable).canonicalFilePath();
    if (exe.isEmpty()) exe = QFileInfo(executable).absoluteFilePath();
    const QByteArray key = KeyFileIdentity(keyFile) + '\0' + exe.toUtf8();
    const QByteArray name = "vandorel-" + QByteArray::number(::getuid()) + '-' +
                            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    Channel channel;
    channel.address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract namespace.
    std::memcpy(channel.address.sun_path + 1, name.constData(), size_t(name.size()));
    channel.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return channel;
}

// True when the process at the other end of a connected socket is this user's.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Waits until fd is ready for one of events, or the deadline passes: false then.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, int(qMax<qint64>(deadline.remainingTime(), 0)));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// Both ends of the channel never block: every read and write on it gives up
// at the deadline.
bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) sent += n;
        else if (n < 0 && errno == EINTR) continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline)) continue;
        else return false;
    }
    return true;
}

// Up to `size` bytes, fewer when the other end closes or the deadline passes.
QByteArray Receive(int fd, qsizetype size, const QDeadlineTimer& deadline) {
    QByteArray got(size, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < size) {
        const ssize_t n = ::recv(fd, got.data() + have, size_t(size - have), MSG_DONTWAIT);
        if (n > 0) have += n;
        else if (n < 0 && errno == EINTR) continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLIN, deadline)) continue;
        else break;
    }
    got.truncate(have);
    return got;
}

// What a later start met on the channel.
enum class Reached {
    Holder,        // this user's program took the request and answered
    Nobody,        // nothing listens there
    Unreachable,   // something holds the name that does not answer as this user's program
};

// Asks the program that holds the key file to come to the front; tried again
// for up to `patience` ms while nobody listens (the holder listens right after
// it takes the locks). Whoever holds the channel's name is talked to for a
// moment at most: anyone may take a name in the abstract namespace, and one
// that never takes the connection, belongs to another user, or takes the
// request without answering is given up on.
Reached AskHolderToRaise(const Channel& channel, int patience) {
    const QDeadlineTimer connecting(patience);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return Reached::Nobody;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&channel.address), channel.length) ==
            0) {
            const QDeadlineTimer answering(kAnswerPatience);
            const bool answered = PeerIsThisUser(fd) && SendAll(fd, kRaise, answering) &&
                                  Receive(fd, kRaised.size(), answering) == kRaised;
            ::close(fd);
            return answered ? Reached::Holder : Reached::Unreachable;
        }
        // A full queue (EAGAIN): the name's holder takes no connections.
        const bool listened = errno != ECONNREFUSED && errno != ENOENT;
        ::close(fd);
        if (connecting.hasExpired()) return listened ? Reached::Unreachable : Reached::Nobody;
        QThread::msleep(20);
    }
}

enum class Taken { Yes, Busy, NoFiles, NotAFile, Failed };

}   // namespace

struct SingleInstance::Held {
    QByteArray lockPath;
    int lockFd = -1;
    struct stat lock {};
    int keyFd = -1;
    int channelFd = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Held() {
        notifier.reset();
        if (channelFd >= 0) ::close(channelFd);
        releaseLockFile();
        if (keyFd >= 0) ::close(keyFd);
    }

    // Removed while still held, so no later start can lock this file and then
    // find it gone (one that opened it meanwhile sees that and opens anew); and
    // only while the path still names this run's own file.
    void releaseLockFile() {
        if (lockFd < 0) return;
        struct stat now {};
        if (::lstat(lockPath.constData(), &now) == 0 && now.st_dev == lock.st_dev &&
            now.st_ino == lock.st_ino)
            ::unlink(lockPath.constData());
        ::close(lockFd);
        lockFd = -1;
    }

    Taken takeLockFile(files::Failure* failure);
    Taken lockKeyFile(const QString& keyFile);
    void listen(const Channel& channel, const std::function<void()>* raise);
    void answer(const std::function<void()>* raise);
};

Taken SingleInstance::Held::takeLockFile(files::Failure* failure) {
    const char* path = lockPath.constData();
    // A few rounds: the holder may remove the file between our open and our lock.
    for (int round = 0; round < 8; ++round) {
        struct stat found {};
        const bool exists = ::lstat(path, &found) == 0;
        // Only a regular file is opened: a FIFO would block, a device might act on an
        // open, and a link would have us create or lock a file somewhere else.
        if (exists && !S_ISREG(found.st_mode)) return Taken::NotAFile;

        int fd = ::open(path, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0644);
        if (fd >= 0) {
            // Readable by other users too (it holds nothing), so that one of them
            // sharing the folder learns the key file is in use, whatever the umask.
            ::fchmod(fd, 0644);
        } else if (errno == EEXIST) {
            fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;   // removed meanwhile
        }
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP) return Taken::NotAFile;
            // The folder takes no new files: no program can save a key file there either.
            if ((error == EACCES || error == EROFS) && !exists && ::access(path, F_OK) != 0)
                return Taken::NoFiles;
            // Making the file is the folder's matter; opening one that is there, the file's.
            *failure = files::SystemFailure(error,
                                            exists ? files::Subject::File : files::Subject::Folder);
            return Taken::Failed;
        }

        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Taken::NotAFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return Taken::Busy;
            *failure = files::SystemFailure(error, files::Subject::File);
            return Taken::Failed;
        }
        struct stat now {};
        if (::lstat(path, &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino) {
            lockFd = fd;
            lock = opened;
            return Taken::Yes;
        }
        ::close(fd);   // locked a file its holder had just removed: open the new one
    }
    *failure = files::SystemFailure(EAGAIN, files::Subject::File);
    return Taken::Failed;
}

// The key file itself, whatever name leads to it. Only a regular file is
// opened (the reader refuses anything else later, with its own message). Where
// the file system takes no such lock, the lock file alone guards it.
Taken SingleInstance::Held::lockKeyFile(const QString& keyFile) {
    const QByteArray path = QFile::encodeName(keyFile);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return Taken::Yes;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Taken::Yes;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Taken::Busy : Taken::Yes;
    }
    keyFd = fd;
    return Taken::Yes;
}

void SingleInstance::Held::listen(const Channel& channel, const std::function<void()>* raise) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&channel.address), channel.length) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);   // no channel: a later start is told the key file is in use
        return;
    }
    channelFd = fd;
    notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, raise] { answer(raise); });
}

void SingleInstance::Held::answer(const std::function<void()>* raise) {
    for (;;) {
        const int fd = ::accept4(channelFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;   // none left (the listening socket does not block)
        // Anyone may connect to a name in the abstract namespace: only this user is heard.
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        // The later start sends its request at once: a short wait is enough.
        const QDeadlineTimer deadline(200);
        const bool asked = Receive(fd, kRaise.size(), deadline) == kRaise;
        if (asked) SendAll(fd, kRaised, deadline);
        ::close(fd);
        if (asked && *raise) (*raise)();
    }
}

void SingleInstance::Release::operator()(Held* held) const { delete held; }

SingleInstance::Claim SingleInstance::claim() {
    if (claimed_) return claim_;
    claimed_ = true;
    const Channel channel = ChannelFor(keyFilePath_, executablePath_);
    auto held = std::make_unique<Held>();
    held->lockPath = QFile::encodeName(lockPath_);
    // The key file is taken. Nobody on this program's channel: another program
    // or user holds it. Someone there who does not answer has taken the name
    // from this program's first start, which then cannot be asked: this start
    // ends as if it had been.
    const auto holderAnswers = [&channel](int patience) {
        return AskHolderToRaise(channel, patience) == Reached::Nobody ? Claim::OtherProgram
                                                                      : Claim::SameProgram;
    };
    switch (held->takeLockFile(&failure_)) {
    case Taken::NotAFile: return claim_ = Claim::LockNotAFile;
    case Taken::Failed: return claim_ = Claim::LockFailed;
    case Taken::Busy: return claim_ = holderAnswers(250);
    case Taken::NoFiles:
        // No lock file can be made, and no program can save a key file there
        // either; a later start of this program still finds this one through the
        // channel. Whatever does not answer there is no running program.
        if (AskHolderToRaise(channel, 0) == Reached::Holder) return claim_ = Claim::SameProgram;
        break;
    case Taken::Yes: break;
    }
    // The key file reached through another name (a link from another folder),
    // or its lock file removed while its holder runs.
    if (held->lockKeyFile(keyFilePath_) == Taken::Busy) {
        held.reset();
        return claim_ = holderAnswers(250);
    }
    held->listen(channel, &raise_);
    held_.reset(held.release());
    return claim_ = Claim::Ours;
}

}   // namespace platform
