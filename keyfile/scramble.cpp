#include "keyfile/scramble.h"
#include "keyfile/key_file.h"

namespace keyfile {

void ScrambleInto(QStringView text, qint16 key, qint16 mode, char16_t* out) {
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) out[i] = ScrambleChar(in[i], key, mode);
}

}   // namespace keyfile

QString Scramble(QStringView text, qint16 key, qint16 mode) {
    if (mode != 1 && mode != 2) return QString();
    QString out(text.size(), Qt::Uninitialized);
    keyfile::ScrambleInto(text, key, mode, reinterpret_cast<char16_t*>(out.data()));
    return out;
}
