// Conversion between the program's text and CP932 (the Japanese ANSI code page),
// with the vendor's own table: 0x8160 is "～", 0x817C is "－" and so on.
#pragma once

#include <QByteArray>
#include <QString>

namespace cp932 {

// False when bytes are not valid CP932.
bool Decode(const QByteArray& bytes, QString* out);
// False when text holds a character CP932 cannot represent.
bool Encode(const QString& text, QByteArray* out);

}  // namespace cp932
