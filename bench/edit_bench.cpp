// SPDX-License-Identifier: MIT
// Time from a key press to the swatch painted, for one undo or redo step and for one nudge, in the
// editor itself on the offscreen platform, beside a key press in a bare QLineEdit until it is
// painted: the toolkit's own floor for anything a key does. Also Edit > Make Distinct on a table
// of 192 different uniforms, beside its limit of 50 ms.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>

#include "app/vantrel_dlg.h"
#include "document/file_session.h"
#include "document/recovery_store.h"
#include "offscreen_bench_main.h"
#include "paint_watcher.h"
#include "platform/user_prompts.h"
#include "resources/resources.h"
#include "widgets/offset_editor.h"

namespace vantrel::bench {
namespace {

struct Editor {
    CVantrelDlg dialog;
    QWidget* strip = nullptr;
    QWidget* bodyRed = nullptr;

    Editor() {
        strip = dialog.findChild<QWidget*>(QStringLiteral("swatchStrip"));
        bodyRed = dialog.findChild<QWidget*>(OffsetFieldName(1, ColorChannel::Red));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        static_cast<void>(QTest::qWaitForWindowExposed(&dialog));
        bodyRed->setFocus();
        QApplication::processEvents();
    }
};

void UndoOrRedoStep(benchmark::State& state) {
    Editor editor;
    editor.dialog.Document().SetOffset(0, 1, ColorChannel::Red, 9);
    PaintWatcher watcher(editor.strip);
    bool undo = true;
    for (auto _ : state) {
        watcher.UntilPainted([&] {
            QTest::keyClick(QApplication::focusWidget(), undo ? Qt::Key_Z : Qt::Key_Y,
                            Qt::ControlModifier);
        });
        undo = !undo;
    }
}
BENCHMARK(UndoOrRedoStep)->Name("edit/undo_or_redo")->UseRealTime()->Unit(benchmark::kMillisecond);

void Nudge(benchmark::State& state) {
    Editor editor;
    PaintWatcher watcher(editor.strip);
    bool up = true;
    for (auto _ : state) {
        watcher.UntilPainted(
            [&] { QTest::keyClick(editor.bodyRed, up ? Qt::Key_Up : Qt::Key_Down); });
        up = !up;
    }
}
BENCHMARK(Nudge)->Name("edit/nudge")->UseRealTime()->Unit(benchmark::kMillisecond);

// A nudge while the table differs from its file, with the recovery file written in the same
// frame: the write comes at most once a second, and here it lands on every key press.
void NudgeKeepingRecovery(benchmark::State& state) {
    Editor editor;
    editor.dialog.Document().SetOffset(5, 0, ColorChannel::Red, 7);
    PaintWatcher watcher(editor.strip);
    bool up = true;
    for (auto _ : state) {
        watcher.UntilPainted(
            [&] { QTest::keyClick(editor.bodyRed, up ? Qt::Key_Up : Qt::Key_Down); });
        editor.dialog.Files().Recovery().WriteNow();
        up = !up;
    }
    if (!QFileInfo(editor.dialog.Files().Recovery().FilePath()).isFile())
        state.SkipWithError("no recovery file was written");
}
BENCHMARK(NudgeKeepingRecovery)
    ->Name("edit/nudge_keeping_recovery")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BareLineEditKey(benchmark::State& state) {
    QLineEdit edit;
    edit.show();
    QApplication::setActiveWindow(&edit);
    static_cast<void>(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    PaintWatcher watcher(&edit);
    bool type = true;
    for (auto _ : state) {
        watcher.UntilPainted([&] { QTest::keyClick(&edit, type ? Qt::Key_A : Qt::Key_Backspace); });
        type = !type;
    }
}
BENCHMARK(BareLineEditKey)
    ->Name("edit/bare_line_edit_key")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Says Yes to the best found when the target is out of reach, so that every run moves the uniform.
class YesPrompts : public UserPrompts {
public:
    bool AskYesNo(QWidget*, const QString&) override { return true; }
    bool AskDiscardEdits(QWidget*, const QString&) override { return false; }
    RecoveryAnswer AskRecover(QWidget*, const QString&) override { return RecoveryAnswer::Later; }
    void ShowMessage(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString&) override {}
    QString GetOpenPath(QWidget*) override { return {}; }
    QString GetSaveAsPath(QWidget*) override { return {}; }
    QString GetExportPath(QWidget*) override { return {}; }
    QString GetImportPath(QWidget*) override { return {}; }
    QString GetTablePath(QWidget*, const QString&) override { return {}; }
    QStringList GetTablePaths(QWidget*, const QString&) override { return {}; }
    bool GetColor(QWidget*, QColor&, const std::function<void(const QColor&)>&) override {
        return false;
    }
};

void MakeDistinct(benchmark::State& state) {
    Editor editor;
    YesPrompts prompts;
    editor.dialog.SetUserPrompts(prompts);
    for (int entry = 0; entry < MaxUniformEntries; ++entry)
        for (int column = 0; column < PartColumnCount; ++column)
            editor.dialog.Document().SetPartOffsets(
                entry, column,
                {static_cast<std::int8_t>((entry * 7 + column) % 63 - 31),
                 static_cast<std::int8_t>((entry * 3 + column * 5) % 63 - 31),
                 static_cast<std::int8_t>((entry * 11 + column * 2) % 63 - 31)});
    QAction* makeDistinct = editor.dialog.findChild<QAction*>(QStringLiteral("edit.makeDistinct"));
    QAction* undo = editor.dialog.findChild<QAction*>(QStringLiteral("edit.undo"));
    const int steps = editor.dialog.Document().History().count();
    for (auto _ : state) {
        makeDistinct->trigger();
        state.PauseTiming();
        if (editor.dialog.Document().History().count() > steps) undo->trigger();
        state.ResumeTiming();
    }
}
BENCHMARK(MakeDistinct)
    ->Name("edit/make_distinct_192")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Each figure beside the bare key press rather than a frame; the recovery write beside a frame.
void PrintRows(const Medians& medians) {
    PrintFrameRows(medians,
                   {{"edit/nudge_keeping_recovery",
                     "Nudge one value and write the recovery file, key press to swatch painted"}});
    const auto limit = medians.find("edit/bare_line_edit_key");
    if (limit == medians.end()) return;
    for (const auto& [name, measure] :
         {std::pair{"edit/undo_or_redo", "Undo or redo one step, key press to swatch painted"},
          std::pair{"edit/nudge", "Nudge one value, key press to swatch painted"}}) {
        const auto figure = medians.find(name);
        if (figure == medians.end()) continue;
        std::printf("| %s | %.3f ms | bare QLineEdit key press %.3f ms | %.2f |\n", measure,
                    figure->second, limit->second, figure->second / limit->second);
    }
    const auto distinct = medians.find("edit/make_distinct_192");
    if (distinct != medians.end())
        std::printf("| Make Distinct, one of 192 uniforms | %.3f ms | 50 ms | %.2f |\n",
                    distinct->second, distinct->second / 50);
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::RunOffscreenBenchmarks(argc, argv, vantrel::bench::PrintRows);
}
