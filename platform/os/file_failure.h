// Why a call on a file failed, in the terms the user is told, from the
// system's own number for it.
#pragma once

#include <QString>

namespace platform::files {

enum class Fault {
    None,
    NoPermission,   // not allowed (see subject: the file, or the folder it is in)
    NotFound,       // the file, or the folder it was to be in, is not there
    ReadOnlyDisk,   // the disk (the file system) takes no writes
    DiskFull,       // no space left on the disk
    QuotaFull,      // the space the user may take on the disk is used up
    SizeLimit,      // larger than the system lets a file (or this process) grow
    DiskError,      // the disk failed to read or write
    InUse,          // another program holds the file open (on Windows: a virus
                    // scanner, a backup or sync tool, an editor), still after
                    // the program waited for it
    LinkLoop,       // links that lead round in a circle, never to a file
    Other,          // anything else: see code
};
// What is at fault: the file itself, the folder it is in (creating or
// renaming a file there), or the disk.
enum class Subject { File, Folder };
struct Failure {
    Fault fault = Fault::None;
    Subject subject = Subject::File;
    int code = 0;     // the system's own number for it
    QString system;   // and its own words for it (not shown to the user)
    bool failed() const { return fault != Fault::None; }
};

// The failure a system error number stands for (errno; on Windows a
// GetLastError code); subject is what the call was on.
Failure SystemFailure(int code, Subject subject);

}   // namespace platform::files
