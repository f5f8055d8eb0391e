// Saves a picture of the real main window, with a few offsets typed in, for the README.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "dialog_template.h"
#include "resource.h"
#include "vantrel_dlg.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    vantrel::CVantrelDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) return 1;

    const struct {
        int field;
        const char* text;
    } edits[] = {{1005, "-6"}, {1006, "-12"}, {1007, "9"}, {1008, "-14"}, {1009, "-9"},
                 {1010, "-6"}, {1011, "12"},  {1012, "6"}, {1014, "14"},  {1015, "8"},
                 {1020, "11"}, {1021, "9"},   {1022, "-4"}};
    for (const auto& edit : edits) {
        auto* field = dialog.findChild<QLineEdit*>(vantrel::ControlName(edit.field));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(edit.text));
    }
    dialog.findChild<QWidget*>(vantrel::ControlName(vantrel::IDC_INDEX_LIST))->setFocus();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
