#include "keyfile/key_file.h"

#include <QByteArrayView>
#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "keyfile/cp932.h"
#include "keyfile/digits.h"
#include "keyfile/file_io.h"
#include "keyfile/scramble.h"

namespace keyfile {
namespace {

constexpr int kHeaderValues = 5;
constexpr int kKeyOffset = 60;   // key2 = |minute + key1 - 60| stays within 0..59
constexpr int kMaxKey1 = 93;     // key characters "!".."~" (the writer uses 1..60)
constexpr int kMaxKey2 = 94;

bool InAlphabet(QChar c) { return c.unicode() >= u'!' && c.unicode() <= u'~'; }

// Where the line starting at pos ends: at CR LF or at a lone CR; a lone LF is
// part of its line (an item name may hold one). *next is where the following
// line starts; a terminator at the very end does not start another line.
qsizetype LineEnd(QByteArrayView text, qsizetype pos, qsizetype* next) {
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

// The CRs in bytes, counted eight bytes at a time.
qsizetype CountCr(QByteArrayView bytes) {
    constexpr quint64 kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr quint64 kCrs = 0x0D0D0D0D0D0D0D0DULL;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    qsizetype count = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 x = word ^ kCrs;   // a zero byte where a CR was
        // The high bit of each byte of x that is not zero, with no carry from
        // one byte into the next: those left clear are the CRs. The multiply
        // adds up the eight bytes of 0 or 1 into the top byte.
        const quint64 nonZero = ((x & kLow7) + kLow7) | x;
        count += qsizetype(((~nonZero & ~kLow7) >> 7) * 0x0101010101010101ULL >> 56);
    }
    for (; p < end; ++p) count += *p == '\r';
    return count;
}

enum class Fetch { Ok, End, BadEncoding };

// Hands out the lines of a file one by one. The lines are cut from the bytes
// and each is decoded on its own: CR and LF are single bytes that are never part
// of a double-byte character, so the lines are those of the decoded text, and
// the first line that is not CP932 is found in reading order.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes) : bytes_(bytes) {}

    // The number the next line would have (1-based).
    int nextNumber() const { return number_ + 1; }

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

    const QByteArrayView bytes_;
    qsizetype pos_ = 0;   // where the next line starts
    int number_ = 0;
};

enum class NumberKind { Ok, Empty, Bad };

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
using digits::IsDigit;

// A number's significant digits (no leading zeros) and where the decimal point
// falls among them: its value is 0.<digits> * 10^point.
struct Decimal {
    std::string digits;
    long long point = 0;
};

// Reads the digits of s from *i on, with an optional fraction after "."; false
// when there is no digit at all.
bool ReadDigits(QStringView s, qsizetype* i, Decimal* d) {
    bool anyDigit = false;
    for (; *i < s.size() && IsDigit(s[*i]); ++*i) {
        anyDigit = true;
        if (d->digits.empty() && s[*i] == u'0') continue;
        d->digits += char(s[*i].unicode());
        ++d->point;
    }
    if (*i < s.size() && s[*i] == u'.') {
        for (++*i; *i < s.size() && IsDigit(s[*i]); ++*i) {
            anyDigit = true;
            if (d->digits.empty() && s[*i] == u'0') --d->point;
            else d->digits += char(s[*i].unicode());
        }
    }
    return anyDigit;
}

// Reads an exponent ("e" or "E", an optional sign, digits) of s from *i on,
// when there is one, into *exponent; false when it has no digits.
bool ReadExponent(QStringView s, qsizetype* i, long long* exponent) {
    *exponent = 0;
    if (*i == s.size() || (s[*i] != u'e' && s[*i] != u'E')) return true;
    ++*i;
    bool negative = false;
    if (*i < s.size() && (s[*i] == u'+' || s[*i] == u'-')) {
        negative = s[*i] == u'-';
        ++*i;
    }
    // Exact far beyond the most digits a line within the size cap can hold,
    // so that even such a line's point falls where it should.
    const digits::Run run = digits::Read(s, *i, qint64(1) << 50);
    if (run.end == *i) return false;
    *i = run.end;
    *exponent = negative ? -run.value : run.value;
    return true;
}

// The value of d rounded to the nearest integer, an exact half to the even
// one; anything beyond the 16-bit range as 100000.
long Rounded(const Decimal& d) {
    if (d.digits.empty()) return 0;
    if (d.point > 5) return 100000;
    const qsizetype count = qsizetype(d.digits.size());
    const qsizetype whole = d.point > 0 ? qsizetype(d.point) : 0;
    long magnitude = 0;
    for (qsizetype k = 0; k < whole; ++k)
        magnitude = magnitude * 10 + (k < count ? d.digits[k] - '0' : 0);
    // The fraction starts at digit `whole` when point >= 0; a negative point
    // means the fraction is below 0.1 and rounds down.
    if (d.point < 0 || whole >= count) return magnitude;
    const char first = d.digits[whole];
    bool restNonZero = false;
    for (qsizetype k = whole + 1; k < count; ++k)
        if (d.digits[k] != '0') restNonZero = true;
    if (first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1))) ++magnitude;
    return magnitude;
}

