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
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/reading.h"
#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"

class Storage {
public:
    // keyFilePath: List.dat beside the program.
    explicit Storage(QString keyFilePath);
    ~Storage();   // waits for a read still under way
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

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

    // Writes contents atomically, with keys drawn from the clock: with the
    // file written ahead when it was written for these contents, else anew.
    // Safe to run in a thread of its own while this thread waits for it.
    keyfile::SaveResult write(const keyfile::Contents& contents);

    // Starts writing contents beside the key file in a thread of its own, for
    // a save that may come a moment later (its command under way): the file
    // is then ready, and the save has only to put it in place. Nothing changes
    // on disk but a new file.
    void writeAhead(const keyfile::Contents& contents);
    // Throws away the file written ahead, if any: at once, or, while it is
    // still being written (a slow disk), as soon as it is. Never waits.
    void dropWriteAhead();
    // Waits until the files dropped while they were being written are gone.
    void finishDroppedWrites();

    // Where the thread of a write ahead stands when it calls the step given to
    // setWriteAheadStepForTesting (in that thread).
    enum class AheadStep {
        Written,      // its file written, not yet handed over
        HandedOver,   // kept for the save, or thrown away when dropped; the thread ends next
    };
    // A test holds the thread of the next writes ahead at each step, to drop
    // them at a chosen moment.
    void setWriteAheadStepForTesting(std::function<void(AheadStep)> step);
    // From now on the key file's facts, as the store looks at them after its
    // read, are the ones given: a file system whose clock has not moved on.
    void setFactsForTesting(std::optional<reading::Facts> facts) { factsForTesting_ = facts; }

private:
    reading::Facts facts() const;
    keyfile::SaveResult placedAsRead(keyfile::SaveResult result);

    // What the file on disk held when the run read it (or that it read none).
    struct Read {
        reading::Facts facts;   // taken just before the bytes were read
        bool settled = false;   // and settled then
        QByteArray hash;        // BLAKE2b-256 of the bytes; null when they could not be read
    };

    // A save written ahead, between its thread and this one. Whichever of
    // the two comes second, the thread with the written file or the drop,
    // throws the file away: the thread when it finds the save dropped, the
    // drop when it finds the file handed over.
    struct Ahead {
        std::mutex lock;
        bool dropped = false;
        std::unique_ptr<keyfile::PreparedSave> save;   // handed over once written
    };
    using Writing = std::future<void>;

    QString path_;
    QObject inThisThread_;   // where whenRead runs; outlives the read ahead
    // The save written ahead, what for, and its thread.
    std::shared_ptr<Ahead> aheadSave_;
    keyfile::Contents aheadFor_;
    Writing writeAhead_;
    std::vector<Writing> dropped_;   // threads of drops, until they have ended
    std::function<void(AheadStep)> aheadStepForTesting_;
    std::optional<reading::Facts> factsForTesting_;
    std::future<reading::Reading> ahead_;
    std::optional<reading::Reading> reading_;
    std::optional<Read> read_;
};
