// SPDX-License-Identifier: MIT
// The overview of 192 uniforms on the offscreen platform: painting all its rows at once,
// scrolling it by a page, and the look-alike list brought up to date after one value is stored,
// each until painted, beside one frame at 60 Hz.
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>

#include "app/vantrel_dlg.h"
#include "document/file_session.h"
#include "offscreen_bench_main.h"
#include "paint_watcher.h"
#include "widgets/offset_editor.h"
#include "windows/overview_window.h"

namespace vantrel::bench {
namespace {

// A window whose table differs in every uniform, with the overview open.
struct Editor {
    CVantrelDlg dialog;
    OverviewWindow* overview = nullptr;

    Editor() {
        // All of this constructor runs before a benchmark's loop, so filling the table and opening
        // the overview are not timed. The remainders keep offsets within -31 to 31: entry 10,
        // column 2 gets -22, 9 and 20.
        for (int entry = 0; entry < MaxUniformEntries; ++entry)
            for (int column = 0; column < PartColumnCount; ++column)
                dialog.Document().SetPartOffsets(
                    entry, column,
                    {static_cast<std::int8_t>((entry * 7 + column) % 63 - 31),
                     static_cast<std::int8_t>((entry * 3 + column * 5) % 63 - 31),
                     static_cast<std::int8_t>((entry * 11 + column * 2) % 63 - 31)});
        dialog.show();
        // This has to come before Overview() is read, because the pointer is used at once and must
        // be that of the opened window.
        dialog.findChild<QAction*>(QStringLiteral("view.overview"))->trigger();
        overview = dialog.Overview();
        static_cast<void>(QTest::qWaitForWindowExposed(overview));
    }
};

void PaintEveryRow(benchmark::State& state) {
    Editor editor;
    QListView* list = editor.overview->UniformList();
    // Takes the first row's height for all rows: at 20 pixels a row the window becomes 192 * 20 +
    // 120 = 3960 pixels high.
    editor.overview->resize(editor.overview->width(),
                            list->sizeHintForRow(0) * MaxUniformEntries + 120);
    // Handles the pending resize events now, before the watcher exists, so that they do not fall
    // into the first timed round.
    QApplication::processEvents();
    // An item view draws its rows on its viewport, so the viewport is the widget to watch and to
    // update.
    PaintWatcher watcher(list->viewport());
    for (auto _ : state) {
        watcher.UntilPainted([&] { list->viewport()->update(); });
    }
}
BENCHMARK(PaintEveryRow)
    ->Name("overview/paint_192_rows")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void ScrollAPage(benchmark::State& state) {
    Editor editor;
    QListView* list = editor.overview->UniformList();
    PaintWatcher watcher(list->viewport());
    QScrollBar* bar = list->verticalScrollBar();
    for (auto _ : state) {
        watcher.UntilPainted([&] {
            // Goes back to the top when a full page would pass the end: with a maximum of 100 and
            // a page of 30 the values are 30, 60, 90, 0. Staying at the end would leave nothing to
            // repaint, and UntilPainted would not return. For the same reason the list must be
            // longer than its viewport.
            bar->setValue(bar->value() + bar->pageStep() > bar->maximum()
                              ? 0
                              : bar->value() + bar->pageStep());
        });
    }
}
BENCHMARK(ScrollAPage)
    ->Name("overview/scroll_a_page")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void LookAlikesAfterACommit(benchmark::State& state) {
    Editor editor;
    // A hidden widget gets no paint events, so the tab with the look-alike list must be in front
    // before its viewport is watched.
    editor.overview->findChild<QTabWidget*>()->setCurrentIndex(1);
    QTableView* pairs = editor.overview->LookAlikeList();
    PaintWatcher watcher(pairs->viewport());
    int value = 0;
    for (auto _ : state) {
        // Gives 5, -5, 5 and so on, so that each round stores a value other than the one before
        // it.
        value = value == 5 ? -5 : 5;
        watcher.UntilPainted(
            [&] { editor.dialog.Document().SetOffset(17, 1, ColorChannel::Green, value); });
    }
}
BENCHMARK(LookAlikesAfterACommit)
    ->Name("overview/look_alikes_after_a_commit")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
void PrintRows(const Medians& medians) {
    PrintFrameRows(medians,
                   {{"overview/paint_192_rows", "Paint the overview's 192 rows"},
                    {"overview/scroll_a_page", "Scroll the overview a page until painted"},
                    {"overview/look_alikes_after_a_commit",
                     "Look-alike list of 192 uniforms after one stored value, until painted"}});
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::RunOffscreenBenchmarks(argc, argv, vantrel::bench::PrintRows);
}
