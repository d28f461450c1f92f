#include "platform/os/file_facts.h"

#include <sys/stat.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace platform::files {

namespace {

Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Directory;
    if (S_ISFIFO(mode)) return Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
    if (S_ISSOCK(mode)) return Kind::Socket;
    return Kind::Other;
}

qint64 Nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

Facts FactsOf(const struct stat& st) {
    Facts facts;
    facts.kind = KindOf(st.st_mode);
    facts.size = st.st_size;
    facts.device = st.st_dev;
    facts.inode = st.st_ino;
    facts.modified = Nanoseconds(st.st_mtim);
    facts.changed = Nanoseconds(st.st_ctim);
    return facts;
}

}   // namespace

bool Settled(const Facts& facts) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    constexpr qint64 kStep = qint64(2) * 1000000000;
    return Nanoseconds(now) - std::max(facts.modified, facts.changed) > kStep;
}

Facts Probe(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        Facts facts;
        facts.kind = errno == ENOENT || errno == ENOTDIR ? Kind::None : Kind::Unknown;
        return facts;
    }
    return FactsOf(st);
}

Facts ProbeOpen(qintptr handle) {
    struct stat st {};
    if (::fstat(int(handle), &st) != 0) {
        Facts facts;
        facts.kind = Kind::Unknown;
        return facts;
    }
    return FactsOf(st);
}

}   // namespace platform::files
