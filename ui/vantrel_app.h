#pragma once

#include <QApplication>
#include <QString>

namespace vantrel {

// The executable's file name without folder and extension: the caption of message boxes.
QString ApplicationNameFromPath(const QString& executablePath);

class CVantrelApp : public QApplication {
    Q_OBJECT

public:
    CVantrelApp(int& argc, char** argv);

    // Runs the main window to its end; the program ends after it, so this returns false.
    bool InitInstance();
};

}  // namespace vantrel