// A decimal number with optional sign, fraction and exponent, blanks around it
// ignored, rounded to the nearest integer (an exact half to the even one) and
// clamped into the 16-bit range. Worked out on the digits, so no value is
// misread through a binary fraction.
NumberKind ParseNumber(QStringView s, qint16* value) {
    qsizetype i = 0;
    qsizetype end = s.size();
    while (i < end && IsBlank(s[i])) ++i;
    while (end > i && IsBlank(s[end - 1])) --end;
    if (i == end) return NumberKind::Empty;
    s = s.first(end);

    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    Decimal d;
    if (!ReadDigits(s, &i, &d)) return NumberKind::Bad;
    long long exponent = 0;
    if (!ReadExponent(s, &i, &exponent) || i != end) return NumberKind::Bad;
    d.point += exponent;

    const long magnitude = Rounded(d);
    *value = qint16(qBound(-32768L, negative ? -magnitude : magnitude, 32767L));
    return NumberKind::Ok;
}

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

SaveResult Refused(SaveProblem problem, int entry = -1) {
    SaveResult r;
    r.problem = problem;
    r.entry = entry;
    return r;
}

}   // namespace

namespace {

// Where a file is damaged: the 1-based line and why; none when damage is None.
struct Fault {
    int line = 0;
    Damage damage = Damage::None;
    explicit operator bool() const { return damage != Damage::None; }
};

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
        const NumberKind kind = ParseNumber(text, header[i]);
        if (kind != NumberKind::Ok) return Fault{number, NumberDamage(kind, text)};
    }
    settings->alwaysOnTop = flag == 1;
    return Fault{};
}

