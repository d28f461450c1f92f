#include <QtTest>

#include <thread>

#include "crash_contents.h"
#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "platform/os/save_file.h"
#include "support/test_main.h"
#include "support/whole_file.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLeastTrials = 20;   // every save is many times slower
#else
constexpr int kLeastTrials = 100;
#endif

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

class TestCrashMidSave : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNewFile();
};

// A program killed at any moment of a save leaves the key file as it was
// before that save or as it was to be after it, never anything between.
void TestCrashMidSave::killedSaveLeavesOldOrNewFile() {
    QByteArray expected[2];
    for (int i = 0; i < 2; ++i) {
        const keyfile::Contents c = crash::Contents(i);
        QVERIFY(whole_file::Build(c, crash::kKeys[i], &expected[i]).ok());
        QVERIFY(whole_file::Parse(expected[i], c.password).contents == c);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("List.dat");
    QVERIFY(keyfile::Write(path, crash::Contents(0), crash::kKeys[0]).ok());

    QRandomGenerator random(20261220);
    QElapsedTimer clock;
    clock.start();
    int trials = 0, leftovers = 0;
    int saw[2] = {0, 0};
    // About 15 s of trials; on a busy machine longer, until the least number is reached.
    const auto more = [&] {
        if (trials >= 400) return false;
        if (clock.elapsed() < 15000) return true;
        return trials < kLeastTrials && clock.elapsed() < 90000;
    };
    while (more()) {
        QProcess saver;
        saver.start(SAVE_LOOP, {path});
        QVERIFY2(saver.waitForReadyRead(20000), qPrintable(saver.readAllStandardError()));
        const QByteArray go = saver.readLine().trimmed();
        QVERIFY2(go.startsWith("go "), go.constData());
        // Somewhere within the next three saves.
        const qint64 oneSave = go.mid(3).toLongLong();
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(3 * oneSave + 1)));
        saver.kill();
        QVERIFY(saver.waitForFinished(10000));
        ++trials;

        const QByteArray now = Slurp(path);
        QVERIFY2(
            now == expected[0] || now == expected[1],
            qPrintable(
                QString("trial %1: neither old nor new (%2 bytes)").arg(trials).arg(now.size())));
        ++saw[now == expected[1]];
        // A kill between naming the new file and renaming it leaves that file
        // behind: the next run knows it for one of its own and removes it.
        leftovers += platform::files::RemoveLeftoverSaves(path);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"List.dat"});
    }
    qInfo("%d trials in %lld ms: %d first list, %d second, %d stray temporary files", trials,
          clock.elapsed(), saw[0], saw[1], leftovers);
    QVERIFY(trials >= kLeastTrials);
    QVERIFY(saw[0] > 0 && saw[1] > 0);
}

VANDOREL_TEST_MAIN(TestCrashMidSave)
#include "tst_crash_mid_save.moc"
