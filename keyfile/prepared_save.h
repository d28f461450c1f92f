// Saving a key file on disk atomically: a new file written beside it, then
// renamed over it, in one step (Write) or in two (PreparedSave).
#pragma once

#include <QString>

#include "keyfile/layout.h"
#include "keyfile/writer.h"
#include "platform/os/save_file.h"

namespace keyfile {

// Builds and writes atomically, a block at a time, checking each entry as it
// is encoded: the old file stays whole unless the new one is completely
// written, also when an entry turns out not to be storable or the file too
// large (the answer is then as WriteBlocks'). A new file is readable and writable by its owner
// only; a regular file keeps its mode; anything else at path (a folder, a named pipe,
// a device, also behind a link) is refused and left as it is.
SaveResult Write(const QString& path, const Contents& contents, Keys keys);

// Write in two steps, for a save that may be asked for a moment later:
// prepare() does all of it but the last step, which commit() then does
// quickly, giving the new file, already on disk, the key file's place. Until
// the commit the key file is as it was. A save prepared and not committed is
// thrown away by cancel(), or when the object goes.
class PreparedSave {
public:
    // Write's answer for all but the rename; prepared() only when it is ok.
    SaveResult prepare(const QString& path, const Contents& contents, Keys keys);
    bool prepared() const { return prepared_; }
    // Write's answer for the whole save. As Write, it refuses (the new file
    // thrown away) when the key file's place now holds something else than a
    // regular file.
    SaveResult commit();
    void cancel();

private:
    QString path_;
    platform::files::SaveFile file_;
    bool prepared_ = false;
};

}   // namespace keyfile
