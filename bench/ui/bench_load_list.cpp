// A full key file (32767 entries) read into the entry list and shown in the main
// window's list box, as at log-in, and written back from the list with fresh
// keys, as at a saving exit. The floors: reading the file and converting it all
// once; converting it once, writing, flushing and renaming.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/entry_list.h"
#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "support/floor_ratio.h"
#include "support/floors.h"
#include "tests/support/whole_file.h"
#include "widgets/list_box.h"

namespace {

const QString kPassword = QStringLiteral("Passw0rd!");

keyfile::Contents FullList() {
    keyfile::Contents c;
    c.password = kPassword;
    for (int i = 0; i < keyfile::kMaxEntries; ++i)
        c.entries.append(
            {QStringLiteral("ネット銀行 その%1").arg(i), QStringLiteral("Id~%1!xY#z").arg(i)});
    return c;
}

// A folder with the full list written into it.
struct Folder {
    Folder() { keyfile::Write(path, FullList(), {17, 42}); }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.dat"));
    qsizetype size() const { return QFileInfo(path).size(); }
};

void BM_ReadIntoList(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        EntryList entries;
        widgets::ListBox list(nullptr);
        list.setModel(&entries);
        const keyfile::ReadResult r = whole_file::Read(folder.path, kPassword);
        entries.reset(r.contents.entries);
        benchmark::DoNotOptimize(list.model()->rowCount());
    }
}
BENCHMARK(BM_ReadIntoList)->Unit(benchmark::kMillisecond);

void BM_ReadIntoList_floor(benchmark::State& state) {
    const Folder folder;
    const qsizetype size = folder.size();
    for (auto _ : state) benchmark::DoNotOptimize(floors::ReadAndConvert(folder.path, size));
}
BENCHMARK(BM_ReadIntoList_floor)->Unit(benchmark::kMillisecond);

void BM_WriteFromList(benchmark::State& state) {
    const Folder folder;
    const keyfile::Contents full = FullList();
    EntryList entries;
    entries.reset(full.entries);
    for (auto _ : state) {
        keyfile::Contents c;
        c.password = full.password;
        c.entries = entries.entries();
        benchmark::DoNotOptimize(keyfile::Write(folder.path, c, keyfile::DrawKeys()).ok());
    }
}
BENCHMARK(BM_WriteFromList)->Unit(benchmark::kMillisecond);

void BM_WriteFromList_floor(benchmark::State& state) {
    const Folder folder;
    const QByteArray text = floors::ReadAndConvert(folder.path, folder.size());
    for (auto _ : state) benchmark::DoNotOptimize(floors::ConvertAndReplace(text, folder.path));
}
BENCHMARK(BM_WriteFromList_floor)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return floor_ratio::Run(argc, argv);
}
