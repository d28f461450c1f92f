// Texts compared so that a failure shows them as the user reads them.
// QCOMPARE prints every character beyond ASCII as \uXXXX, which no one can
// read in a Japanese sentence; COMPARE_TEXT prints both texts as they are, and
// where they first differ, with the two characters' code points (a full-width
// blank and a plain one look alike).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

namespace text_compare {

// One character for the failure: itself where it can be seen, and its code point.
inline QString Described(const QList<uint>& text, qsizetype at) {
    if (at >= text.size()) return QStringLiteral("the end of the text");
    const char32_t c = text[at];
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    const QString glyph = QString::fromUcs4(&c, 1);
    if (c < 0x20 || c == 0x7f) return code;
    return QStringLiteral("'%1' %2").arg(glyph, code);
}

// The lines of text, the ones after the first lined up under it.
inline QString Indented(const QString& text, int by) {
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(by, QLatin1Char(' ')));
    return shown;
}

// Empty when actual is expected; else what the failure says, in UTF-8.
inline QByteArray Difference(const QString& actual, const QString& expected) {
    if (actual == expected) return {};
    const QList<uint> a = actual.toUcs4();
    const QList<uint> e = expected.toUcs4();
    qsizetype at = 0;
    while (at < a.size() && at < e.size() && a[at] == e[at]) ++at;
    // Lined up under the text after "   Actual:   " in the test log's lines.
    const int margin = 13;
    const QString said = QStringLiteral(
                             "The texts differ from character %1 on (counted from 1):\n"
                             "   Actual:   %2\n"
                             "   Expected: %3\n"
                             "   There:    %4 in the actual text, %5 in the expected one")
                             .arg(at + 1)
                             .arg(Indented(actual, margin), Indented(expected, margin),
                                  Described(a, at), Described(e, at));
    return said.toUtf8();
}

}   // namespace text_compare

// QCOMPARE for two QStrings, with a failure people can read.
#define COMPARE_TEXT(actual, expected)                                                 \
    do {                                                                               \
        const QByteArray difference_ = text_compare::Difference((actual), (expected)); \
        if (!difference_.isEmpty()) QFAIL(difference_.constData());                    \
    } while (false)
