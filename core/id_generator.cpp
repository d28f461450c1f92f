#include "core/id_generator.h"

#include <cmath>

#include "keyfile/digits.h"
#include "platform/os/random.h"

namespace id_generator {

int Total(Classes classes) {
    return (classes.upper ? 26 : 0) + (classes.lower ? 26 : 0) + (classes.digits ? 10 : 0) +
           (classes.symbols ? 28 : 0);
}

int CharacterCode(int drawn, Classes classes) {
    int code = drawn;
    if (!classes.symbols) code += 15;                // "!".."/"
    if (code >= 48 && !classes.digits) code += 10;   // "0".."9"
    if (code >= 58 && !classes.symbols) code += 7;   // ":".."@"
    if (code >= 65 && !classes.upper) code += 26;    // "A".."Z"
    if (code >= 91 && !classes.symbols) code += 6;   // "[".."`"
    return code;                                     // "a".."z" lie on top: no step
}

namespace {

// Bytes for n draws below bound: on average 256 / accepted a draw, with room
// for about four standard deviations more (one is at most 0.86 sqrt(n) for the
// generator's bounds, up to 90), so that a second call is rare.
qsizetype BytesFor(int n, int bound) {
    return qsizetype(n) * 256 / AcceptedBytes(bound) + qsizetype(3.5 * std::sqrt(double(n))) + 8;
}

}   // namespace

SystemDraws::SystemDraws(int expected, int bound)
    : bytes_(BytesFor(qMax(expected, 0), qBound(1, bound, 256)), Qt::Uninitialized) {
    platform::FillRandom(bytes_.data(), size_t(bytes_.size()));
}

SystemDraws::~SystemDraws() { platform::Wipe(bytes_.data(), size_t(bytes_.size())); }

void SystemDraws::refill() {
    platform::FillRandom(bytes_.data(), size_t(bytes_.size()));
    next_ = 0;
}

namespace {

// A candidate from any source of draws; the generator's own source is called
// directly, the tests' through Draw.
template <typename DrawFn>
QString MakeCandidate(int length, Classes classes, DrawFn&& draw) {
    const int total = Total(classes);
    if (length <= 0 || total == 0) return QString();
    // The characters in drawing order: CharacterCode for each drawn code.
    char16_t alphabet[128];
    for (int i = 0; i < total; ++i) alphabet[i] = char16_t(CharacterCode(i + kFirstCode, classes));
    QString out(length, Qt::Uninitialized);
    char16_t* chars = reinterpret_cast<char16_t*>(out.data());
    for (int i = 0; i < length; ++i) chars[i] = alphabet[draw(total)];
    return out;
}

}   // namespace

QString Candidate(int length, Classes classes, const Draw& draw) {
    return MakeCandidate(length, classes, draw);
}

QStringList Candidates(int length, Classes classes) {
    const int total = Total(classes);
    if (length <= 0 || total == 0) return QStringList();
    SystemDraws draws(kRows * length, total);
    QStringList rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) rows.append(MakeCandidate(length, classes, draws));
    return rows;
}

std::optional<qint16> ParseLength(const QString& text) {
    const keyfile::digits::Run run = keyfile::digits::Read(text, 0, kMaxLength);
    if (text.isEmpty() || run.end != text.size()) return std::nullopt;
    return static_cast<qint16>(run.value);
}

qint16 RememberedLength(const QString& text) {
    return ParseLength(text).value_or(qint16(kFirstLength));
}

std::optional<Cut> CutBack(const QString& text, int caret) {
    if (text.size() != 3) return std::nullopt;
    if (caret == 3) return Cut{text.right(2), 2};
    return Cut{text.left(2), caret};
}

}   // namespace id_generator
