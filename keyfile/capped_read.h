// Opening and reading a key file: only a regular file, never waiting, never
// more than the cap. Used by the reader.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "keyfile/reader.h"

namespace keyfile {

// Reads the whole of the regular file at path into *bytes. The outcome is Read
// when it was read, else Unreadable, NotRegular or TooLarge with their details.
ReadResult ReadCapped(const QString& path, QByteArray* bytes);

// The reading itself, from any source: read(into, most) puts up to `most` of
// the next bytes at into and says how many (0 at the end, -1 when it failed).
// sizeGuess, the size the source says it has, is only a first guess: a file
// may grow while it is read, or report no size at all (files the system makes
// up as they are read). Read with all the bytes in *bytes; TooLarge as soon as
// more than kMaxFileBytes came, whatever the guess; Unreadable (the source
// knows why) when read failed.
ReadResult ReadToCap(const std::function<qint64(char*, qint64)>& read, qint64 sizeGuess,
                     QByteArray* bytes);

}   // namespace keyfile
