// SPDX-License-Identifier: MIT
// The yardstick for the editor's start-up: a plain QDialog with the editor's kinds and numbers of
// widgets, the same font and contents and a File menu, and nothing of the editor's own code.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "first_frame_probe.h"

namespace {

constexpr int ColumnCount = 8;
constexpr int RowCount = 3;
constexpr int EntryCount = 192;

// Layout units to pixels, as the editor's font gives them.
QRect Pixels(int x, int y, int width, int height) {
    return QRect(x * 7 / 4, y * 12 / 8, width * 7 / 4, height * 12 / 8);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vantrel::bench::FirstFrameProbe probe(application);

    QDialog dialog;
    dialog.setWindowTitle("Bare dialog");
    auto* menuBar = new QMenuBar(&dialog);
    QMenu* fileMenu = menuBar->addMenu("&File");
    for (const char* text : {"&Open...", "&Save", "Sa&ve As...", "E&xit"})
        fileMenu->addAction(text);
    auto* contextMenu = new QMenu(&dialog);
    contextMenu->addAction("&Close");
    contextMenu->addAction("&About");

    auto* client = new QWidget(&dialog);
    QFont font("Courier New");
    font.setPixelSize(11);
    client->setFont(font);
    client->setFixedSize(Pixels(0, 0, 233, 131).size());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);

    auto* list = new QComboBox(client);
    for (int i = 0; i < EntryCount; ++i) list->addItem(QString::number(i));
    list->setGeometry(Pixels(54, 12, 48, 14));
    (new QLabel("Index:", client))->setGeometry(Pixels(9, 14, 41, 11));
    for (int column = 0; column < ColumnCount; ++column) {
        (new QLabel("Part", client))->setGeometry(Pixels(21 + 24 * column, 54, 17, 8));
        for (int row = 0; row < RowCount; ++row)
            (new QLineEdit("0", client))
                ->setGeometry(Pixels(21 + 24 * column, 66 + 18 * row, 18, 12));
    }
    for (int row = 0; row < RowCount; ++row)
        (new QLabel(QString(QLatin1Char("RGB"[row])), client))
            ->setGeometry(Pixels(7, 67 + 18 * row, 8, 8));
    auto* strip = new QWidget(client);
    strip->setGeometry(Pixels(21, 30, 191, 19));
    for (int column = 0; column < ColumnCount; ++column) new QWidget(strip);

    dialog.show();
    return application.exec();
}
