// One running program per key file.
//
// The claim is keyed by the key file itself: a link to it (symbolic or hard)
// from another folder is the same key file. A run holds two locks the system
// lets go of when the process ends, however it ends: one on a lock file beside
// the key file (List.dat.lock), which guards a key file that does not exist
// yet, and, on Linux, one on the key file itself. What a lock file holds
// (nothing, garbage, the leftover of a killed run) never keeps a program from
// starting, and a run removes only its own lock file.
//
// A program that finds the key file taken asks the holder to come to the front
// over a channel named after the key file, the executable and the user,
// whatever the environment it was started from. Only the same executable of
// the same user listens there; anyone else (a copy or a hard link of the
// executable, another user) gets no answer and is told the key file is in use.
// Anyone can take that name first, though: a start talks to whoever holds it
// for a moment at most, and one that does not answer as this user's program
// is no running program to it.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/os/file_failure.h"

namespace platform {

class SingleInstance {
public:
    SingleInstance(const QString& keyFilePath, const QString& executablePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Claim {
        Ours,           // this run holds the key file (or its folder takes no files at all)
        SameProgram,    // the same program of this user holds it and was asked to come to the
                        // front, or cannot be asked: someone else has taken its channel
        OtherProgram,   // another program or another user holds it
        LockNotAFile,   // something other than a regular file (a folder, a link, ...) is at the
                        // lock's path
        LockFailed,     // the lock file cannot be made or locked; see failure()
    };
    // Takes the key file for this run. Asked once; later calls give the same answer.
    Claim claim();

    QString lockPath() const { return lockPath_; }
    // LockFailed: why, and whether the folder or the lock file is at fault.
    const files::Failure& failure() const { return failure_; }

    // Called when a later start of the same program asks this run to come to the front.
    void setRaiseHandler(std::function<void()> raise) { raise_ = std::move(raise); }

    // The lock file beside a key file.
    static QString lockPathFor(const QString& keyFilePath);

private:
    struct Held;   // what the system holds for this run: the locks and the channel
    // Lets go of it, in the system's own file, where Held is known.
    struct Release {
        void operator()(Held* held) const;
    };

    QString keyFilePath_;
    QString executablePath_;
    QString lockPath_;
    bool claimed_ = false;
    Claim claim_ = Claim::LockFailed;
    files::Failure failure_;
    std::function<void()> raise_;
    std::unique_ptr<Held, Release> held_;
};

}   // namespace platform
