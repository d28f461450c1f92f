// What both fuzz targets share: the seed files' passwords, and a check that
// stops the run at a failure.
#pragma once

#include <QString>
#include <cstdlib>

#include "keyfile/reader.h"

namespace fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// Reads with each password of the seed files in turn (so that the fuzzer gets
// past the password line) until one is not wrong; *password is the last tried.
template <typename ReadFn>
keyfile::ReadResult WithSeedPasswords(ReadFn read, QString* password) {
    keyfile::ReadResult r;
    for (const char* candidate : {"Secret9", "pw", "a"}) {
        *password = QString::fromLatin1(candidate);
        r = read(*password);
        if (r.outcome != keyfile::ReadOutcome::WrongPassword) break;
    }
    return r;
}

}   // namespace fuzz
