// The lines of a key file's bytes, one by one, each decoded from CP932 on its
// own: CR and LF are single bytes that are never part of a double-byte
// character, so the lines are those of the decoded text, and the first line
// that is not CP932 is found in reading order.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "keyfile/cp932.h"

namespace keyfile {

// Where the line starting at pos ends: at CR LF or at a lone CR; a lone LF is
// part of its line (an item name may hold one). *next is where the following
// line starts; a terminator at the very end does not start another line.
inline qsizetype LineEnd(QByteArrayView text, qsizetype pos, qsizetype* next) {
    const qsizetype size = text.size();
    qsizetype end = text.indexOf('\r', pos);
    if (end < 0) end = size;
    qsizetype after = end;
    if (after < size) {
        if (after + 1 < size && text[after + 1] == '\n') ++after;
        ++after;
    }
    *next = after;
    return end;
}

// The CRs in bytes (what the reader reserves room by).
qsizetype CountCr(QByteArrayView bytes);

enum class Fetch { Ok, End, BadEncoding };

class LineReader {
public:
    explicit LineReader(QByteArrayView bytes) : bytes_(bytes), unendedStart_(UnendedStart(bytes)) {}

    // The number the next line would have (1-based).
    int nextNumber() const { return number_ + 1; }
    // True when the file's last line has no line end (CR LF, or a lone CR).
    bool lastLineUnended() const { return unendedStart_ >= 0; }
    // True when the next line is that line.
    bool nextIsUnendedLast() const { return pos_ == unendedStart_; }
    // Passes over the next line.
    void skip() {
        QByteArrayView bytes;
        take(&bytes);
    }

    Fetch next(QString* line) {
        QByteArrayView bytes;
        if (!take(&bytes)) return Fetch::End;
        return cp932::Decode(bytes, line) ? Fetch::Ok : Fetch::BadEncoding;
    }
    // The same, appending the line to *text.
    Fetch nextOnto(QString* text) {
        QByteArrayView bytes;
        if (!take(&bytes)) return Fetch::End;
        return cp932::DecodeAppend(bytes, text) ? Fetch::Ok : Fetch::BadEncoding;
    }

private:
    // The next line's bytes; false at the end of the file.
    bool take(QByteArrayView* line) {
        if (pos_ >= bytes_.size()) return false;
        qsizetype next = 0;
        const qsizetype end = LineEnd(bytes_, pos_, &next);
        *line = bytes_.sliced(pos_, end - pos_);
        pos_ = next;
        ++number_;
        return true;
    }

    // Where the last line starts when it has no line end, else -1.
    static qsizetype UnendedStart(QByteArrayView bytes) {
        if (bytes.isEmpty() || bytes.endsWith('\r') || bytes.endsWith("\r\n")) return -1;
        const qsizetype cr = bytes.lastIndexOf('\r');
        if (cr < 0) return 0;
        return cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
    }

    const QByteArrayView bytes_;
    const qsizetype unendedStart_;
    qsizetype pos_ = 0;   // where the next line starts
    int number_ = 0;
};

}   // namespace keyfile
