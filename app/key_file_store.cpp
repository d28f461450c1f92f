#include "app/key_file_store.h"

#include "platform/files.h"

#include <utility>

KeyFileStore::KeyFileStore(QString keyFilePath) : path_(std::move(keyFilePath)) {}

KeyFileStore::~KeyFileStore() = default;

keyfile::FileKind KeyFileStore::kind() const { return keyfile::Probe(path_); }

void KeyFileStore::removeLeftoverSaves() const { platform::files::RemoveLeftoverSaves(path_); }

void KeyFileStore::readAhead(std::function<void()> whenRead) {
    if (ahead_.valid() || reading_) return;
    ahead_ = std::async(std::launch::async, [this, path = path_, whenRead = std::move(whenRead)] {
        disk_file::Reading reading = disk_file::ReadWithoutPassword(path);
        if (whenRead) QMetaObject::invokeMethod(&inThisThread_, whenRead, Qt::QueuedConnection);
        return reading;
    });
}

keyfile::Entries KeyFileStore::entriesReadAhead() {
    if (ahead_.valid()) reading_ = ahead_.get();
    if (!reading_ || reading_->result.outcome != keyfile::ReadOutcome::Read) return {};
    return reading_->result.contents.entries;
}

keyfile::ReadResult KeyFileStore::read(const QString& typedPassword) {
    if (ahead_.valid()) reading_ = ahead_.get();
    if (!reading_ ||
        !disk_file::SurelyUnchanged(reading_->before, reading_->settled, disk_file::Look(path_))) {
        reading_.reset();   // not held beside the new read
        reading_ = disk_file::ReadWithoutPassword(path_);
    }
    keyfile::ReadResult result = keyfile::ForPassword(reading_->result, typedPassword);
    if (result.outcome == keyfile::ReadOutcome::Read ||
        result.outcome == keyfile::ReadOutcome::Empty) {
        // The file was found unchanged since it was read (Look above), or
        // was read just now.
        read_ = Read{reading_->before, reading_->settled, reading_->hash};
        reading_.reset();
    }
    return result;
}

KeyFileStore::Change KeyFileStore::changeSinceRead() const {
    const disk_file::Facts now = disk_file::Look(path_);
    // Gone, or not a file (which the write refuses to replace): nothing there to lose.
    if (!now.exists() || !now.regular()) return Change::None;
    if (!read_) return Change::Appeared;
    // Nothing has written the file since: no need to read it all again.
    if (disk_file::SurelyUnchanged(read_->facts, read_->settled, now)) return Change::None;
    // Other facts (or times too fresh to tell): the bytes decide, so that a file
    // only copied over or touched is not taken for a changed one.
    const bool same = !read_->hash.isNull() && now.size == read_->facts.size &&
                      disk_file::HashOf(path_, now.size) == read_->hash;
    return same ? Change::None : Change::Changed;
}

keyfile::SaveResult KeyFileStore::write(const keyfile::Contents& contents) const {
    return keyfile::Write(path_, contents, keyfile::DrawKeys());
}
