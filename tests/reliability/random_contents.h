// Random key file contents for the reliability suites, reproducible from a seed.
#pragma once

#include <QList>
#include <QRandomGenerator>

#include "keyfile/cp932.h"
#include "keyfile/layout.h"
#include "support/entries.h"

namespace reliability {

// Every character a CP932 double-byte code decodes to.
inline const QList<QChar>& Cp932DoubleByteCharacters() {
    static const QList<QChar> all = [] {
        QList<QChar> chars;
        for (int lead = 0x81; lead <= 0xfc; ++lead)
            for (int trail = 0x40; trail <= 0xfc; ++trail) {
                const char code[] = {char(lead), char(trail)};
                QString text;
                if (keyfile::cp932::Decode(QByteArray(code, 2), &text)) chars << text[0];
            }
        return chars;
    }();
    return all;
}

inline QChar Pick(QRandomGenerator& random, const QList<QChar>& from) {
    return from[random.bounded(int(from.size()))];
}

// A password or ID: "!".."~" only, at least one character.
inline QString RandomSecret(QRandomGenerator& random, int maxLength) {
    QString text;
    const int length = 1 + random.bounded(maxLength);
    for (int i = 0; i < length; ++i) text += QChar(char16_t(u'!' + random.bounded(94)));
    return text;
}

// An item name CP932 holds: ASCII with blanks, half-width kana, any double-byte
// character; sometimes empty.
inline QString RandomItemName(QRandomGenerator& random) {
    QString text;
    const int length = random.bounded(8) == 0 ? 0 : random.bounded(1, 25);
    for (int i = 0; i < length; ++i) {
        switch (random.bounded(4)) {
        case 0: text += QChar(char16_t(u' ' + random.bounded(95))); break;     // blank to "~"
        case 1: text += QChar(char16_t(0xff61 + random.bounded(63))); break;   // half-width kana
        default: text += Pick(random, Cp932DoubleByteCharacters()); break;
        }
    }
    return text;
}

inline keyfile::Contents RandomContents(QRandomGenerator& random, int maxEntries) {
    keyfile::Contents c;
    c.password = RandomSecret(random, 20);
    qint16* header[] = {&c.settings.mainLeft, &c.settings.mainTop, &c.settings.entryLeft,
                        &c.settings.entryTop};
    for (qint16* value : header) *value = qint16(random.bounded(-32768, 32768));
    c.settings.alwaysOnTop = random.bounded(2) == 1;
    const int entries = random.bounded(maxEntries + 1);
    for (int i = 0; i < entries; ++i) {
        c.entries.append({RandomItemName(random), RandomSecret(random, 40)});
    }
    return c;
}

}   // namespace reliability
