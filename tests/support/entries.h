// Building and reading key file contents in tests (Qt Core only, so the key file
// and core suites use it without widgets).
#pragma once

#include <QList>
#include <QStringList>

#include "keyfile/layout.h"

namespace test_entries {

// Entries from item names and IDs side by side (a missing ID is empty).
inline keyfile::Entries Pairs(const QStringList& items, const QStringList& ids) {
    keyfile::Entries out;
    for (qsizetype i = 0; i < items.size(); ++i) out.append(Entry{items[i], ids.value(i)});
    return out;
}
inline QStringList Items(const keyfile::Entries& entries) {
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i) out.append(entries.item(i).toString());
    return out;
}
inline QStringList Ids(const keyfile::Entries& entries) {
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i) out.append(entries.id(i).toString());
    return out;
}
// The scrambler's alphabet, "!" to "~": what IDs and passwords may hold.
inline QString Printable() {
    QString all;
    for (char16_t c = u'!'; c <= u'~'; ++c) all += QChar(c);
    return all;
}

// The five header values in file order: main left, top, entry dialog left, top, flag.
inline QList<int> Header(const keyfile::Settings& s) {
    return {s.mainLeft, s.mainTop, s.entryLeft, s.entryTop, s.alwaysOnTop ? 1 : 0};
}

}   // namespace test_entries
