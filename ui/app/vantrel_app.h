// SPDX-License-Identifier: MIT
// The editor's application: command line, languages and the main window's run.

#pragma once

#include <QApplication>
#include <QString>
#include <memory>

#include "platform/translations.h"

class QCommandLineParser;

namespace vantrel {

class CVantrelDlg;

// The executable's file name without folder and extension: the caption of message boxes.
QString ApplicationNameFromPath(const QString& executablePath);

// The editor's own command line beside Qt's options: --help, --version and one optional file.
void DescribeCommandLine(QCommandLineParser& parser);

// Answers --help and --version and ends the process, before anything needs a display, so that
// both work in a terminal without one; returns when neither was asked for.
void AnswerHelpOrVersion(int& argc, char** argv);

// Shows the main window as the program runs it: modal to the whole application, as exec()
// makes it.
void ShowMainWindow(CVantrelDlg& dialog);

// Shows the main window as ShowMainWindow does and, once it shows, offers the tables left by
// editors that ended without saving, then opens startFile (unless empty or a table was
// recovered); a file that cannot be opened gets the usual message and leaves the editor empty.
// Given a recovery file that another editor handed over, it takes that instead.
void StartMainWindow(CVantrelDlg& dialog, const QString& startFile,
                     const QString& recoverCopy = QString());

// Runs the main window to its end, started as StartMainWindow does.
void RunMainWindow(CVantrelDlg& dialog, const QString& startFile,
                   const QString& recoverCopy = QString());

class CVantrelApp : public QApplication {
    Q_OBJECT

public:
    CVantrelApp(int& argc, char** argv);

    // Runs the main window to its end; the program ends after it, so this returns false. A wrong
    // command line, --help and --version end the process here, as Qt programs do.
    bool InitInstance();

private:
    QStringList arguments_;
    std::unique_ptr<Translations> translations_;
};

}  // namespace vantrel
