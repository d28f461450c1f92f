// A header line of a key file read as a number: decimal, with an optional
// sign, fraction and exponent, blanks around it ignored, rounded to the
// nearest integer (an exact half to the even one) and clamped into the 16-bit
// range.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace keyfile {

enum class NumberKind { Ok, Empty, Bad };

// Empty for a line of blanks only, Bad for anything but a number; *value is
// set only when Ok.
NumberKind ParseHeaderNumber(QStringView s, qint16* value);

}   // namespace keyfile
