// The yardstick for the editor's start-up: a plain QDialog with the editor's kinds and numbers of
// widgets, the same contents and a File menu, and nothing of the editor's own code.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "first_frame_probe.h"

namespace {

constexpr int Scale = 2;  // pixels per layout unit
constexpr int ColumnCount = 8;
constexpr int RowCount = 3;
constexpr int EntryCount = 192;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vantrel::bench::FirstFrameProbe probe(application);

    QDialog dialog;
    dialog.setWindowTitle("Bare dialog");
    dialog.setFixedSize(233 * Scale, 131 * Scale + 24);

    auto* menuBar = new QMenuBar(&dialog);
    QMenu* fileMenu = menuBar->addMenu("&File");
    for (const char* text : {"&Open...", "&Save", "Sa&ve As...", "E&xit"})
        fileMenu->addAction(text);
    menuBar->setGeometry(0, 0, 233 * Scale, 24);

    auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(x * Scale, y * Scale + 24, width * Scale, height * Scale);
    };

    auto* list = new QComboBox(&dialog);
    for (int i = 0; i < EntryCount; ++i) list->addItem(QString::number(i));
    place(list, 54, 12, 48, 14);
    place(new QLabel("Index:", &dialog), 9, 14, 41, 11);
    for (int column = 0; column < ColumnCount; ++column) {
        place(new QLabel("Part", &dialog), 21 + 24 * column, 54, 17, 8);
        for (int row = 0; row < RowCount; ++row)
            place(new QLineEdit("0", &dialog), 21 + 24 * column, 66 + 18 * row, 18, 12);
    }
    for (int row = 0; row < RowCount; ++row)
        place(new QLabel(QString(QLatin1Char("RGB"[row])), &dialog), 7, 67 + 18 * row, 8, 8);
    place(new QWidget(&dialog), 21, 30, 191, 19);

    dialog.show();
    return application.exec();
}
