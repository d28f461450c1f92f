#include "keyfile/scramble.h"
#include "keyfile/key_file.h"

namespace keyfile {

// Works on character codes in 16-bit signed arithmetic. For "!".."~" the code is
// the ASCII code; other characters are not in the alphabet and do not come back
// unchanged (a blank unscrambles to "~"), which is why the program refuses them.
void ScrambleInto(QStringView text, qint16 key, qint16 mode, char16_t* out) {
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const qint16 c = static_cast<qint16>(in[i]);
        const qint16 b = static_cast<qint16>(c - 33);
        qint16 code;
        if (mode == 1) {
            qint16 s = static_cast<qint16>(key + 93 - b);
            if (s > 93) s = static_cast<qint16>(s - 94);
            code = static_cast<qint16>(s + 33);
        } else {
            qint16 d = static_cast<qint16>(b - key);
            if (d < 0) d = static_cast<qint16>(d + 94);
            code = static_cast<qint16>(126 - d);
        }
        out[i] = static_cast<char16_t>(static_cast<quint16>(code));
    }
}

}   // namespace keyfile

QString Scramble(QStringView text, qint16 key, qint16 mode) {
    if (mode != 1 && mode != 2) return QString();
    QString out(text.size(), Qt::Uninitialized);
    keyfile::ScrambleInto(text, key, mode, reinterpret_cast<char16_t*>(out.data()));
    return out;
}
