// SPDX-License-Identifier: MIT
// Time to paint the figure window's four figures on the offscreen platform, from new colours
// (each figure recoloured and drawn again) and unchanged (a repaint), beside one frame at 60 Hz.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "offscreen_bench_main.h"
#include "paint_watcher.h"
#include "windows/figure_window.h"

namespace vantrel::bench {
namespace {

// Four figures whose every shade differs between the two variants.
std::vector<FigureWindow::Figure> Figures(int variant) {
    std::vector<FigureWindow::Figure> figures;
    for (int i = 0; i < FigureWindow::MaxFigures; ++i) {
        FigureWindow::Figure figure{i, {}};
        for (int column = 0; column < PartColumnCount; ++column) {
            // The remainder runs from 0 to 20, so offsets span -10 to 10. The variant moves the
            // sum by 5, which is no multiple of 21, so no channel keeps its value: figure 0,
            // column 0, channel 0 goes from -10 to -5.
            const auto offset = [&](int channel) {
                return static_cast<std::int8_t>((7 * i + 3 * column + channel + 5 * variant) % 21 -
                                                10);
            };
            figure.offsets[column] = {offset(0), offset(1), offset(2)};
        }
        figures.push_back(figure);
    }
    return figures;
}

struct ShownWindow {
    FigureWindow window;
    std::vector<QWidget*> views;

    // The views are collected in figure order. Each findChild must find its widget, because
    // PaintWatcher installs an event filter on every pointer it is given.
    ShownWindow() {
        window.SetFigures(Figures(0));
        for (int i = 0; i < FigureWindow::MaxFigures; ++i)
            views.push_back(window.findChild<QWidget*>(QStringLiteral("figure%1").arg(i)));
        window.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&window));
    }
};

void PaintNewColors(benchmark::State& state) {
    ShownWindow shown;
    PaintWatcher watcher(shown.views);
    // Both sets are built before the loop, so that the timed part holds only SetFigures and the
    // painting that follows.
    const std::vector<FigureWindow::Figure> variants[] = {Figures(0), Figures(1)};
    int variant = 0;
    for (auto _ : state) {
        // The window opens with variant 0, so the first round sets variant 1 and no round sets the
        // colours already shown.
        variant = 1 - variant;
        watcher.UntilPainted([&] { shown.window.SetFigures(variants[variant]); });
    }
}
BENCHMARK(PaintNewColors)->Name("figure/new_colours")->UseRealTime()->Unit(benchmark::kMillisecond);

void RepaintUnchanged(benchmark::State& state) {
    ShownWindow shown;
    PaintWatcher watcher(shown.views);
    for (auto _ : state) {
        // update() only schedules a paint; UntilPainted then runs the event loop until every view
        // has been painted.
        watcher.UntilPainted([&] { shown.window.update(); });
    }
}
BENCHMARK(RepaintUnchanged)->Name("figure/repaint")->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintRows(const Medians& medians) {
    // These names must equal the ones registered above: a name without a median loses its row
    // without a message.
    PrintFrameRows(medians, {{"figure/new_colours", "Paint four figures in new colours"},
                             {"figure/repaint", "Repaint four unchanged figures"}});
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::RunOffscreenBenchmarks(argc, argv, vantrel::bench::PrintRows);
}
