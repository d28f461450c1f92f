/*
 * Reads a whole regular file into memory, up to kMaxFileBytes. ReadCapped checks the path, opens
 * it, checks the open file and passes its reads to ReadToCap, which fills one buffer until the
 * source ends. On any outcome but Read, bytes is left empty.
 */
#include "keyfile/capped_read.h"

#include <algorithm>

#include "platform/os/read_only_file.h"

namespace keyfile {
namespace {

ReadResult Outcome(ReadOutcome outcome) {
    ReadResult r;
    r.outcome = outcome;
    return r;
}

ReadResult Unreadable(const platform::files::Failure& failure) {
    ReadResult r = Outcome(ReadOutcome::Unreadable);
    r.failure = failure;
    return r;
}

ReadResult NotRegular(FileKind kind) {
    ReadResult r = Outcome(ReadOutcome::NotRegular);
    r.kind = kind;
    return r;
}

ReadResult TooLarge(qint64 size) {
    ReadResult r = Outcome(ReadOutcome::TooLarge);
    r.size = size;
    return r;
}

}   // namespace

ReadResult ReadCapped(const QString& path, QByteArray* bytes) {
    bytes->clear();
    // A look before opening keeps the program from opening a device at all
    // (opening some has effects of its own); the check on the open file covers
    // a file swapped in between.
    const FileKind before = Probe(path);
    // Unknown and None go on to the open, so that a failure there supplies the details.
    if (before != FileKind::Regular && before != FileKind::Unknown && before != FileKind::None)
        return NotRegular(before);
    platform::files::ReadOnlyFile file;
    if (!file.open(path)) return Unreadable(file.failure());
    const platform::files::Facts facts = file.facts();
    if (facts.kind == FileKind::Unknown) return Unreadable(file.failure());
    if (!facts.regular()) return NotRegular(facts.kind);
    // Refuses early by the reported size; a file that grows during reading is still stopped by
    // ReadToCap.
    if (facts.size > kMaxFileBytes) return TooLarge(facts.size);
    const auto read = [&file](char* into, qint64 most) { return file.read(into, most); };
    const ReadResult r = ReadToCap(read, facts.size, bytes);
    // ReadToCap only knows that a read failed, so the file's own failure is added here.
    return r.outcome == ReadOutcome::Unreadable ? Unreadable(file.failure()) : r;
}

ReadResult ReadToCap(const std::function<qint64(char*, qint64)>& read, qint64 sizeGuess,
                     QByteArray* bytes) {
    bytes->clear();
    // Reading stops one byte past the cap.
    QByteArray buffer(qsizetype(qBound<qint64>(0, sizeGuess, kMaxFileBytes)) + 1,
                      Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        // Growing before the read keeps the request above zero bytes, whose result of 0 would pass
        // for the end. With a right guess of 100 the buffer has 101 bytes, and the spare one lets
        // the final read return 0 without growing.
        if (used == buffer.size()) {
            // The buffer never exceeds kMaxFileBytes + 1, so the size reported here is the bytes
            // read so far, not the source's full length.
            if (used > kMaxFileBytes) return TooLarge(used);
            buffer.resize(
                std::min<qsizetype>(std::max<qsizetype>(used * 2, 4096), kMaxFileBytes + 1));
        }
        const qint64 got = read(buffer.data() + used, buffer.size() - used);
        if (got < 0) return Outcome(ReadOutcome::Unreadable);
        if (got == 0) break;
        used += qsizetype(got);
    }
    buffer.resize(used);
    *bytes = std::move(buffer);
    return Outcome(ReadOutcome::Read);
}

}   // namespace keyfile
