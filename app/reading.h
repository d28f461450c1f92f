// The key file on disk, as the start-up and the save look at it: whether it
// changed, what it held when it was read, and a read made while the login
// dialog waits for the password.
#pragma once

#include <QByteArray>
#include <QString>

#include "keyfile/reader.h"
#include "platform/os/file_facts.h"

namespace reading {

// What the system says of a path (through links), to tell whether it changed.
using platform::files::Facts;
using platform::files::Probe;

// The hash (BLAKE2b-256) of bytes, and of a regular file expected to hold
// `size` bytes (null when it cannot be read or holds another number of bytes).
QByteArray HashOf(const QByteArray& bytes);
QByteArray HashOf(const QString& path, qint64 size);

// The key file read without a password (keyfile::Read), with its facts from
// before the read and the hash of the bytes parsed. Safe to run in a thread of
// its own.
//
// While the facts are the same as before and were settled then, the file
// holds the bytes read; otherwise only its bytes (the hash) can tell.
struct Reading {
    Facts before;
    bool settled = false;   // platform::files::Settled(before), as it was then
    keyfile::ReadResult result;
    QByteArray hash;   // null when nothing was read
};
Reading ReadWithoutPassword(const QString& path);
// True when a file whose facts were `before` (settled then, or not) surely
// still holds the same bytes, its facts being `now`: no need to read it again.
bool SurelyUnchanged(const Facts& before, bool settled, const Facts& now);

}   // namespace reading
