// A file opened for reading only, without blocking: a named pipe put at the
// path cannot stop the program.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/os/file_facts.h"
#include "platform/os/file_failure.h"

namespace platform::files {

// Closed when the object goes.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when it cannot be opened; failure() says why. On Windows a file
    // another program holds shared with no one is waited for a moment first
    // (Fault::InUse when it is not let go).
    bool open(const QString& path);
    // The facts of the file that was opened (not of what is at the path now).
    Facts facts();
    // Reads up to size bytes: how many were read, 0 at the end, -1 on an error.
    qint64 read(char* buffer, qint64 size);
    // Why the last call failed.
    const Failure& failure() const { return failure_; }

private:
    qintptr handle_ = -1;
    Failure failure_;
};

}   // namespace platform::files
