#include "app/storage.h"

#include "platform/os/file_facts.h"
#include "platform/os/save_file.h"

#include <chrono>
#include <utility>

Storage::Storage(QString keyFilePath) : path_(std::move(keyFilePath)) {}

Storage::~Storage() = default;

keyfile::FileKind Storage::kind() const { return keyfile::Probe(path_); }

reading::Facts Storage::facts() const {
    return factsForTesting_ ? *factsForTesting_ : reading::Probe(path_);
}

void Storage::removeLeftoverSaves() const { platform::files::RemoveLeftoverSaves(path_); }

void Storage::readAhead(std::function<void()> whenRead) {
    if (ahead_.valid() || reading_) return;
    ahead_ = std::async(std::launch::async, [this, path = path_, whenRead = std::move(whenRead)] {
        reading::Reading reading = reading::ReadWithoutPassword(path);
        if (whenRead) QMetaObject::invokeMethod(&inThisThread_, whenRead, Qt::QueuedConnection);
        return reading;
    });
}

keyfile::Entries Storage::entriesReadAhead() {
    if (ahead_.valid()) reading_ = ahead_.get();
    if (!reading_ || reading_->result.outcome != keyfile::ReadOutcome::Read) return {};
    return reading_->result.contents.entries;
}

keyfile::ReadResult Storage::read(const QString& typedPassword) {
    if (ahead_.valid()) reading_ = ahead_.get();
    if (!reading_ || !reading::SurelyUnchanged(reading_->before, reading_->settled, facts())) {
        reading_.reset();   // not held beside the new read
        reading_ = reading::ReadWithoutPassword(path_);
    }
    keyfile::ReadResult result = keyfile::ForPassword(reading_->result, typedPassword);
    if (result.outcome == keyfile::ReadOutcome::Read ||
        result.outcome == keyfile::ReadOutcome::Empty) {
        // The file was found unchanged since it was read (Probe above), or
        // was read just now.
        read_ = Read{reading_->before, reading_->settled, reading_->hash};
        reading_.reset();
    }
    return result;
}

Storage::Change Storage::changeSinceRead() const {
    const reading::Facts now = facts();
    // Gone, or not a file (which the write refuses to replace): nothing there to lose.
    if (!now.exists() || !now.regular()) return Change::None;
    if (!read_) return Change::Appeared;
    // Nothing has written the file since: no need to read it all again.
    if (reading::SurelyUnchanged(read_->facts, read_->settled, now)) return Change::None;
    // Other facts (or times too fresh to tell): the bytes decide, so that a file
    // only copied over or touched is not taken for a changed one.
    const bool same = !read_->hash.isNull() && now.size == read_->facts.size &&
                      reading::HashOf(path_, now.size) == read_->hash;
    return same ? Change::None : Change::Changed;
}

keyfile::SaveResult Storage::write(const keyfile::Contents& contents) {
    if (writeAhead_.valid()) {
        writeAhead_.get();
        const std::unique_ptr<keyfile::PreparedSave> ahead = std::move(aheadSave_->save);
        aheadSave_.reset();
        const bool forThese = aheadFor_ == contents;
        aheadFor_ = {};
        // Written for other contents (or it failed, and a fresh try may not):
        // its file goes, and the save is written anew.
        if (ahead && ahead->prepared() && forThese) return placedAsRead(ahead->commit());
    }
    return placedAsRead(keyfile::Write(path_, contents, keyfile::DrawKeys()));
}

keyfile::SaveResult Storage::placedAsRead(keyfile::SaveResult result) {
    // A save that failed after its file took the key file's place (the
    // folder's sync) leaves the window open for another try: the file there
    // is this run's own, and the next try must not take it for someone
    // else's change.
    if (!result.ok() && result.placed) {
        const reading::Facts now = facts();
        read_ = Read{now, platform::files::Settled(now), reading::HashOf(path_, now.size)};
    }
    return result;
}

void Storage::writeAhead(const keyfile::Contents& contents) {
    if (writeAhead_.valid() && aheadFor_ == contents) return;   // under way already
    dropWriteAhead();
    aheadFor_ = contents;
    aheadSave_ = std::make_shared<Ahead>();
    writeAhead_ = std::async(std::launch::async, [path = path_, contents, ahead = aheadSave_,
                                                  step = aheadStepForTesting_] {
        auto save = std::make_unique<keyfile::PreparedSave>();
        save->prepare(path, contents, keyfile::DrawKeys());
        if (step) step(AheadStep::Written);
        {
            const std::lock_guard<std::mutex> hold(ahead->lock);
            if (!ahead->dropped) ahead->save = std::move(save);
        }
        save.reset();   // dropped meanwhile: its file goes
        if (step) step(AheadStep::HandedOver);
    });
}

void Storage::dropWriteAhead() {
    using namespace std::chrono_literals;
    std::erase_if(dropped_,
                  [](const Writing& w) { return w.wait_for(0s) == std::future_status::ready; });
    aheadFor_ = {};
    if (!writeAhead_.valid()) return;
    std::unique_ptr<keyfile::PreparedSave> written;
    {
        const std::lock_guard<std::mutex> hold(aheadSave_->lock);
        aheadSave_->dropped = true;
        written = std::move(aheadSave_->save);
    }
    aheadSave_.reset();
    written.reset();   // handed over already: its file goes now
    // A thread still under way throws its file away itself, once written; the
    // end waits for it.
    if (writeAhead_.wait_for(0s) == std::future_status::ready) writeAhead_ = {};
    else dropped_.push_back(std::move(writeAhead_));
}

void Storage::finishDroppedWrites() { dropped_.clear(); }

void Storage::setWriteAheadStepForTesting(std::function<void(AheadStep)> step) {
    aheadStepForTesting_ = std::move(step);
}
