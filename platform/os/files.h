// Files as the system keeps them: what is at a path, a file opened for
// reading that never makes the program wait, and a file replaced in one step.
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

Facts Look(const QString& path);

// Why a call on a file failed, in the terms the user is told.
enum class Fault {
    None,
    NoPermission,   // not allowed (see subject: the file, or the folder it is in)
    NotFound,       // the file, or the folder it was to be in, is not there
    ReadOnlyDisk,   // the disk (the file system) takes no writes
    DiskFull,       // no space left on the disk
    QuotaFull,      // the space the user may take on the disk is used up
    SizeLimit,      // larger than the system lets a file (or this process) grow
    DiskError,      // the disk failed to read or write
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

// True when facts just taken show a file whose last write and last change lie
// further back than the coarsest step of a file system's clock (2 seconds, on
// FAT): any later write then surely gives it other facts. A file written just
// now may be written again within the same step and keep its times; only its
// bytes tell then.
bool Settled(const Facts& facts);

// A file opened for reading only, without blocking: a named pipe put at the
// path cannot stop the program. Closed when the object goes.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when it cannot be opened; error() says why.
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

// A file written beside the one it replaces (named after it, ".saving-" and
// six letters or digits), held for as long as it is written, and renamed over
// it only once all of it is on disk: whatever happens meanwhile, the file at the path is
// either the old one, whole, or the new one, whole. Links are followed: the
// link stays, and the file it leads to is replaced. On POSIX systems the new
// file has the mode of the one it replaces, or is for its owner only when there
// was none; on Windows it has the permissions the folder gives new files. An
// uncommitted file is removed when the object goes.
class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the new file beside the one at path. False when it cannot;
    // failure() says why, and nothing was created.
    bool open(const QString& path);
    // Writes all of data, or fails.
    bool write(const char* data, qint64 size);
    // Puts all that was written on disk, not yet in the old file's place; a
    // commit after it has only the rename left to do. False when it could
    // not: the new file is gone.
    bool flush();
    // Puts the new file on disk (unless flushed since the last write) and in
    // the old one's place, and the folder on disk with it, so that the save
    // survives a power cut. False when it could not: the old file is as it
    // was, the new one gone (or, when only the folder could not be synced,
    // the new file is in place but may not last).
    bool commit();
    // Throws the new file away.
    void cancel();
    const Failure& failure() const { return failure_; }

private:
    void close();

    qintptr handle_ = -1;
    bool flushed_ = false;   // all written so far is on disk
    QString temporary_;      // the new file's name until it is renamed
    QString target_;         // the file it replaces, links followed
    Failure failure_;
};

// Removes what interrupted saves of the file at path left beside it: the new
// files SaveFile names, that no running program holds (a program killed while
// it saved, or the power gone). Nothing else is touched: not another name, not
// a folder or a link, not a file of another user, not one still being written.
// Returns how many were removed.
int RemoveLeftoverSaves(const QString& path);

// The failure a system error number stands for (errno; on Windows a
// GetLastError code); subject is what the call was on.
Failure SystemFailure(int code, Subject subject);

}   // namespace platform::files
