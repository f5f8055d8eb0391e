// SPDX-License-Identifier: MIT
// Time from choosing a 192-row file in File > Open to the index list filled and the swatches
// painted, in the editor itself on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/vantrel_dlg.h"
#include "document/file_session.h"
#include "offscreen_bench_main.h"
#include "paint_watcher.h"
#include "platform/user_prompts.h"
#include "table_file.h"
#include "widgets/offset_editor.h"

namespace vantrel::bench {
namespace {

// Answers File > Open with each of its files in turn.
class AlternatingOpenPrompts : public UserPrompts {
public:
    explicit AlternatingOpenPrompts(QStringList paths) : paths_(std::move(paths)) {}
    // Unexpected never returns, which is why the functions that end in it need no return value.
    bool AskYesNo(QWidget*, const QString& question) override { Unexpected(question); }
    bool AskDiscardEdits(QWidget*, const QString& question) override { Unexpected(question); }
    RecoveryAnswer AskRecover(QWidget*, const QString& question) override { Unexpected(question); }
    void ShowMessage(QWidget*, const QString& message) override { Unexpected(message); }
    void ShowError(QWidget*, const QString& message) override { Unexpected(message); }
    // next_ counts on through all the opens and the remainder picks the path: with two paths 0, 1,
    // 0, 1. The list must not be empty, since its size is the divisor.
    QString GetOpenPath(QWidget*) override { return paths_[next_++ % paths_.size()]; }
    QString GetSaveAsPath(QWidget*) override { return QString(); }
    QString GetExportPath(QWidget*) override { return QString(); }
    QString GetImportPath(QWidget*) override { return QString(); }
    QString GetTablePath(QWidget*, const QString&) override { return QString(); }
    QStringList GetTablePaths(QWidget*, const QString&) override { return {}; }
    bool GetColor(QWidget*, QColor&, const std::function<void(const QColor&)>&) override {
        return false;
    }

private:
    // Ends the whole process, because a question or an error means that the open did not go
    // straight through. UntilPainted has no time limit, so carrying on could mean waiting for a
    // paint that never comes.
    [[noreturn]] static void Unexpected(const QString& message) {
        std::fprintf(stderr, "open_bench: the editor said \"%s\"\n", qPrintable(message));
        std::exit(1);
    }

    QStringList paths_;
    int next_ = 0;
};

// Two full tables that differ everywhere, so that every open changes every field.
QStringList WriteTables(const QTemporaryDir& folder) {
    QStringList paths;
    for (int file = 0; file < 2; ++file) {
        UniformTable table;
        for (int entry = 0; entry < MaxUniformEntries; ++entry) {
            for (int column = 0; column < PartColumnCount; ++column) {
                for (int channel = 0; channel < ColorChannelCount; ++channel) {
                    // The remainder runs from 0 to 62, so offsets span -31 to 31. The second file
                    // adds 17 before the remainder is taken, which changes every value: entry 10,
                    // column 2, channel 1 gives 17 - 31 = -14 in the first file and 34 - 31 = 3 in
                    // the second.
                    const int offset = (entry + 3 * column + channel + 17 * file) % 63 - 31;
                    SetPartOffset(table, entry, column, static_cast<ColorChannel>(channel), offset);
                }
            }
        }
        paths << folder.filePath(QStringLiteral("uniforms%1.txt").arg(file));
        // The stream is local to the loop body, so its destructor flushes and closes each file
        // before any path is handed out.
        std::ofstream output(paths.back().toStdString(), std::ios::binary);
        WriteUniformTable(table, output);
    }
    return paths;
}

void OpenUntilPainted(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the folder and the prompts outlive the dialog that
    // uses them.
    QTemporaryDir folder;
    AlternatingOpenPrompts prompts(WriteTables(folder));
    CVantrelDlg dialog;
    dialog.SetUserPrompts(prompts);
    auto* client = dialog.findChild<QWidget*>(QStringLiteral("clientArea"));
    auto* open = dialog.findChild<QAction*>(QStringLiteral("file.open"));
    if (!client || !open) {
        state.SkipWithError("the editor has no clientArea or no Open action");
        return;
    }
    PaintWatcher watcher(client);
    // The first show is painted outside the timed loop, which keeps the window's first frame out
    // of the figure.
    watcher.UntilPainted([&] { dialog.show(); });
    // Each trigger makes the prompts hand out the other path, so no round opens the table that is
    // already loaded.
    for (auto _ : state) watcher.UntilPainted([&] { open->trigger(); });
}
BENCHMARK(OpenUntilPainted)
    ->Name("open/table_192_rows")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PrintRows(const Medians& medians) {
    PrintFrameRows(medians,
                   {{"open/table_192_rows", "Open a 192-row file until the swatches are painted"}});
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    return vantrel::bench::RunOffscreenBenchmarks(argc, argv, vantrel::bench::PrintRows);
}
