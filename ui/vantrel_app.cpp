/*
 * Names the application after its executable, gives it its icon and runs the main window as a
 * modal dialog until it closes.
 */
#include "vantrel_app.h"

#include <QFileInfo>

#include "resources.h"
#include "vantrel_dlg.h"

namespace vantrel {

QString ApplicationNameFromPath(const QString& executablePath) {
    // Only the last suffix goes: "a.b.exe" gives "a.b".
    return QFileInfo(executablePath).completeBaseName();
}

CVantrelApp::CVantrelApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationNameFromPath(applicationFilePath()));
    setDesktopFileName(QStringLiteral("vantrel"));
    setWindowIcon(LoadProgramIcon());
}

bool CVantrelApp::InitInstance() {
    CVantrelDlg dialog;
    dialog.exec();
    return false;
}

}  // namespace vantrel
