/*
 * Both directions convert each UTF-16 unit separately and allocate the result at its final size:
 * with key 5, "A" (65) scrambles to "c" (99), and Unscramble, which works through UnscrambleInto,
 * turns 99 back into 65.
 */
#include "keyfile/scramble.h"

namespace keyfile {

void UnscrambleInto(QStringView text, qint16 key, char16_t* out) {
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) out[i] = UnscrambleChar(in[i], key);
}

QString Scramble(QStringView text, qint16 key) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i) to[i] = ScrambleChar(text[i].unicode(), key);
    return out;
}

QString Unscramble(QStringView text, qint16 key) {
    QString out(text.size(), Qt::Uninitialized);
    UnscrambleInto(text, key, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

}   // namespace keyfile
