// Opening and reading a key file: only a regular file, never waiting, never
// more than the cap. Used by the reader.
#pragma once

#include <QByteArray>
#include <QString>

#include "keyfile/reader.h"

namespace keyfile {

// Reads the whole of the regular file at path into *bytes. The outcome is Read
// when it was read, else Unreadable, NotRegular or TooLarge with their details.
ReadResult ReadCapped(const QString& path, QByteArray* bytes);

}   // namespace keyfile
