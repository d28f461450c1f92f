#include "core/id_generator.h"

#include <QRandomGenerator>

namespace id_generator {

int Total(Classes classes) {
    return (classes.upper ? 26 : 0) + (classes.lower ? 26 : 0) + (classes.digits ? 10 : 0) +
           (classes.symbols ? 28 : 0);
}

int CharacterCode(int drawn, Classes classes) {
    int code = drawn;
    if (!classes.symbols) code += 15;                    // "!".."/"
    if (code >= 48 && !classes.digits) code += 10;       // "0".."9"
    if (code >= 58 && !classes.symbols) code += 7;       // ":".."@"
    if (code >= 65 && !classes.upper) code += 26;        // "A".."Z"
    if (code >= 91 && !classes.symbols) code += 6;       // "[".."`"
    return code;                                         // "a".."z" lie on top: no step
}

int SystemDraw(int bound) {
    // The 64-bit overload rejects out-of-range draws, so every value is equally
    // likely; the 32-bit one scales and leaves a slight bias.
    return static_cast<int>(QRandomGenerator::system()->bounded(quint64(bound)));
}

QString Candidate(int length, Classes classes, const Draw& draw) {
    const int total = Total(classes);
    if (length <= 0 || total == 0) return QString();
    QString out(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        const int code = CharacterCode(draw(total) + kFirstCode, classes);
        out[i] = QChar(static_cast<char16_t>(code));
    }
    return out;
}

std::optional<qint16> ParseLength(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    int value = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9') return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
        if (value > 32767) return std::nullopt;
    }
    return static_cast<qint16>(value);
}

qint16 RememberedLength(const QString& text) { return ParseLength(text).value_or(qint16(8)); }

std::optional<Cut> CutBack(const QString& text, int caret) {
    if (text.size() != 3) return std::nullopt;
    if (caret == 3) return Cut{text.right(2), 2};
    return Cut{text.left(2), caret};
}

}  // namespace id_generator
