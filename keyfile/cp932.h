// Conversion between the program's text and CP932 (the Japanese ANSI code page),
// with the vendor's own table: 0x8160 is "～", 0x817C is "－" and so on, and
// the single bytes 0x80, 0xA0 and 0xFD-0xFF read and written as Windows does.
//
// The table is the program's own (cp932_table.inc), so a key file reads and
// writes the same whatever the system's converters are.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace keyfile::cp932 {

// False when bytes are not valid CP932.
bool Decode(QByteArrayView bytes, QString* out);
// The same, appending the text to *out; false, with *out as it was, when
// bytes are not valid CP932. Reserve room in *out beforehand: bytes.size()
// characters at most.
bool DecodeAppend(QByteArrayView bytes, QString* out);
// True when every character of text has a CP932 code that decodes back to that
// same character. The table also maps a few characters one way only ("¥" to
// 0x5C, "〜" to the code of "～", …): text holding one would read back changed.
bool Representable(QStringView text);
// False when text is not Representable. The writer encodes in place with
// EncodeLineInto.
bool EncodeForTesting(QStringView text, QByteArray* out);
// Writes text's CP932 bytes from out on and returns the end of them, or nullptr
// when text is not Representable. out has room for MostBytes(text).
char* EncodeInto(QStringView text, char* out);
// The same for a line of text: also nullptr when text holds a CR, which would
// end the line (an LF is kept).
char* EncodeLineInto(QStringView text, char* out);
// The most bytes text can take in CP932: one for ASCII, at most two otherwise.
qsizetype MostBytes(QStringView text);

}   // namespace keyfile::cp932
