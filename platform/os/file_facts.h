// What the system says of a file: its kind, its size, which file it is, and
// when it was last written.
#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::files {

enum class Kind {
    None,      // nothing there (also a link that leads nowhere)
    Regular,   // a regular file
    Directory,
    Fifo,     // a named pipe
    Device,   // a character or block device
    Socket,
    Other,
    Unknown,   // it could not be looked at (no search permission, a loop of links)
};

// What the system says of a path (through links), enough to tell whether the
// file there was changed or replaced.
struct Facts {
    Kind kind = Kind::None;
    qint64 size = 0;
    quint64 device = 0;    // the file system (volume) the file lives on
    quint64 inode = 0;     // the file itself within it
    qint64 modified = 0;   // last write, in the system's finest unit
    qint64 changed = 0;    // last change of the file or of its facts (0 where unknown)

    // Anything there but "no such file" counts as present, also what cannot be looked at.
    bool exists() const { return kind != Kind::None; }
    bool regular() const { return kind == Kind::Regular; }
    bool operator==(const Facts&) const = default;
};

Facts Probe(const QString& path);

// The facts of a file this program holds open (a descriptor; on Windows a
// HANDLE): Unknown when the system gives none, and the system's last error
// then says why.
Facts ProbeOpen(qintptr handle);

// True when facts just taken show a file whose last write and last change lie
// further back than the coarsest step of a file system's clock (2 seconds, on
// FAT): any later write then surely gives it other facts. A file written just
// now may be written again within the same step and keep its times; only its
// bytes tell then.
bool Settled(const Facts& facts);

}   // namespace platform::files
