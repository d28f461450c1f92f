// The key file on disk for one run: where it lives, the read made while the
// login dialog waits, what was read, whether someone else has written the file
// since, and the write at a saving exit. It returns outcomes and tells the user
// nothing; the session chooses what to say.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <future>
#include <optional>

#include "app/disk_file.h"
#include "keyfile/key_file.h"

class KeyFileStore {
public:
    // keyFilePath: List.dat beside the program.
    explicit KeyFileStore(QString keyFilePath);
    ~KeyFileStore();   // waits for a read still under way
    KeyFileStore(const KeyFileStore&) = delete;
    KeyFileStore& operator=(const KeyFileStore&) = delete;

    const QString& path() const { return path_; }

    // What stands at the key file's place now (after links).
    keyfile::FileKind kind() const;

    // Removes the new files that saves of this key file left behind when they
    // were cut short (a crash, a power cut) and that no program holds: for the
    // run that has claimed the key file, before it saves.
    void removeLeftoverSaves() const;

    // Starts reading the file in a thread of its own, unless a read is under
    // way or waiting to be used. whenRead, when given, runs in this thread's
    // event loop once the read is done (not after the store is gone).
    void readAhead(std::function<void()> whenRead = {});
    // The entries the read made ahead found (none when it found none or is not
    // done yet), before any password was checked: for what the main window
    // needs to show them quickly, never to show them.
    keyfile::Entries entriesReadAhead();
    // The file read for a typed password: the read made ahead when the file has
    // not changed since, else a fresh one (kept for another try after a wrong
    // password). Once the outcome is Read or Empty, the store remembers what the
    // file held, for changeSinceRead().
    keyfile::ReadResult read(const QString& typedPassword);

    enum class Change {
        None,       // as the run read it, or gone, or not a file (nothing there to lose)
        Changed,    // someone else has written it since the run read it
        Appeared,   // a file is there, though the run read none
    };
    Change changeSinceRead() const;

    // Writes contents atomically, with keys drawn from the clock. Safe to run
    // in a thread of its own.
    keyfile::SaveResult write(const keyfile::Contents& contents) const;

private:
    // What the file on disk held when the run read it (or that it read none).
    struct Read {
        disk_file::Facts facts;   // taken just before the bytes were read
        bool settled = false;     // and settled then
        QByteArray hash;          // BLAKE2b-256 of the bytes; null when they could not be read
    };

    QString path_;
    QObject inThisThread_;   // where whenRead runs; outlives the read ahead
    std::future<disk_file::Reading> ahead_;
    std::optional<disk_file::Reading> reading_;
    std::optional<Read> read_;
};
