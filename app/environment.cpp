#include "app/environment.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#include "platform/windowing/display.h"
#include "resources/texts.h"

namespace environment {

namespace {

bool IsX(const QString& platform) { return platform == u"xcb"; }
bool IsWayland(const QString& platform) { return platform.startsWith(u"wayland"); }

// What was tried, for the problem line.
QString Tried(const Displays& d) {
    QStringList tried;
    if (!d.chosen.isEmpty()) tried << text::TriedPlatform.arg(d.chosen);
    if (!d.x.isEmpty()) tried << text::TriedX.arg(d.x);
    if (!d.wayland.isEmpty()) tried << text::TriedWayland.arg(d.wayland);
    if (d.x.isEmpty() && d.wayland.isEmpty()) tried << text::NoDisplaySet;
    return tried.join(text::ListSeparator);
}

// A compositor listens on a socket named by WAYLAND_DISPLAY, a path or a name
// in XDG_RUNTIME_DIR ("wayland-0" when it is not set).
bool WaylandSocketThere(const QString& display) {
    QString path = display.isEmpty() ? QStringLiteral("wayland-0") : display;
    if (!QFileInfo(path).isAbsolute()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return false;
        path = runtime + u'/' + path;
    }
    return QFileInfo(path).exists();
}

}   // namespace

Choice Choose(const Displays& d) {
    const auto x = [&d] { return !d.x.isEmpty() && d.xAnswers(); };
    const Choice none{QString(), text::NoDisplay.arg(Tried(d))};
    if (!d.chosen.isEmpty()) {
        // The toolkit tries the platforms of a list in turn ("name:options" each); of the
        // others than X and Wayland, the toolkit alone knows whether they can start.
        for (const QString& entry : d.chosen.split(u';', Qt::SkipEmptyParts)) {
            const QString name = entry.section(u':', 0, 0).trimmed();
            if (IsX(name) ? x() : IsWayland(name) ? d.waylandAnswers() : true) return Choice{};
        }
        return none;
    }
    if (x()) return Choice{QStringLiteral("xcb"), QString()};
    if (!d.wayland.isEmpty() && d.waylandAnswers())
        return Choice{QStringLiteral("wayland"), QString()};
    return none;
}

QString PrepareDisplay(const QString& platformArgument, const QString& displayArgument) {
    if (!platform::display::ProgramChoosesWindowSystem()) return QString();
    Displays d;
    d.chosen = !platformArgument.isEmpty() ? platformArgument
                                           : qEnvironmentVariable("QT_QPA_PLATFORM");
    d.x = !displayArgument.isEmpty() ? displayArgument : qEnvironmentVariable("DISPLAY");
    d.wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    d.xAnswers = [&d] { return platform::display::XServerAnswers(d.x); };
    d.waylandAnswers = [&d] { return WaylandSocketThere(d.wayland); };
    const Choice choice = Choose(d);
    if (!choice.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", choice.platform.toLatin1());
    return choice.problem;
}

QString MissingFontWarning() {
    return QFontDatabase::families(QFontDatabase::Japanese).isEmpty() ? text::NoJapaneseFont
                                                                      : QString();
}

}   // namespace environment
