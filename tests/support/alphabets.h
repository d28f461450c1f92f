// The ID generator's character classes as tests check them (Qt Core only).
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

#include "core/id_generator.h"

namespace alphabets {

// The generator's classes from a mask: 1 upper, 2 lower, 4 digits, 8 symbols.
inline id_generator::Classes FromMask(int mask) {
    return id_generator::Classes{bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
}

inline QString MaskName(int mask) {
    QStringList names;
    if (mask & 1) names << "upper";
    if (mask & 2) names << "lower";
    if (mask & 4) names << "digits";
    if (mask & 8) names << "symbols";
    return names.join('+');
}

// The characters of the selected classes, in ascending code order.
inline QString OfClasses(id_generator::Classes c) {
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString digits = QStringLiteral("0123456789");
    const QString symbols = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`");
    QString all = (c.upper ? upper : QString()) + (c.lower ? lower : QString()) +
                  (c.digits ? digits : QString()) + (c.symbols ? symbols : QString());
    std::sort(all.begin(), all.end());
    return all;
}

}   // namespace alphabets
