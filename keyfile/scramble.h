// The scrambler written straight into a buffer, for the reader and the writer.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace keyfile {

// One character of Scramble(text, key, mode); mode is 1 or 2. Works on
// character codes in 16-bit signed arithmetic. For "!".."~" the code is the
// ASCII code; other characters are not in the alphabet and do not come back
// unchanged (a blank unscrambles to "~"), which is why the program refuses them.
inline char16_t ScrambleChar(char16_t in, qint16 key, qint16 mode) {
    const qint16 b = static_cast<qint16>(static_cast<qint16>(in) - 33);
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
    return static_cast<char16_t>(static_cast<quint16>(code));
}

// Writes Scramble(text, key, mode) into out (text.size() units); mode is 1 or 2.
void ScrambleInto(QStringView text, qint16 key, qint16 mode, char16_t* out);

}   // namespace keyfile
