// The scrambler written straight into a buffer, for the reader and the writer.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace keyfile {

// Writes Scramble(text, key, mode) into out (text.size() units); mode is 1 or 2.
void ScrambleInto(QStringView text, qint16 key, qint16 mode, char16_t* out);

}   // namespace keyfile
