// The run's settings (pixels) as the key file keeps them (twips): 15 to a pixel,
// clamped into 16 bits, and a place left where it was read written back as read.
#include <QTest>

#include "core/stored_settings.h"
#include "support/test_main.h"

namespace {

// Takes twips, not pixels. The values fill Settings by position, so their order must follow its
// members; a swapped pair of qint16 would still compile.
keyfile::Settings Stored(qint16 mainLeft, qint16 mainTop, qint16 entryLeft, qint16 entryTop,
                         bool alwaysOnTop = false) {
    return keyfile::Settings{mainLeft, mainTop, entryLeft, entryTop, alwaysOnTop};
}

}   // namespace

class StoredSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void fromKeyFile() {
        // 1500 / 15 = 100 and -1200 / 15 = -80 come out even; 3007 / 15 = 200.47 and 22 / 15 =
        // 1.47 round to 200 and 1.
        const RunSettings s = stored_settings::FromKeyFile(Stored(1500, -1200, 3007, 22, true));
        QCOMPARE(s.mainWindow, QPoint(100, -80));
        QCOMPARE(s.entryDialog, QPoint(200, 1));   // to the nearest pixel
        QVERIFY(s.alwaysOnTop);
    }

    void toKeyFile_data() {
        QTest::addColumn<keyfile::Settings>("stored");
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<QPoint>("entry");
        QTest::addColumn<keyfile::Settings>("written");
        const keyfile::Settings none;
        QTest::newRow("pixels to twips") << none << QPoint(347, 211) << QPoint(420, -330)
                                         << Stored(347 * 15, 211 * 15, 420 * 15, -330 * 15);
        // 3000 * 15 = 45000 is far outside, while 2185 * 15 = 32775 is only just past 32767; 2184
        // is the last pixel that fits.
        QTest::newRow("clamped into 16 bits") << none << QPoint(3000, -2500) << QPoint(2185, -2185)
                                              << Stored(32767, -32768, 32767, -32768);
        // These twips round to exactly the pixels given. Multiplying back would write 3000, 15,
        // -1500 and 32760 instead, shifting windows nobody moved.
        QTest::newRow("left where read, kept to the twip")
            << Stored(3007, 22, -1493, 32767) << QPoint(200, 1) << QPoint(-100, 2184)
            << Stored(3007, 22, -1493, 32767);
        // Only the left of the main window changed, yet its top becomes 15 rather than staying 22:
        // a window is kept or recomputed as a whole, independently of the other.
        QTest::newRow("one window moved") << Stored(3007, 22, -1493, 32767) << QPoint(201, 1)
                                          << QPoint(-100, 2184) << Stored(3015, 15, -1493, 32767);
    }
    void toKeyFile() {
        QFETCH(keyfile::Settings, stored);
        QFETCH(QPoint, main);
        QFETCH(QPoint, entry);
        QFETCH(keyfile::Settings, written);
        // The stored flag stays as the row set it while this one varies, so the written flag must
        // come from the run's settings.
        for (bool on : {false, true}) {
            written.alwaysOnTop = on;
            QCOMPARE(stored_settings::ToKeyFile(RunSettings{main, entry, on}, stored), written);
        }
    }
};

VANDOREL_TEST_MAIN(StoredSettingsTest)
#include "tst_stored_settings.moc"
