// SPDX-License-Identifier: MIT
// Saves pictures of the real windows for the README: the main window with a few offsets typed
// in, and, when asked, the overview, the figure preview and the look-alike page over a table of
// sixteen uniforms.
// Under an X server the pictures include the window manager's frame and caption.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/vantrel_dlg.h"
#include "table_file.h"
#include "windows/figure_window.h"
#include "windows/overview_window.h"

namespace {

// The window as the screen shows it, frame and all where a window manager put one round it.
QPixmap Picture(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return window.grab();
    // The frame is known once the window manager has put it round the window.
    static_cast<void>(
        QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 5000));
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

// Sixteen uniforms in colours of their own, uniform 11 much like uniform 4.
QString WriteSampleTable(const QTemporaryDir& folder) {
    vantrel::UniformTable table;
    table.entryCount = 16;
    unsigned state = 20261215;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<std::int8_t>(static_cast<int>((state >> 16) % 41) - 20);
    };
    for (int entry = 0; entry < table.entryCount; ++entry)
        for (int column = 0; column < vantrel::PartColumnCount; ++column)
            vantrel::SetPartOffsets(table, entry, column, {next(), next(), next()});
    table.entries[11] = table.entries[4];
    vantrel::SetPartOffset(table, 11, 1, vantrel::ColorChannel::Green,
                           vantrel::GetPartOffset(table, 4, 1, vantrel::ColorChannel::Green) + 2);
    const QString path = folder.filePath(QStringLiteral("UniformColor.txt"));
    std::ofstream output(path.toStdString(), std::ios::binary);
    vantrel::WriteUniformTable(table, output);
    return path;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s MAIN.png [OVERVIEW.png FIGURE.png [LOOKALIKES.png]]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    vantrel::CVantrelDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) return 1;

    using vantrel::ColorChannel;
    const struct {
        int column;
        ColorChannel channel;
        const char* text;
    } edits[] = {{1, ColorChannel::Red, "-6"},   {1, ColorChannel::Green, "-12"},
                 {1, ColorChannel::Blue, "9"},   {2, ColorChannel::Red, "-14"},
                 {2, ColorChannel::Green, "-9"}, {2, ColorChannel::Blue, "-6"},
                 {3, ColorChannel::Red, "12"},   {3, ColorChannel::Green, "6"},
                 {4, ColorChannel::Red, "14"},   {4, ColorChannel::Green, "8"},
                 {6, ColorChannel::Blue, "11"},  {7, ColorChannel::Red, "9"},
                 {7, ColorChannel::Green, "-4"}};
    for (const auto& edit : edits) {
        auto* field =
            dialog.findChild<QLineEdit*>(vantrel::OffsetFieldName(edit.column, edit.channel));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(edit.text));
    }
    dialog.findChild<QWidget*>(QStringLiteral("indexList"))->setFocus();
    if (!Picture(dialog).save(QString::fromLocal8Bit(argv[1]))) return 1;
    if (argc == 2) return 0;

    QTemporaryDir folder;
    if (!dialog.OpenFile(WriteSampleTable(folder))) return 1;
    dialog.findChild<QAction*>(QStringLiteral("view.overview"))->trigger();
    vantrel::OverviewWindow* overview = dialog.Overview();
    overview->resize(360, 420);
    overview->move(40, 60);
    QListView* list = overview->UniformList();
    list->setCurrentIndex(list->model()->index(4, 0));
    list->findChild<QAction*>(QStringLiteral("pinInFigure"))->trigger();
    list->setCurrentIndex(list->model()->index(11, 0));
    list->findChild<QAction*>(QStringLiteral("pinInFigure"))->trigger();
    QApplication::processEvents();
    if (!Picture(*overview).save(QString::fromLocal8Bit(argv[2]))) return 1;
    overview->hide();
    dialog.findChild<QAction*>(QStringLiteral("view.figure"))->trigger();
    vantrel::FigureWindow* figure = dialog.Figure();
    figure->move(40, 60);
    QTest::qWait(200);
    if (!Picture(*figure).save(QString::fromLocal8Bit(argv[3]))) return 1;
    if (argc == 4) return 0;

    figure->hide();
    dialog.findChild<QAction*>(QStringLiteral("view.overview"))->trigger();
    overview->resize(560, 420);
    overview->findChild<QTabWidget*>()->setCurrentIndex(1);
    QTableView* pairs = overview->LookAlikeList();
    pairs->setCurrentIndex(pairs->model()->index(0, 0));
    pairs->setFocus();
    QTest::qWait(200);
    return Picture(*overview).save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}
