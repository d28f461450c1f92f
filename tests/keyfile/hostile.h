// Things other than a regular file at a key file's place, made in a folder of
// the test's own, for the reader's and the writer's suites.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include "keyfile/layout.h"

namespace hostile {

// Makes what `what` names at dir/List.dat and returns the kind it is after
// links, or None when it could not be made. `what`: "fifo", "device", "socket",
// "folder", optionally prefixed "link to " (a symbolic link to one made in
// dir/store). A device is a node of its own where the test may make one
// (root), else a link to /dev/null, which nobody but root could replace.
inline keyfile::FileKind Make(const QString& dir, QString what) {
    const bool link = what.startsWith(QLatin1String("link to "));
    if (link) what = what.mid(8);
    QDir(dir).mkdir(QStringLiteral("store"));
    const QString path = dir + (link ? QStringLiteral("/store/node") : QStringLiteral("/List.dat"));
    const QByteArray name = QFile::encodeName(path);
    keyfile::FileKind kind = keyfile::FileKind::None;
    if (what == QLatin1String("fifo")) {
        if (::mkfifo(name.constData(), 0666) == 0) kind = keyfile::FileKind::Fifo;
    } else if (what == QLatin1String("device")) {
        if (geteuid() == 0 ? ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                           : ::symlink("/dev/null", name.constData()) == 0)
            kind = keyfile::FileKind::Device;
    } else if (what == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0 && size_t(name.size()) < sizeof address.sun_path) {
            qstrcpy(address.sun_path, name.constData());
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                kind = keyfile::FileKind::Socket;
        }
        if (fd >= 0) ::close(fd);
    } else if (what == QLatin1String("folder")) {
        if (QDir(dir).mkpath(path)) kind = keyfile::FileKind::Directory;
    }
    if (link && kind != keyfile::FileKind::None &&
        ::symlink("store/node", QFile::encodeName(dir + QStringLiteral("/List.dat")).constData()) !=
            0)
        kind = keyfile::FileKind::None;
    return kind;
}

// The kinds Make knows, as the rows of a table with the column "what".
inline void AddRows() {
    QTest::addColumn<QString>("what");
    for (const char* what :
         {"fifo", "device", "socket", "folder", "link to fifo", "link to device", "link to folder"})
        QTest::newRow(what) << QString::fromLatin1(what);
}

// The mode and type bits of what path leads to, to see that it was left alone.
inline mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

}   // namespace hostile
