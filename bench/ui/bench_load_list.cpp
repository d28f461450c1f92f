// A full key file (32767 entries) read into the entry list and shown in the main
// window's list box, as at log-in, and written back with fresh keys, as at a
// saving exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/entry_list.h"
#include "keyfile/key_file.h"
#include "widgets/list_box.h"

namespace {

keyfile::Contents FullList() {
    keyfile::Contents c;
    c.password = QStringLiteral("Passw0rd!");
    for (int i = 0; i < keyfile::kMaxEntries; ++i)
        c.entries.append(
            {QStringLiteral("ネット銀行 その%1").arg(i), QStringLiteral("Id~%1!xY#z").arg(i)});
    return c;
}

void BM_ReadIntoList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    keyfile::Write(path, FullList(), {17, 42});
    for (auto _ : state) {
        EntryList entries;
        widgets::ListBox list(nullptr);
        list.setModel(&entries);
        const keyfile::ReadResult r = keyfile::Read(path, QStringLiteral("Passw0rd!"));
        entries.reset(r.contents.entries);
        benchmark::DoNotOptimize(list.model()->rowCount());
    }
}
BENCHMARK(BM_ReadIntoList)->Unit(benchmark::kMillisecond);

void BM_WriteFromList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    const keyfile::Contents full = FullList();
    EntryList entries;
    entries.reset(full.entries);
    for (auto _ : state) {
        keyfile::Contents c;
        c.password = full.password;
        c.entries = entries.entries();
        benchmark::DoNotOptimize(keyfile::Write(path, c, keyfile::DrawKeys()).ok());
    }
}
BENCHMARK(BM_WriteFromList)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
