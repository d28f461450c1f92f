// The program's command line and a start without a display, by running the
// built program as a user does from a terminal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "resources/version.h"
#include "support/test_main.h"

namespace {

// The environment of a terminal with no display at all (no X, no Wayland,
// no platform chosen), with the changes of `set` ("NAME=value").
QProcessEnvironment Terminal(const QStringList& set, const QString& runtimeDir) {
    // Starts from the real environment, so that library paths and the locale stay as they are, and
    // takes out just what could lead the program to a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    // Wayland sockets are looked up by name in this folder, and the client library tries wayland-0
    // there even with WAYLAND_DISPLAY unset. An empty folder keeps the desktop the tests run on
    // out of reach.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    // Splits at the first equals sign only: "DISPLAY=:31999" gives DISPLAY and ":31999", and a
    // value that contains another equals sign stays whole.
    for (const QString& change : set)
        env.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
    return env;
}

// A copy of the program in a folder of its own, so that a run here meets no
// other run's key file or lock.
struct Program {
    // Must stay the first member: the two paths below are made from it, and members are
    // initialized in the order of declaration. Its destructor deletes the folder with all that the
    // run left there.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("vandorel"));
    QString runtime = dir.filePath(QStringLiteral("runtime"));
    Program() {
        // The runtime folder is for its owner alone, because Qt prints a warning about any other
        // permissions, and that would break the patterns for standard error. qFatal() ends the
        // whole test program, as no test means anything without the copy.
        if (!QFile::copy(QStringLiteral(VANDOREL_PROGRAM), path) || !QDir().mkdir(runtime) ||
            !QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner))
            qFatal("could not set up a copy of the program");
    }
};

// Open at the end, so that the list of options can grow without a change here; kVersion covers the
// whole output.
const QString kUsageStart = QStringLiteral("^使い方: vandorel \\[オプション\\]\n");
const QString kVersion = QStringLiteral("^Vandorel " VANDOREL_VERSION "\n$");
const QString kNothing = QStringLiteral("^$");
// One line.
QString Line(const QString& pattern) {
    // [^\n]* cannot cross a line end, so the pattern has to be found in the very line that starts
    // with the program's name. It is inserted as a regular expression, so a caller escapes special
    // characters, as in List\\.dat.
    return QStringLiteral("^vandorel: [^\n]*") + pattern + QStringLiteral("[^\n]*\n$");
}

}   // namespace

