// What the crash-mid-save suite and its save loop agree on: two large lists,
// each saved with its own fixed keys, so each has exactly one right file.
#pragma once

#include "keyfile/layout.h"

namespace crash {

constexpr keyfile::Keys kKeys[2] = {{7, 8}, {42, 94}};

// About 600 kB each, of different lengths.
inline keyfile::Contents Contents(int which) {
    keyfile::Contents c;
    c.password = "crash-mid-save";
    c.settings.mainLeft = qint16(1000 + which);
    c.settings.alwaysOnTop = which % 2 == 1;
    const int entries = 16000 - 1000 * which;
    for (int i = 0; i < entries; ++i) {
        c.entries.append({QString("項目～－ %1 web mail %2").arg(i).arg(which),
                          QString("id!%1~%2#pass-word").arg(i * 7919).arg(which)});
    }
    return c;
}

}   // namespace crash
