#include "app/key_file_store.h"

#include "platform/os/file_facts.h"
#include "platform/os/save_file.h"

#include <chrono>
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

keyfile::SaveResult KeyFileStore::write(const keyfile::Contents& contents) {
    if (writeAhead_.valid()) {
        const std::unique_ptr<keyfile::PreparedSave> ahead = writeAhead_.get();
        const bool forThese = aheadFor_ == contents;
        aheadFor_ = {};
        // Written for other contents (or it failed, and a fresh try may not):
        // its file goes, and the save is written anew.
        if (ahead->prepared() && forThese) return ahead->commit();
    }
    return keyfile::Write(path_, contents, keyfile::DrawKeys());
}

void KeyFileStore::writeAhead(const keyfile::Contents& contents) {
    if (writeAhead_.valid() && aheadFor_ == contents) return;   // under way already
    dropWriteAhead();
    aheadFor_ = contents;
    aheadDropped_ = std::make_shared<std::atomic<bool>>(false);
    writeAhead_ = std::async(std::launch::async, [path = path_, contents, dropped = aheadDropped_] {
        auto save = std::make_unique<keyfile::PreparedSave>();
        save->prepare(path, contents, keyfile::DrawKeys());
        if (*dropped) save->cancel();   // dropped meanwhile
        return save;
    });
}

void KeyFileStore::dropWriteAhead() {
    using namespace std::chrono_literals;
    std::erase_if(dropped_,
                  [](const Writing& w) { return w.wait_for(0s) == std::future_status::ready; });
    aheadFor_ = {};
    if (!writeAhead_.valid()) return;
    *aheadDropped_ = true;
    // A written one goes with its future; one still being written throws its
    // file away itself, once written.
    if (writeAhead_.wait_for(0s) == std::future_status::ready) writeAhead_ = {};
    else dropped_.push_back(std::move(writeAhead_));
}

void KeyFileStore::finishDroppedWrites() { dropped_.clear(); }
