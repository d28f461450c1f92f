#include "keyfile/prepared_save.h"

namespace keyfile {
namespace {

// Only a regular file is replaced: renaming over a named pipe or a device
// node (or, through a link, over /dev/zero) would put a new file in its
// place with the node's mode, often readable by everyone.
SaveResult RefusedUnlessReplaceable(const QString& path) {
    const FileKind kind = Probe(path);
    if (kind == FileKind::None || kind == FileKind::Regular || kind == FileKind::Unknown)
        return SaveResult();
    SaveResult r = SaveResult::Refused(SaveProblem::NotRegular);
    r.kind = kind;
    return r;
}

SaveResult WriteFailed(const platform::files::SaveFile& file) {
    SaveResult r = SaveResult::Refused(SaveProblem::WriteFailed);
    r.failure = file.failure();
    r.placed = file.placed();
    return r;
}

}   // namespace

SaveResult Write(const QString& path, const Contents& contents, Keys keys) {
    PreparedSave save;
    const SaveResult prepared = save.prepare(path, contents, keys);
    return prepared.ok() ? save.commit() : prepared;
}

SaveResult PreparedSave::prepare(const QString& path, const Contents& contents, Keys keys) {
    cancel();
    // Nothing is touched for a password that cannot be stored.
    if (!IsStorableSecret(contents.password)) return SaveResult::Refused(SaveProblem::BadPassword);
    if (SaveResult refused = RefusedUnlessReplaceable(path); !refused.ok()) return refused;
    // The new file is written beside the target and renamed over it only once
    // everything is on disk; a symbolic link is followed, so the link stays and
    // its target gets the new content. An existing file keeps its permissions;
    // a new one is for its owner only.
    if (!file_.open(path)) return WriteFailed(file_);
    SaveResult written = WriteBlocks(contents, keys, [this](QByteArrayView bytes) {
        return file_.write(bytes.data(), bytes.size());
    });
    if (written.ok() && !file_.flush()) written = WriteFailed(file_);
    if (!written.ok()) {
        // An entry that cannot be stored, or the system refused the write: the
        // new file goes, and the key file stays as it was.
        if (written.problem == SaveProblem::WriteFailed) written = WriteFailed(file_);
        file_.cancel();
        return written;
    }
    path_ = path;
    prepared_ = true;
    return SaveResult();
}

SaveResult PreparedSave::commit() {
    if (!prepared_) return SaveResult::Refused(SaveProblem::WriteFailed);
    prepared_ = false;
    // What is at the key file's place may have changed since the new file was written.
    if (SaveResult refused = RefusedUnlessReplaceable(path_); !refused.ok()) {
        file_.cancel();
        return refused;
    }
    if (!file_.commit()) return WriteFailed(file_);
    return SaveResult();
}

void PreparedSave::cancel() {
    prepared_ = false;
    file_.cancel();
}

}   // namespace keyfile
