// Saves a picture of the real main window, with a few offsets typed in, for the README. Under
// an X server the picture includes the window manager's frame and caption.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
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
    QPixmap picture = dialog.grab();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The frame is known once the window manager has put it round the window.
        static_cast<void>(
            QTest::qWaitFor([&] { return dialog.frameGeometry() != dialog.geometry(); }, 5000));
        QTest::qWait(300);
        const QRect frame = dialog.frameGeometry();
        picture =
            dialog.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
