// A key file read or built in one step, for the tests and the benchmarks,
// which compare or time whole files: the program reads without the password
// first (while the login dialog waits) and writes a block at a time. Qt Core
// and the key file library only.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "keyfile/reader.h"
#include "keyfile/writer.h"

namespace whole_file {

// The bytes of a key file parsed, with typedPassword checked against a
// current-layout file.
inline keyfile::ReadResult Parse(const QByteArray& bytes, const QString& typedPassword) {
    return keyfile::ForPassword(keyfile::Parse(bytes), typedPassword);
}

// The file at path read as the program reads it, with typedPassword checked.
inline keyfile::ReadResult Read(const QString& path, const QString& typedPassword) {
    return keyfile::ForPassword(keyfile::Read(path, nullptr), typedPassword);
}

// The bytes of a current-layout file in one piece, or why contents cannot be
// stored (and *out left empty), as keyfile::WriteBlocks answers.
inline keyfile::SaveResult Build(const keyfile::Contents& contents, keyfile::Keys keys,
                                 QByteArray* out) {
    out->clear();
    const auto append = [out](QByteArrayView bytes) {
        out->append(bytes);
        return true;
    };
    const keyfile::SaveResult built = keyfile::WriteBlocks(contents, keys, append);
    if (!built.ok()) out->clear();
    return built;
}

}   // namespace whole_file
