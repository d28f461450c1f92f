// The key file's character scrambler over "!".."~": the password line and the
// IDs are stored scrambled with a key of 0 to 94.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace keyfile {

// One character of Scramble / Unscramble. Works on character codes in 16-bit
// signed arithmetic. For "!".."~" the code is the ASCII code; other characters
// are not in the alphabet and do not come back unchanged (a blank unscrambles
// to "~"), which is why the program refuses them.
inline char16_t ScrambleChar(char16_t in, qint16 key) {
    const qint16 b = static_cast<qint16>(static_cast<qint16>(in) - 33);
    qint16 s = static_cast<qint16>(key + 93 - b);
    if (s > 93) s = static_cast<qint16>(s - 94);
    return static_cast<char16_t>(static_cast<quint16>(static_cast<qint16>(s + 33)));
}
inline char16_t UnscrambleChar(char16_t in, qint16 key) {
    const qint16 b = static_cast<qint16>(static_cast<qint16>(in) - 33);
    qint16 d = static_cast<qint16>(b - key);
    if (d < 0) d = static_cast<qint16>(d + 94);
    return static_cast<char16_t>(static_cast<quint16>(static_cast<qint16>(126 - d)));
}

// Text scrambled with key, and its exact inverse for every key 0-94 (key 94
// scrambles as key 0 does).
QString Scramble(QStringView text, qint16 key);
QString Unscramble(QStringView text, qint16 key);
// Writes Unscramble(text, key) into out (text.size() units; out may be text's own).
void UnscrambleInto(QStringView text, qint16 key, char16_t* out);

}   // namespace keyfile
