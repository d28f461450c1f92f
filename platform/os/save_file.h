// A file replaced in one step, and what interrupted saves left beside it.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/os/file_failure.h"

namespace platform::files {

// A file written beside the one it replaces (named after it, ".saving-" and
// six letters or digits), held for as long as it is written, and renamed over
// it only once all of it is on disk: whatever happens meanwhile, the file at the path is
// either the old one, whole, or the new one, whole. Links are followed: the
// link stays, and the file it leads to is replaced. On POSIX systems the new
// file has the mode of the one it replaces, or is for its owner only when there
// was none; on Windows it has the security, the attributes and the creation
// time of the one it replaces (where the volume keeps them), or the
// permissions the folder gives new files when there was none, and a commit
// that meets the old file held open by another program waits a moment for it
// (Fault::InUse when it is not let go). An uncommitted file is removed when
// the object goes.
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
    // Whether the last commit put the new file in the old one's place, also
    // when a step after that failed.
    bool placed() const { return placed_; }

private:
    // Nothing left of an earlier save; the file path leads to is the target.
    void startOver(const QString& path);
    void close();

    qintptr handle_ = -1;
    bool flushed_ = false;   // all written so far is on disk
    bool placed_ = false;    // renamed over the old file by the last commit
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

// What both systems' saves share (only how names compare differs):

// A new name beside target for the file a save writes: target + ".saving-" and
// six random letters or digits.
QString NewSaveName(const QString& target);

// A pattern of the system's file search that finds every such name beside target.
QString SaveNamePattern(const QString& target);

// Whether name (a file's name alone) is one NewSaveName gives beside the file
// named target.
bool IsSaveName(const QString& name, const QString& target, Qt::CaseSensitivity names);

// The file a path leads to, through every link (the path itself when it is
// none); a link that leads nowhere gives where it leads.
QString FinalTarget(const QString& path);

}   // namespace platform::files
