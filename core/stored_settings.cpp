/*
 * Converts window places between the key file's 16-bit twips and the run's pixels, and carries the
 * always-on-top flag across. ToKeyFile needs the settings that were read, to recognise a window
 * that has not moved.
 */
#include "core/stored_settings.h"

#include "core/twips.h"

namespace stored_settings {

namespace {

QPoint ToPixels(qint16 left, qint16 top) {
    return QPoint(twips::ToPixels(left), twips::ToPixels(top));
}

// Writes place into left and top, unless it is where the stored values put it.
void Store(QPoint place, qint16 storedLeft, qint16 storedTop, qint16* left, qint16* top) {
    // Compared in pixels because rounding loses twips: a stored 100 reads as pixel 7, which would
    // go back as 105. A move along one axis converts both.
    if (place == ToPixels(storedLeft, storedTop)) {
        *left = storedLeft;
        *top = storedTop;
    } else {
        *left = twips::FromPixels(place.x());
        *top = twips::FromPixels(place.y());
    }
}

}   // namespace

RunSettings FromKeyFile(const keyfile::Settings& stored) {
    RunSettings s;
    s.mainWindow = ToPixels(stored.mainLeft, stored.mainTop);
    s.entryDialog = ToPixels(stored.entryLeft, stored.entryTop);
    s.alwaysOnTop = stored.alwaysOnTop;
    return s;
}

keyfile::Settings ToKeyFile(const RunSettings& settings, const keyfile::Settings& stored) {
    keyfile::Settings s;
    Store(settings.mainWindow, stored.mainLeft, stored.mainTop, &s.mainLeft, &s.mainTop);
    Store(settings.entryDialog, stored.entryLeft, stored.entryTop, &s.entryLeft, &s.entryTop);
    s.alwaysOnTop = settings.alwaysOnTop;
    return s;
}

}   // namespace stored_settings
