// Reading and writing a full key file: 32767 entries, about 1 MB.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "keyfile/key_file.h"

namespace {

const keyfile::Contents& FullList() {
    static const keyfile::Contents contents = [] {
        keyfile::Contents c;
        c.password = "Bench~Pass9";
        c.settings.mainLeft = 1440;
        c.settings.mainTop = 2880;
        c.settings.entryLeft = 3000;
        c.settings.entryTop = 1500;
        c.settings.alwaysOnTop = true;
        for (int i = 0; i < keyfile::kMaxEntries; ++i) {
            c.entries.append({QString("項目%1 ～ web mail").arg(i),
                              QString("u%1!Xy~%2").arg(i * 7919 % 100000, 6, 10, QChar('0')).arg(i % 97)});
        }
        return c;
    }();
    return contents;
}

const QByteArray& FullFile() {
    static const QByteArray bytes = [] {
        QByteArray b;
        keyfile::Build(FullList(), keyfile::KeysFromClock(17, 42), &b);
        return b;
    }();
    return bytes;
}

QString TempPath() {
    static QTemporaryDir dir;
    return dir.filePath("List.dat");
}

// Fresh keys on every save, as the clock would give them.
keyfile::Keys KeysFor(int64_t round) {
    return keyfile::KeysFromClock(int(round % 60), int(round / 60 % 60));
}

void BM_Parse(benchmark::State& state) {
    const QByteArray& bytes = FullFile();
    for (auto _ : state) {
        keyfile::ReadResult r = keyfile::Parse(bytes, FullList().password);
        if (r.outcome != keyfile::ReadOutcome::Read) state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
    const QString path = TempPath();
    if (!keyfile::Write(path, FullList(), KeysFor(0)).ok()) state.SkipWithError("no file");
    for (auto _ : state) {
        keyfile::ReadResult r = keyfile::Read(path, FullList().password);
        if (r.outcome != keyfile::ReadOutcome::Read) state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * FullFile().size());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_Build(benchmark::State& state) {
    QByteArray bytes;
    int64_t round = 0;
    for (auto _ : state) {
        if (!keyfile::Build(FullList(), KeysFor(round++), &bytes).ok()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// Includes the flush to disk and the rename.
void BM_Write(benchmark::State& state) {
    const QString path = TempPath();
    int64_t round = 0;
    for (auto _ : state)
        if (!keyfile::Write(path, FullList(), KeysFor(round++)).ok()) state.SkipWithError("failed");
    state.SetBytesProcessed(state.iterations() * FullFile().size());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
