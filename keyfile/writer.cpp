#include "keyfile/writer.h"

#include <algorithm>

#include "keyfile/cp932.h"
#include "keyfile/scramble.h"

namespace keyfile {
namespace {

constexpr int kMaxKey1 = 93;   // key characters "!".."~" (the writer uses 1..60)
constexpr int kMaxKey2 = 94;
constexpr qsizetype kBlockBytes = 64 * 1024;

// Each of these writes from out on and returns the end of what it wrote.
char* PutLineEnd(char* out) {
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

char* PutScrambled(QStringView plain, int key, char* out) {
    for (QChar c : plain) *out++ = char(ScrambleChar(c.unicode(), qint16(key)));
    return out;
}

// The same for an ID: nullptr, with what it wrote left behind, at a character
// outside "!".."~".
char* PutScrambledId(QStringView id, int key, char* out) {
    for (QChar c : id) {
        if (!InAlphabet(c)) return nullptr;
        *out++ = char(ScrambleChar(c.unicode(), qint16(key)));
    }
    return out;
}

// The most bytes PutHead writes: the password block and "*", K1, then five
// values of at most six characters, each line with its CR LF.
qsizetype HeadBytes(const QString& password) { return password.size() + 1 + 4 + 5 * 8; }

// The password line and the five header values.
char* PutHead(const Contents& contents, Keys keys, char* out) {
    const QString& password = contents.password;
    const qsizetype n = keys.key1 % password.size() + 1;
    const QString passwordBlock = password.left(n) + QChar(char16_t(keys.key2 + 33)) +
                                  password.mid(n);
    *out++ = '*';
    *out++ = char(keys.key1 + 33);
    out = PutLineEnd(PutScrambled(passwordBlock, keys.key1, out));
    const Settings& settings = contents.settings;
    for (qint16 value : {settings.mainLeft, settings.mainTop, settings.entryLeft, settings.entryTop,
                         qint16(settings.alwaysOnTop ? 1 : 0)}) {
        const QByteArray digits = QByteArray::number(value);
        out = PutLineEnd(std::copy(digits.begin(), digits.end(), out));
    }
    return out;
}

// The file's bytes gathered into blocks, each handed on when the next bytes
// would not fit; once the file has grown beyond kMaxFileBytes nothing more is
// handed on, and the bytes are only counted.
class Blocks {
public:
    explicit Blocks(const std::function<bool(QByteArrayView)>& put) : put_(put) {}

    // Where the next `most` bytes at most go, the block before handed on when
    // they would not fit in it; nullptr when put stopped.
    char* room(qsizetype most) {
        const qsizetype inBlock = used();
        if (inBlock + most <= block_.size()) return end_;
        if (inBlock > 0 && !over_ && !put_(QByteArrayView(block_.constData(), inBlock)))
            return nullptr;
        before_ += inBlock;
        if (most > block_.size()) block_.resize(std::max(most, kBlockBytes));
        end_ = block_.data();
        return end_;
    }
    // The bytes from room() on up to end are the file's.
    void wrote(char* end) {
        end_ = end;
        over_ = over_ || size() > kMaxFileBytes;
    }
    bool over() const { return over_; }
    qint64 size() const { return before_ + used(); }
    // Hands on the last block; false when put stopped.
    bool finish() { return used() == 0 || put_(QByteArrayView(block_.constData(), used())); }

private:
    qsizetype used() const { return end_ ? qsizetype(end_ - block_.constData()) : 0; }

    const std::function<bool(QByteArrayView)>& put_;
    QByteArray block_;
    char* end_ = nullptr;   // where the block's bytes end
    qint64 before_ = 0;     // the bytes of the blocks before this one
    bool over_ = false;     // beyond kMaxFileBytes: nothing more is handed on
};

}   // namespace

SaveResult WriteBlocks(const Contents& contents, Keys keys,
                       const std::function<bool(QByteArrayView)>& put) {
    Q_ASSERT(contents.entries.size() <= kMaxEntries);
    Q_ASSERT(keys.key1 >= 0 && keys.key1 <= kMaxKey1);
    Q_ASSERT(keys.key2 >= 0 && keys.key2 <= kMaxKey2);
    using Problem = SaveProblem;
    if (!IsStorableSecret(contents.password)) return SaveResult::Refused(Problem::BadPassword);
    const SaveResult stopped = SaveResult::Refused(Problem::WriteFailed);
    Blocks blocks(put);
    char* out = blocks.room(HeadBytes(contents.password));
    if (!out) return stopped;
    blocks.wrote(PutHead(contents, keys, out));
    const Entries& entries = contents.entries;
    for (qsizetype j = 0; j < entries.size(); ++j) {
        const QStringView item = entries.item(j);
        const QStringView id = entries.id(j);
        // At most two bytes for each character of the item name.
        out = blocks.room(2 * item.size() + id.size() + 4);
        if (!out) return stopped;
        out = cp932::EncodeLineInto(item, out);
        if (!out) return SaveResult::Refused(Problem::BadItem, int(j));
        out = PutScrambledId(id, keys.key2, PutLineEnd(out));
        if (!out) return SaveResult::Refused(Problem::BadId, int(j));
        blocks.wrote(PutLineEnd(out));
    }
    if (blocks.over()) {
        SaveResult r = SaveResult::Refused(Problem::TooLarge);
        r.size = blocks.size();
        return r;
    }
    return blocks.finish() ? SaveResult() : stopped;
}

}   // namespace keyfile
