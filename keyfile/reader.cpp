#include "keyfile/reader.h"

#include "keyfile/capped_read.h"
#include "keyfile/header_number.h"
#include "keyfile/line_reader.h"
#include "keyfile/scramble.h"

namespace keyfile {
namespace {

constexpr int kHeaderValues = 5;

// Where a file is damaged: the 1-based line and why; none when damage is None.
struct Fault {
    int line = 0;
    Damage damage = Damage::None;
    explicit operator bool() const { return damage != Damage::None; }
};

ReadResult DamagedAt(bool currentLayout, int line, Damage damage) {
    ReadResult r;
    r.outcome = ReadOutcome::Damaged;
    r.currentLayout = currentLayout;
    r.line = line;
    r.damage = damage;
    return r;
}

// A written password line never holds an LF, nor does a header value: one that
// does comes from a file whose lines end in LF alone, not in CR LF.
Damage NumberDamage(NumberKind kind, QStringView line) {
    if (line.contains(u'\n')) return Damage::LfLineEnds;
    return kind == NumberKind::Empty ? Damage::EmptyNumber : Damage::NotANumber;
}

// A current-layout line 1: "*", K1, then the password block scrambled with key1,
// with K2 (the entries' key) inside it. *passwordRead once the password is in
// *password, which may be before a fault.
Fault ReadPasswordLine(const QString& line, QString* password, bool* passwordRead, qint16* key2) {
    if (line.contains(u'\n')) return Fault{1, Damage::LfLineEnds};
    const qsizetype a = line.size();
    if (a < 4) return Fault{1, Damage::ShortPasswordLine};
    if (!InAlphabet(line[1])) return Fault{1, Damage::BadKeyCharacter};
    const int key1 = line[1].unicode() - 33;
    const QString plain = Unscramble(line, qint16(key1));
    const qsizetype n = key1 % (a - 3) + 1;
    *password = plain.mid(2, n);
    if (n + 3 < a) *password += plain.right(a - n - 3);
    *passwordRead = true;
    // A written K2 always unscrambles into "!".."~" (key 94, stored as DEL,
    // comes back as "!", its equal); anything else would turn every ID into
    // nonsense.
    const QChar k2 = plain[n + 2];
    if (!InAlphabet(k2)) return Fault{1, Damage::BadKeyCharacter};
    *key2 = qint16(k2.unicode() - 33);
    return Fault{};
}

// The five header values; first: the older layout's line 1, which is the first
// of them (null in the current layout, where they follow the password line).
Fault ReadHeader(LineReader& lines, const QString* first, Settings* settings) {
    qint16 flag = 0;
    qint16* const header[kHeaderValues] = {&settings->mainLeft, &settings->mainTop,
                                           &settings->entryLeft, &settings->entryTop, &flag};
    QString text;
    for (int i = 0; i < kHeaderValues; ++i) {
        int number = 1;
        if (i == 0 && first) {
            text = *first;
        } else {
            number = lines.nextNumber();
            switch (lines.next(&text)) {
            case Fetch::End: return Fault{number, Damage::MissingHeader};
            case Fetch::BadEncoding: return Fault{number, Damage::BadEncoding};
            case Fetch::Ok: break;
            }
        }
        const NumberKind kind = ParseHeaderNumber(text, header[i]);
        if (kind != NumberKind::Ok) return Fault{number, NumberDamage(kind, text)};
    }
    settings->alwaysOnTop = flag == 1;
    return Fault{};
}

// The entries to the end of the file, two lines each: the item name, and the
// ID (scrambled with key2 in the current layout), decoded straight onto the
// end of the entries' text. An item name that is the file's last line and has
// no line end is what is left of an entry cut off: no entry.
Fault ReadEntries(LineReader& lines, bool current, qint16 key2, Entries* entries) {
    QString* const text = entries->textToAppendTo();
    for (;;) {
        if (lines.nextIsUnendedLast()) {
            lines.skip();
            return Fault{};
        }
        const int itemLine = lines.nextNumber();
        const qsizetype start = text->size();
        const Fetch got = lines.nextOnto(text);
        if (got == Fetch::End) return Fault{};
        if (entries->size() == kMaxEntries) return Fault{itemLine, Damage::TooManyEntries};
        if (got == Fetch::BadEncoding) return Fault{itemLine, Damage::BadEncoding};
        const qsizetype idStart = text->size();
        switch (lines.nextOnto(text)) {
        case Fetch::End: return Fault{itemLine + 1, Damage::MissingId};
        case Fetch::BadEncoding: return Fault{itemLine + 1, Damage::BadEncoding};
        case Fetch::Ok: break;
        }
        // Unscrambled where it stands: each character on its own.
        if (current) {
            char16_t* const id = reinterpret_cast<char16_t*>(text->data()) + idStart;
            UnscrambleInto(QStringView(id, text->size() - idStart), key2, id);
        }
        entries->appendWritten(start, idStart - start);
    }
}

}   // namespace

ReadResult Parse(const QByteArray& bytes) {
    ReadResult result;
    if (bytes.isEmpty()) {
        result.outcome = ReadOutcome::Empty;
        return result;
    }
    LineReader lines(bytes);
    // Line 1 is the password line, or the older layout's first header value.
    QString first;
    if (lines.next(&first) != Fetch::Ok) return DamagedAt(false, 1, Damage::BadEncoding);
    const bool current = first.startsWith(u'*');
    result.currentLayout = current;
    Contents& c = result.contents;

    qint16 key2 = 0;
    Fault fault;
    if (current) fault = ReadPasswordLine(first, &c.password, &result.passwordRead, &key2);
    if (!fault) {
        // Two lines an entry: room for them all at once, and for their text,
        // which is at most a character for each byte that does not end a line.
        const qsizetype crs = CountCr(bytes);
        c.entries.reserve(qMin<qsizetype>(crs / 2, kMaxEntries), bytes.size() - crs);
        fault = ReadHeader(lines, current ? nullptr : &first, &c.settings);
    }
    if (!fault) fault = ReadEntries(lines, current, key2, &c.entries);
    if (fault) {
        // Damage found once the file's password is known: which of the two the
        // user is told depends on the password typed.
        ReadResult damaged = DamagedAt(current, fault.line, fault.damage);
        damaged.passwordRead = result.passwordRead;
        damaged.contents.password = c.password;
        return damaged;
    }
    result.outcome = ReadOutcome::Read;
    if (lines.lastLineUnended())
        result.unendedLastLine = UnendedLastLine{lines.nextNumber() - 1, c.entries.size() - 1};
    return result;
}

ReadResult ForPassword(ReadResult parsed, const QString& typedPassword) {
    if (parsed.currentLayout && parsed.passwordRead && parsed.contents.password != typedPassword) {
        ReadResult wrong;
        wrong.outcome = ReadOutcome::WrongPassword;
        wrong.currentLayout = true;
        return wrong;
    }
    if (parsed.outcome != ReadOutcome::Read) parsed.contents = Contents();
    return parsed;
}

ReadResult Read(const QString& path, QByteArray* bytesRead) {
    QByteArray bytes;
    const ReadResult opened = ReadCapped(path, &bytes);
    if (opened.outcome != ReadOutcome::Read) return opened;
    ReadResult parsed = Parse(bytes);
    if (bytesRead) *bytesRead = std::move(bytes);
    return parsed;
}

}   // namespace keyfile