// The entries to the end of the file, two lines each: the item name, and the
// ID (scrambled with key2 in the current layout), decoded straight onto the
// end of the entries' text.
Fault ReadEntries(LineReader& lines, bool current, qint16 key2, Entries* entries) {
    QString* const text = entries->textToAppendTo();
    for (;;) {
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

ReadResult Parse(const QByteArray& bytes, const QString& typedPassword) {
    return ForPassword(Parse(bytes), typedPassword);
}

ReadResult Read(const QString& path, const QString& typedPassword) {
    return ForPassword(Read(path, nullptr), typedPassword);
}

ReadResult Read(const QString& path, QByteArray* bytesRead) {
    QByteArray bytes;
    const ReadResult opened = file_io::ReadAll(path, &bytes);
    if (opened.outcome != ReadOutcome::Read) return opened;
    ReadResult parsed = Parse(bytes);
    if (bytesRead) *bytesRead = std::move(bytes);
    return parsed;
}

Keys KeysFromClock(int second, int minute) {
    Keys keys;
    keys.key1 = second + 1;
    keys.key2 = std::abs(minute + keys.key1 - kKeyOffset);
    return keys;
}

Keys DrawKeys() {
    const int second = QTime::currentTime().second();
    const int minute = QTime::currentTime().minute();
    return KeysFromClock(second, minute);
}

namespace {

// Turns contents into the file's bytes, a block of about kBlockBytes at a
// time, each handed to put (which returns false to stop). Each entry is checked
// as it is encoded: the first that cannot be stored stops it (BadItem, BadId),
// and what was handed on before must then be thrown away. So must it when the
// file would be larger than the reader takes (TooLarge): from there on the
// bytes are only counted, for the size the answer gives. WriteFailed (without
// a reason) when put stopped it. No more than a block is ever held.
SaveResult Emit(const Contents& contents, Keys keys,
                const std::function<bool(QByteArrayView)>& put) {
    Q_ASSERT(contents.entries.size() <= kMaxEntries);
    Q_ASSERT(keys.key1 >= 0 && keys.key1 <= kMaxKey1);
    Q_ASSERT(keys.key2 >= 0 && keys.key2 <= kMaxKey2);
    constexpr qsizetype kBlockBytes = 64 * 1024;
    QByteArray block;
    char* p = nullptr;
    qint64 before = 0;   // the bytes of the blocks before this one
    bool over = false;   // beyond kMaxFileBytes: nothing more is handed on
    const auto used = [&] { return p ? qsizetype(p - block.constData()) : 0; };
    // Where the next `most` bytes go: the block is handed on first when they
    // would not fit in it.
    const auto room = [&](qsizetype most) {
        const qsizetype inBlock = used();
        if (inBlock + most <= block.size()) return true;
        if (inBlock > 0 && !over && !put(QByteArrayView(block.constData(), inBlock))) return false;
        before += inBlock;
        if (most > block.size()) block.resize(std::max(most, kBlockBytes));
        p = block.data();
        return true;
    };
    const auto checkSize = [&] { over = over || before + used() > kMaxFileBytes; };
    const auto appendScrambled = [&p](QStringView plain, int key) {
        for (QChar c : plain) *p++ = char(ScrambleChar(c.unicode(), qint16(key)));
    };
    // The same for an ID: false, with what it wrote left behind, at a
    // character outside "!".."~".
    const auto appendScrambledId = [&p](QStringView id, int key) {
        for (QChar c : id) {
            if (!InAlphabet(c)) return false;
            *p++ = char(ScrambleChar(c.unicode(), qint16(key)));
        }
        return true;
    };
    const auto endLine = [&p] {
        *p++ = '\r';
        *p++ = '\n';
    };
    const QString& password = contents.password;
    if (!IsStorableSecret(password)) return Refused(SaveProblem::BadPassword);
    const SaveResult stopped = Refused(SaveProblem::WriteFailed);
    const qsizetype n = keys.key1 % password.size() + 1;
    const QString passwordBlock = password.left(n) + QChar(char16_t(keys.key2 + 33)) +
                                  password.mid(n);
    // The password line and the five header values, each at most six characters.
    if (!room(passwordBlock.size() + 4 + 5 * 8)) return stopped;
    *p++ = '*';
    *p++ = char(keys.key1 + 33);
    appendScrambled(passwordBlock, keys.key1);
    endLine();
    const Settings& settings = contents.settings;
    for (qint16 value : {settings.mainLeft, settings.mainTop, settings.entryLeft, settings.entryTop,
                         qint16(settings.alwaysOnTop ? 1 : 0)}) {
        const QByteArray digits = QByteArray::number(value);
        p = std::copy(digits.begin(), digits.end(), p);
        endLine();
    }
    checkSize();
    const Entries& entries = contents.entries;
    for (qsizetype j = 0; j < entries.size(); ++j) {
        const QStringView item = entries.item(j);
        const QStringView id = entries.id(j);
        // At most two bytes for each character of the item name.
        if (!room(2 * item.size() + id.size() + 4)) return stopped;
        p = cp932::EncodeLineInto(item, p);
        if (!p) return Refused(SaveProblem::BadItem, int(j));
        endLine();
        if (!appendScrambledId(id, keys.key2)) return Refused(SaveProblem::BadId, int(j));
        endLine();
        checkSize();
    }
    if (over) {
        SaveResult r = Refused(SaveProblem::TooLarge);
        r.size = before + used();
        return r;
    }
    if (used() > 0 && !put(QByteArrayView(block.constData(), used()))) return stopped;
    return SaveResult();
}

}   // namespace

SaveResult Build(const Contents& contents, Keys keys, QByteArray* out) {
    out->clear();
    const SaveResult built = Emit(contents, keys, [out](QByteArrayView bytes) {
        out->append(bytes);
        return true;
    });
    if (!built.ok()) out->clear();
    return built;
}

SaveResult Write(const QString& path, const Contents& contents, Keys keys) {
    PreparedSave save;
    const SaveResult prepared = save.prepare(path, contents, keys);
    return prepared.ok() ? save.commit() : prepared;
}

namespace {

// Only a regular file is replaced: renaming over a named pipe or a device
// node (or, through a link, over /dev/zero) would put a new file in its
// place with the node's mode, often readable by everyone.
SaveResult RefusedUnlessReplaceable(const QString& path) {
    const FileKind kind = Probe(path);
    if (kind == FileKind::None || kind == FileKind::Regular || kind == FileKind::Unknown)
        return SaveResult();
    SaveResult r = Refused(SaveProblem::NotRegular);
    r.kind = kind;
    return r;
}

SaveResult WriteFailed(const platform::files::SaveFile& file) {
    SaveResult r = Refused(SaveProblem::WriteFailed);
    r.failure = file.failure();
    return r;
}

}   // namespace

SaveResult PreparedSave::prepare(const QString& path, const Contents& contents, Keys keys) {
    cancel();
    // Nothing is touched for a password that cannot be stored.
    if (!IsStorableSecret(contents.password)) return Refused(SaveProblem::BadPassword);
    if (SaveResult refused = RefusedUnlessReplaceable(path); !refused.ok()) return refused;
    // The new file is written beside the target and renamed over it only once
    // everything is on disk; a symbolic link is followed, so the link stays and
    // its target gets the new content. An existing file keeps its permissions;
    // a new one is for its owner only.
    if (!file_.open(path)) return WriteFailed(file_);
    SaveResult written = Emit(contents, keys, [this](QByteArrayView bytes) {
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
    if (!prepared_) return Refused(SaveProblem::WriteFailed);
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

bool IsWritableId(const QString& id) {
    for (QChar c : id)
        if (!InAlphabet(c)) return false;
    return true;
}

bool IsStorableSecret(const QString& text) { return !text.isEmpty() && IsWritableId(text); }

bool IsWritableItemName(const QString& name) {
    return !name.contains(u'\r') && cp932::Representable(name);
}

}   // namespace keyfile
