// One running program per key file.
//
// The lock is a file beside the key file (List.dat.lock) on which the running
// program holds an exclusive flock(). The kernel lets go of it when the process
// ends, however it ends, so what a lock file holds (nothing, garbage, the
// leftover of a killed run) never keeps a program from starting.
//
// A program that finds the key file locked tries the holder's raise channel: a
// local socket in the user's own runtime folder, named after the key file and
// the executable. Only the same executable of the same user listens there, and
// it brings its window to the front when asked. Anyone else (a copy or a hard
// link of the executable, another user) finds no channel and is told the key
// file is in use.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class SingleInstance {
public:
    SingleInstance(const QString& keyFilePath, const QString& executablePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Claim {
        Ours,           // this run holds the key file (or its folder takes no files at all)
        SameProgram,    // the same program of this user holds it and was asked to come to the front
        OtherProgram,   // another program or another user holds it
        LockNotAFile,   // something other than a regular file (a folder, a link, ...) is at the
                        // lock's path
        LockFailed,     // the lock file cannot be made or locked; see reason()
    };
    // Takes the key file for this run. Asked once; later calls give the same answer.
    Claim claim();

    QString lockPath() const { return lockPath_; }
    // LockFailed: why, in the system's words.
    QString reason() const { return reason_; }

    // Called when a later start of the same program asks this run to come to the front.
    void setRaiseHandler(std::function<void()> raise) { raise_ = std::move(raise); }

    // The lock file beside a key file.
    static QString LockPathFor(const QString& keyFilePath);

private:
    Claim takeLock();
    bool askHolderToRaise(int patience) const;
    void listen();
    void answer();   // a later start has connected to the channel

    QString lockPath_;
    QString channelPath_;   // empty when the user has no runtime folder
    int fd_ = -1;
    bool claimed_ = false;
    Claim claim_ = Claim::LockFailed;
    QString reason_;
    std::function<void()> raise_;
    int channelFd_ = -1;   // the listening socket, while this run holds the key file
    std::unique_ptr<QSocketNotifier> channelNotifier_;
};

}   // namespace platform
