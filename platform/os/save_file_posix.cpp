#include "platform/os/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace platform::files {

namespace {

// The rename lives in the folder: until the folder is on disk too, a power cut
// can bring the old file back although the save was reported done.
// False with *failure when the folder of target could not be synced.
bool SyncFolder(const QString& target, Failure* failure) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that can be written but not read cannot be synced: the file
    // is in place, as well as this system allows.
    if (fd < 0) return true;
    int error = 0;
    while (::fsync(fd) != 0 && (error = errno) == EINTR) error = 0;
    ::close(fd);
    // Some file systems sync no folders (and say so): nothing more to do there.
    if (error == 0 || error == EINVAL || error == ENOTSUP || error == EROFS) return true;
    *failure = SystemFailure(error, Subject::Folder);
    return false;
}

}   // namespace

bool SaveFile::open(const QString& path) {
    startOver(path);
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(target_).constData(), &old) == 0;
    // A name of its own beside the target, so that the rename stays within one
    // folder (and one file system).
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewSaveName(target_);
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            failure_ = SystemFailure(errno, Subject::Folder);
            return false;
        }
        handle_ = fd;
        temporary_ = name;
        // Held while it is written: a later start removes it only once no one
        // holds it (a file system without locks keeps it).
        ::flock(fd, LOCK_EX | LOCK_NB);
        if (replaces && ::fchmod(fd, old.st_mode & 07777) != 0) {
            failure_ = SystemFailure(errno, Subject::Folder);
            cancel();
            return false;
        }
        return true;
    }
    failure_ = SystemFailure(EEXIST, Subject::Folder);
    return false;
}

bool SaveFile::write(const char* data, qint64 size) {
    flushed_ = false;
    while (size > 0) {
        const ssize_t put = ::write(int(handle_), data, size_t(size));
        if (put < 0) {
            if (errno == EINTR) continue;
            failure_ = SystemFailure(errno, Subject::File);
            return false;
        }
        data += put;
        size -= put;
    }
    return true;
}

bool SaveFile::flush() {
    // Errors of a write may only show at the sync.
    if (::fsync(int(handle_)) != 0) {
        failure_ = SystemFailure(errno, Subject::File);
        cancel();
        return false;
    }
    flushed_ = true;
    return true;
}

bool SaveFile::commit() {
    // The file stays open (and held) until it has its place.
    if (!flushed_ && !flush()) return false;
    if (::rename(QFile::encodeName(temporary_).constData(),
                 QFile::encodeName(target_).constData()) != 0) {
        failure_ = SystemFailure(errno, Subject::Folder);
        cancel();
        return false;
    }
    temporary_.clear();
    placed_ = true;
    close();
    return SyncFolder(target_, &failure_);
}

void SaveFile::close() {
    if (handle_ >= 0) ::close(int(handle_));
    handle_ = -1;
    flushed_ = false;
}

void SaveFile::cancel() {
    if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
    close();
}

int RemoveLeftoverSaves(const QString& path) {
    const QFileInfo target(FinalTarget(path));
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsSaveName(name, target.fileName(), Qt::CaseSensitive)) continue;
        const QByteArray full = folder + '/' + entry->d_name;
        // Not a link (O_NOFOLLOW), not a pipe or a device (checked once open).
        const int fd = ::open(full.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat there {};
        // Only a regular file of this user that no one holds, and still the
        // one at that name when it goes.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(full.constData(), &there) == 0 &&
            there.st_dev == opened.st_dev && there.st_ino == opened.st_ino &&
            ::unlink(full.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}   // namespace platform::files
