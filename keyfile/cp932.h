// Conversion between the program's text and CP932 (the Japanese ANSI code page),
// with the vendor's own table: 0x8160 is "～", 0x817C is "－" and so on.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace cp932 {

// False when bytes are not valid CP932.
bool Decode(const QByteArray& bytes, QString* out);
// True when every character of text has a CP932 code that decodes back to that
// same character. The table also maps a few characters one way only ("¥" to
// 0x5C, "〜" to the code of "～", …): text holding one would read back changed.
bool Representable(QStringView text);
// False when text is not Representable.
bool Encode(QStringView text, QByteArray* out);
// Encode for text already found Representable: the conversion alone.
bool EncodeRepresentable(QStringView text, QByteArray* out);
// The most bytes text can take in CP932: one for ASCII, at most two otherwise.
qsizetype MostBytes(QStringView text);

}   // namespace cp932
