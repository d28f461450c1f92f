/*
 * Pairs a read of the key file with the facts probed before it, so that a later look can settle by
 * facts alone, or else by hash, whether the bytes changed.
 */
#include "app/reading.h"

#include <QCryptographicHash>

#include "platform/os/read_only_file.h"

namespace reading {

QByteArray HashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

// Opened without blocking, so that a file swapped for a FIFO meanwhile cannot
// stop the program.
QByteArray HashOf(const QString& path, qint64 size) {
    platform::files::ReadOnlyFile file;
    if (!file.open(path)) return QByteArray();
    const platform::files::Facts facts = file.facts();
    if (!facts.regular() || facts.size != size) return QByteArray();
    QCryptographicHash digest(QCryptographicHash::Blake2b_256);
    char buffer[65536];
    qint64 total = 0;
    qint64 n = 0;
    // A file that keeps growing ends the loop soon after total passes size.
    while ((n = file.read(buffer, sizeof buffer)) > 0 && total <= size) {
        digest.addData(QByteArrayView(buffer, n));
        total += n;
    }
    // A file cut from 10 bytes to 8 meanwhile ends with total 8: null, not a partial hash.
    return n == 0 && total == size ? digest.result() : QByteArray();
}

Reading ReadWithoutPassword(const QString& path) {
    Reading reading;
    // Probed before the read, so that a write during it shows later as changed facts.
    reading.before = Probe(path);
    reading.settled = platform::files::Settled(reading.before);
    QByteArray bytes;
    reading.result = keyfile::Read(path, &bytes);
    if (reading.result.outcome == keyfile::ReadOutcome::Read ||
        reading.result.outcome == keyfile::ReadOutcome::Empty)
        reading.hash = HashOf(bytes);
    return reading;
}

bool SurelyUnchanged(const Facts& before, bool settled, const Facts& now) {
    return settled && now == before;
}

}   // namespace reading
