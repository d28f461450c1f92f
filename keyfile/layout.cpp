#include "keyfile/layout.h"

#include <QTime>
#include <cstdlib>

#include "keyfile/cp932.h"

namespace keyfile {
namespace {

constexpr int kKeyOffset = 60;   // key2 = |minute + key1 - 60| stays within 0..59

}   // namespace

FileKind Probe(const QString& path) { return platform::files::Probe(path).kind; }

Keys KeysFromClock(int second, int minute) {
    Keys keys;
    keys.key1 = second + 1;
    keys.key2 = std::abs(minute + keys.key1 - kKeyOffset);
    return keys;
}

Keys DrawKeys() {
    const int second = QTime::currentTime().second();
    const int minute = QTime::currentTime().minute();
    return KeysFromClock(second, minute);
}

bool IsWritableId(const QString& id) {
    for (QChar c : id)
        if (!InAlphabet(c)) return false;
    return true;
}

bool IsStorableSecret(const QString& text) { return !text.isEmpty() && IsWritableId(text); }

bool IsWritableItemName(const QString& name) {
    return !name.contains(u'\r') && cp932::Representable(name);
}

}   // namespace keyfile
