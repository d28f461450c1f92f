// The desktop around the program at start-up: which window system it shows its
// windows on, and whether the fonts it needs are there.
#pragma once

#include <QString>
#include <functional>

namespace environment {

// What the start-up finds: the platform the user chose and the displays there
// are. The probes are asked only when the answer matters.
struct Displays {
    QString chosen;    // -platform or QT_QPA_PLATFORM ("xcb", "wayland;xcb", …); empty: none
    QString x;         // the X display (-display or DISPLAY); empty: none
    QString wayland;   // WAYLAND_DISPLAY; empty: none
    std::function<bool()> xAnswers;         // an X server answers on x
    std::function<bool()> waylandAnswers;   // a compositor's socket is there for wayland
};

struct Choice {
    QString platform;   // the platform to ask the toolkit for; empty: its own choice stands
    QString problem;    // not empty: there is nothing to show the windows on (the line to print)
};

// Where an X server answers, the windows go there (on a Wayland desktop, its
// XWayland): only an X window can be put at its saved place and kept above the
// others. Natively on Wayland only without X, and whatever the user chose stands.
Choice Choose(const Displays& displays);

// Before QApplication: finds the displays, asks the toolkit for the chosen platform
// (QT_QPA_PLATFORM in this process's environment). The problem line, or empty.
// Where the program does not choose the window system (Windows), nothing.
// platformArgument, displayArgument: -platform and -display from the command line.
QString PrepareDisplay(const QString& platformArgument, const QString& displayArgument);

// After QApplication: the warning line when no installed font covers Japanese,
// or empty.
QString MissingFontWarning();

}   // namespace environment
