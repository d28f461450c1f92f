// A full key file (32767 entries) read into the main window's list, as at log-in,
// and the list written back with fresh keys, as at a saving exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include "keyfile/key_file.h"

namespace {

// Times key file and list widget together, so filling rows and taking their text back count along
// with the file work. Both benchmarks start from the same generated contents, in which items and
// ids run parallel: entry i is items[i] with ids[i].
keyfile::Contents FullList() {
    keyfile::Contents c;
    c.password = QStringLiteral("Passw0rd!");
    for (int i = 0; i < keyfile::kMaxEntries; ++i) {
        c.items.append(QStringLiteral("ネット銀行 その%1").arg(i));
        c.ids.append(QStringLiteral("Id~%1!xY#z").arg(i));
    }
    return c;
}

void BM_ReadIntoList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    keyfile::Write(path, FullList(), {17, 42});
    // The file is written once, before timing starts; the list is built and destroyed inside the
    // loop, so freeing its rows counts too.
    for (auto _ : state) {
        QListWidget list;
        const keyfile::ReadResult r = keyfile::Read(path, QStringLiteral("Passw0rd!"));
        list.addItems(r.contents.items);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_ReadIntoList)->Unit(benchmark::kMillisecond);

void BM_WriteFromList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    const keyfile::Contents full = FullList();
    QListWidget list;
    list.addItems(full.items);
    for (auto _ : state) {
        keyfile::Contents c;
        c.password = full.password;
        for (int i = 0; i < list.count(); ++i) c.items.append(list.item(i)->text());
        // The rows hold item names only, so the ids come from the full contents; they still pair
        // by index because the rows were added in that order.
        c.ids = full.ids;
        benchmark::DoNotOptimize(keyfile::Write(path, c, keyfile::DrawKeys()).ok());
    }
}
BENCHMARK(BM_WriteFromList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
