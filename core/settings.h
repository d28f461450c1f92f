// What the run keeps for its windows besides the entries, in logical pixels:
// where the main window and the entry dialog were, and the always-on-top
// option; and the generator's options as the entry dialog last closed with
// them. The key file keeps the places and the option (stored_settings.h);
// the generator's options last for the run only.
#pragma once

#include <QPoint>

#include "core/id_generator.h"

struct RunSettings {
    QPoint mainWindow;    // the main window's frame, top-left
    QPoint entryDialog;   // the entry dialog's frame, top-left
    bool alwaysOnTop = false;

    bool operator==(const RunSettings&) const = default;
};

// The classes a generated ID draws from and its length; a run starts with
// these until the entry dialog first closes.
struct GeneratorOptions {
    id_generator::Classes classes{true, true, true, false};
    int length = id_generator::kFirstLength;
};
