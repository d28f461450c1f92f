// The main window built and shown over an entry list of 0 to 32767 entries, as
// at log-in, until it has drawn itself: the part of the log-in that grows with
// the list besides reading the key file. The 0-entry case is the floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "core/entry_list.h"
#include "support/floor_ratio.h"
#include "ui/main_window.h"
#include "widgets/look.h"

namespace {

keyfile::Entries Entries(int count) {
    keyfile::Entries entries;
    for (int i = 0; i < count; ++i)
        entries.append(
            {QStringLiteral("ネット銀行 その%1").arg(i), QStringLiteral("Id~%1!xY#z").arg(i)});
    return entries;
}

// The window built, shown and drawn over an entry list of `count` entries.
void ShowMainWindow(benchmark::State& state, int count) {
    const keyfile::Entries entries = Entries(count);
    for (auto _ : state) {
        EntryList list;
        list.reset(entries);
        MainWindow window(list, MainWindow::Setup{});
        window.showWithFocusInList();
        if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("not exposed");
        window.grab();   // drawn as on the screen
        QApplication::processEvents();
    }
}

void BM_ShowMainWindow(benchmark::State& state) { ShowMainWindow(state, int(state.range(0))); }
BENCHMARK(BM_ShowMainWindow)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The same with an empty list.
void BM_ShowMainWindow_floor(benchmark::State& state) { ShowMainWindow(state, 0); }
BENCHMARK(BM_ShowMainWindow_floor)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    widgets::ApplyLook(app);
    return floor_ratio::Run(argc, argv);
}