// Qt Test runs each test once for every row of the function with the same name and _data. Each run
// gets a new copy of the program and a new process, so rows cannot influence one another.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // The run ends at once with its answer, without a display.
    void answers_data() {
        // env holds changes for Terminal(); out and err are regular expressions. The status is 0
        // for an answer given, 1 when there is no display to start on and 2 for a command line
        // that is refused.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QStringList none;
        QTest::newRow("--help") << QStringList{"--help"} << none << 0 << kUsageStart << kNothing;
        QTest::newRow("-h") << QStringList{"-h"} << none << 0 << kUsageStart << kNothing;
        QTest::newRow("--version") << QStringList{"--version"} << none << 0 << kVersion << kNothing;
        QTest::newRow("-v") << QStringList{"-v"} << none << 0 << kVersion << kNothing;
        // Fusion and xcb are values of Qt's options and must not be refused as stray arguments.
        // The answer also comes before any display is needed: xcb is asked for here, and there is
        // none.
        QTest::newRow("after Qt's options")
            << QStringList{"-style", "Fusion", "--platform", "xcb", "-v"} << none << 0 << kVersion
            << kNothing;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << none << 2 << kNothing
                                        << QStringLiteral(
                                               "^vandorel: 「--bogus」は使えないオプションです。"
                                               "使い方は vandorel --help で表示できます。\n$");
        QTest::newRow("stray argument") << QStringList{"List.dat"} << none << 2 << kNothing
                                        << Line(QStringLiteral("「List\\.dat」"));
        // One unknown argument spoils the whole command line: the help asked for before it is not
        // printed, and the status is 2.
        QTest::newRow("unknown after --help") << QStringList{"--help", "-x"} << none << 2
                                              << kNothing << Line(QStringLiteral("「-x」"));
        QTest::newRow("Qt option missing its value")
            << QStringList{"-platform"} << none << 2 << kNothing
            << Line(QStringLiteral("「-platform」"));
        QTest::newRow("no display")
            << QStringList{} << none << 1 << kNothing
            << Line(QStringLiteral("DISPLAY も WAYLAND_DISPLAY も設定されていません"));
        QTest::newRow("X server not there") << QStringList{} << QStringList{"DISPLAY=:31999"} << 1
                                            << kNothing << Line(QStringLiteral("DISPLAY=:31999"));
        // DISPLAY is not set here, so there is no value to show and the message names the platform
        // instead.
        QTest::newRow("X chosen, none there") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"}
                                              << 1 << kNothing << Line(QStringLiteral("xcb"));
        QTest::newRow("X chosen on the command line")
            << QStringList{"-platform", "xcb"} << QStringList{"DISPLAY=:31999"} << 1 << kNothing
            << Line(QStringLiteral("DISPLAY=:31999"));
        QTest::newRow("Wayland socket not there")
            << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-31999"} << 1 << kNothing
            << Line(QStringLiteral("WAYLAND_DISPLAY=wayland-31999"));
    }
    void answers() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Program program;
        QProcess run;
        run.setProcessEnvironment(Terminal(env, program.runtime));
        run.setWorkingDirectory(program.dir.path());
        run.start(program.path, args);
        // A program that wrongly opened its window would wait for a user for ever; the limit of 30
        // seconds turns that into a failure.
        QVERIFY(run.waitForFinished(30000));
        const QString printed = QString::fromUtf8(run.readAllStandardOutput());
        const QString said = QString::fromUtf8(run.readAllStandardError());
        // Comes before the exit code, which has no meaning after a crash.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        // The texts are checked before the status, so that a failing row shows what the program
        // printed and not just a wrong number.
        QVERIFY2(QRegularExpression(out).match(printed).hasMatch(), qPrintable(printed));
        QVERIFY2(QRegularExpression(err).match(said).hasMatch(), qPrintable(said));
        QCOMPARE(run.exitCode(), status);
        // A run that only answers or fails to start must not leave a key file behind.
        QVERIFY(!QFile::exists(program.dir.filePath(QStringLiteral("List.dat"))));
    }

    // An answer that cannot be written (a full disk) is no answer: the run
    // says so and ends with a failure, as any command does.
    void answerNotWritten_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("--version") << "--version";
    }
    void answerNotWritten() {
        QFETCH(QString, option);
        Program program;
        QProcess run;
        run.setProcessEnvironment(Terminal({}, program.runtime));
        run.setWorkingDirectory(program.dir.path());
        // On Linux this device opens normally and refuses every write as a full disk would.
        // Buffered output may meet the error only when it is flushed, so the program has to notice
        // it there too.
        run.setStandardOutputFile(QStringLiteral("/dev/full"));
        run.start(program.path, {option});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(run.readAllStandardError()),
                 QStringLiteral("vandorel: 標準出力に書き込めませんでした。\n"));
        QCOMPARE(run.exitCode(), 1);
    }

    // Where the chosen platform needs no display, the program starts: it is
    // still running with its login window after a while, and has said nothing.
    void startsWithoutDisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env");
        QTest::newRow("QT_QPA_PLATFORM")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"};
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << QStringList{};
        // No Wayland socket exists in the empty runtime folder, so it is the second name in the
        // list that lets the program start.
        QTest::newRow("--platform, list")
            << QStringList{"--platform", "wayland;offscreen"} << QStringList{};
        // As a session manager restores the program it saved.
        QTest::newRow("-session ID")
            << QStringList{"-platform", "offscreen", "-session", "10bd7e2f9c4a1c6d8b_1735689600_42"}
            << QStringList{};
    }
    void startsWithoutDisplay() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        Program program;
        QProcess run;
        run.setProcessEnvironment(Terminal(env, program.runtime));
        run.setWorkingDirectory(program.dir.path());
        run.start(program.path, args);
        // Without this check a program that could not be launched would pass for one still
        // running, since waitForFinished() returns false for both.
        QVERIFY(run.waitForStarted());
        // Here running out of time is the success. The process is then killed and waited for
        // before anything is judged, so that its output is complete and no window process is left
        // over.
        const bool ended = run.waitForFinished(2000);
        run.kill();
        run.waitForFinished();
        const QString said = QString::fromUtf8(run.readAllStandardError());
        QVERIFY2(!ended,
                 qPrintable(QStringLiteral("ended with %1: %2").arg(run.exitCode()).arg(said)));
        // Looks only for the prefix of the program's own messages; lines from Qt or its plug-ins
        // do not fail the test.
        QVERIFY2(!said.contains(u"vandorel:"), qPrintable(said));
    }
};

VANDOREL_TEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
