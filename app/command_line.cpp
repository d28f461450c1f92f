#include "app/command_line.h"

#include <array>
#include <string_view>

#include "resources/texts.h"
#include "resources/version.h"

namespace command_line {

namespace {

// The toolkit's own options, which QApplication takes out of the arguments itself:
// a session manager restores the program with -session, and -platform, -style
// and the others keep working as in any program of the toolkit. Those followed by a value:
constexpr std::array<std::string_view, 14> kQtWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "name"};
// ... and those without one.
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "sync",
                                                      "testability", "nograb"};

template <std::size_t N>
bool OneOf(const QString& name, const std::array<std::string_view, N>& names) {
    for (std::string_view known : names)
        if (name == QLatin1String(known.data(), qsizetype(known.size()))) return true;
    return false;
}

}   // namespace

Parsed Parse(const QStringList& args) {
    Parsed parsed;
    bool answered = false;   // --help or --version came first
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"-h" || arg == u"--help" || arg == u"-v" || arg == u"--version") {
            if (!answered) {
                const bool help = arg == u"-h" || arg == u"--help";
                parsed.request = help ? Request::Help : Request::Version;
                answered = true;
            }
            continue;
        }
        // The toolkit takes its options with one dash or two; "-style=NAME" and
        // "-stylesheet=FILE" carry their value.
        const QString name = arg.startsWith(u"--")  ? arg.mid(2)
                             : arg.startsWith(u'-') ? arg.mid(1)
                                                    : QString();
        if (name.startsWith(u"style=") || name.startsWith(u"stylesheet=") ||
            name.startsWith(u"qmljsdebugger=") || OneOf(name, kQtFlags))
            continue;
        if (OneOf(name, kQtWithValue) && i + 1 < args.size()) {
            const QString& value = args[++i];
            if (name == u"platform") parsed.platform = value;
            if (name == u"display") parsed.display = value;
            continue;
        }
        parsed.request = Request::Refuse;
        parsed.refused = arg;
        return parsed;
    }
    return parsed;
}

QStringList Arguments(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

QString Usage() { return text::Usage; }

QString VersionLine() { return text::AppTitle + u' ' + QStringLiteral(VANDOREL_VERSION) + u'\n'; }

QString RefusedLine(const QString& argument) { return text::UnknownArgument.arg(argument); }

QString NotWrittenLine() { return text::OutputNotWritten; }

}   // namespace command_line
