/*
 * Tells what stands at a path and whether its bytes are still the same, by two measures: the facts
 * stat reports, and a BLAKE2b-256 hash of the content. ReadWithoutPassword takes the facts before
 * it reads, so that a write landing during the read shows as a difference at the next Look. A null
 * hash means that the bytes could not be had whole.
 */
#include "app/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QFile>
#include <cerrno>

namespace disk_file {

bool Facts::operator==(const Facts& o) const {
    // The inode tells a file replaced by a rename, and the change time moves even when a program
    // sets the modification time back.
    return exists == o.exists && regular == o.regular && size == o.size && device == o.device &&
           inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
}

Facts Look(const QString& path) {
    Facts facts;
    struct stat st {};
    // Anything there but "no such file" counts as present, also what cannot be stat'ed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        facts.exists = errno != ENOENT && errno != ENOTDIR;
        return facts;
    }
    facts.exists = true;
    facts.regular = S_ISREG(st.st_mode);
    facts.size = st.st_size;
    facts.device = st.st_dev;
    facts.inode = st.st_ino;
    facts.modified = st.st_mtim;
    facts.changed = st.st_ctim;
    return facts;
}

QByteArray HashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

// Opened without blocking, so that a file swapped for a FIFO meanwhile cannot
// stop the program.
QByteArray HashOf(const QString& path, qint64 size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    QByteArray hash;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == size) {
        QCryptographicHash digest(QCryptographicHash::Blake2b_256);
        char buffer[65536];
        qint64 total = 0;
        ssize_t n = 0;
        // The loop ends early once the file outgrows size. Only end of file (n 0) at exactly size
        // bytes gives a hash: with size 10 and 12 bytes read, it stays null.
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && total <= size) {
            digest.addData(QByteArrayView(buffer, n));
            total += n;
        }
        if (n == 0 && total == size) hash = digest.result();
    }
    ::close(fd);
    return hash;
}

Reading ReadWithoutPassword(const QString& path) {
    Reading reading;
    reading.before = Look(path);
    QByteArray bytes;
    reading.result = keyfile::Read(path, &bytes);
    // For other outcomes the hash stays null, so it never stands for bytes that were not read.
    if (reading.result.outcome == keyfile::ReadOutcome::Read ||
        reading.result.outcome == keyfile::ReadOutcome::Empty)
        reading.hash = HashOf(bytes);
    return reading;
}

}   // namespace disk_file
