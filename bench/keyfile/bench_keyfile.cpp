// Reading and writing a full key file: 32767 entries, about 1.5 MB. Each figure
// has a floor beside it: reading is at best reading the file and converting it
// to UTF-16 once; writing is at best converting it once, writing, flushing to
// disk and renaming over the old file.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QTemporaryDir>

#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "support/floor_ratio.h"
#include "support/floors.h"
#include "tests/support/whole_file.h"

namespace {

// Each round frees the entries it read. Without this, the heap they leave
// would be handed back to the system at the end of a round and faulted in
// again by the next, a cost of the benchmark's own (the program reads once).
// The floors run with the same setting.
const bool kHeapKept = mallopt(M_TRIM_THRESHOLD, 512 << 20) == 1;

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
            c.entries.append(
                {QString("項目%1 ～ web mail").arg(i),
                 QString("u%1!Xy~%2").arg(i * 7919 % 100000, 6, 10, QChar('0')).arg(i % 97)});
        }
        return c;
    }();
    return contents;
}

const QByteArray& FullFile() {
    static const QByteArray bytes = [] {
        QByteArray b;
        whole_file::Build(FullList(), keyfile::KeysFromClock(17, 42), &b);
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

// The full file as the UTF-16 text it holds.
const QByteArray& FullText() {
    static const QByteArray text = [] {
        floors::Iconv decode("UTF-16LE", "CP932");
        QByteArray out(FullFile().size() * 2, Qt::Uninitialized);
        out.resize(decode.Convert(FullFile().constData(), size_t(FullFile().size()), out.data(),
                                  size_t(out.size())));
        return out;
    }();
    return text;
}

void BM_Parse(benchmark::State& state) {
    const QByteArray& bytes = FullFile();
    for (auto _ : state) {
        keyfile::ReadResult r = whole_file::Parse(bytes, FullList().password);
        if (r.outcome != keyfile::ReadOutcome::Read) state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// The file's bytes converted to UTF-16 in one call.
void BM_Parse_floor(benchmark::State& state) {
    const QByteArray& bytes = FullFile();
    floors::Iconv decode("UTF-16LE", "CP932");
    for (auto _ : state) {
        QByteArray text(bytes.size() * 2, Qt::Uninitialized);
        const qsizetype n = decode.Convert(bytes.constData(), size_t(bytes.size()), text.data(),
                                           size_t(text.size()));
        if (n < 0) state.SkipWithError("not converted");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Parse_floor)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
    const QString path = TempPath();
    if (!keyfile::Write(path, FullList(), KeysFor(0)).ok()) state.SkipWithError("no file");
    for (auto _ : state) {
        keyfile::ReadResult r = whole_file::Read(path, FullList().password);
        if (r.outcome != keyfile::ReadOutcome::Read) state.SkipWithError("not read");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * FullFile().size());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

// Open, read the whole file, close; then one conversion to UTF-16.
void BM_Read_floor(benchmark::State& state) {
    const QString path = TempPath();
    if (!keyfile::Write(path, FullList(), KeysFor(0)).ok()) state.SkipWithError("no file");
    for (auto _ : state) {
        const QByteArray text = floors::ReadAndConvert(path, FullFile().size());
        if (text.isEmpty()) state.SkipWithError("not read");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Read_floor)->Unit(benchmark::kMillisecond);

void BM_Build(benchmark::State& state) {
    QByteArray bytes;
    int64_t round = 0;
    for (auto _ : state) {
        if (!whole_file::Build(FullList(), KeysFor(round++), &bytes).ok())
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// The file's UTF-16 text converted to CP932 in one call.
void BM_Build_floor(benchmark::State& state) {
    const QByteArray& text = FullText();
    floors::Iconv encode("CP932", "UTF-16LE");
    for (auto _ : state) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        if (encode.Convert(text.constData(), size_t(text.size()), bytes.data(),
                           size_t(bytes.size())) < 0)
            state.SkipWithError("not converted");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Build_floor)->Unit(benchmark::kMillisecond);

// Includes the flush to disk and the rename.
void BM_Write(benchmark::State& state) {
    const QString path = TempPath();
    int64_t round = 0;
    for (auto _ : state)
        if (!keyfile::Write(path, FullList(), KeysFor(round++)).ok()) state.SkipWithError("failed");
    state.SetBytesProcessed(state.iterations() * FullFile().size());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

// One conversion, then a new file beside the old one written, flushed to disk
// and renamed over it.
void BM_Write_floor(benchmark::State& state) {
    const QByteArray& text = FullText();
    const QString path = TempPath();
    for (auto _ : state)
        if (!floors::ConvertAndReplace(text, path)) state.SkipWithError("failed");
}
BENCHMARK(BM_Write_floor)->Unit(benchmark::kMillisecond);

}   // namespace

FLOOR_RATIO_MAIN();
