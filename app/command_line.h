// The command line: the program's own options, answered without opening a
// window, and the window system's options, which go on to the toolkit.
#pragma once

#include <QString>
#include <QStringList>

namespace command_line {

enum class Request {
    Run,       // start the program
    Help,      // print the usage and end
    Version,   // print the version and end
    Refuse,    // an argument the program does not know: say so and end
};

struct Parsed {
    Request request = Request::Run;
    QString refused;    // the argument not understood, for Refuse
    QString platform;   // -platform NAME, when given
    QString display;    // -display NAME, when given
};

// args: the arguments after the program's name. The first of --help and
// --version decides; an unknown argument anywhere refuses.
Parsed Parse(const QStringList& args);

// The arguments of main(), after the program's name.
QStringList Arguments(int argc, char** argv);

QString Usage();
QString VersionLine();
QString RefusedLine(const QString& argument);
QString NotWrittenLine();

// The exit status for an argument the program does not know.
inline constexpr int kRefusedStatus = 2;
// ... and for an answer that could not be printed.
inline constexpr int kNotWrittenStatus = 1;

}   // namespace command_line
