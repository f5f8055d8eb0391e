// SPDX-License-Identifier: MIT
// The editor's application: command line, languages and the main window's run.

#include "app/vantrel_app.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/vantrel_dlg.h"
#include "document/file_session.h"
#include "document/recovery_store.h"
#include "platform/editor_style.h"
#include "platform/file_names.h"
#include "resources/resources.h"

namespace vantrel {
namespace {

// Starts the editor from its command line and runs the main window until it closes. Help and
// version are answered first, by a parse that needs no application object; otherwise the
// application is built and InitInstance parses again in full, creates the dialog and runs it. Both
// parses take their options from DescribeCommandLine, so they agree on what is valid. The option
// named here is also how one editor starts another for a further recovered table.
const QString RecoverOption = QStringLiteral("recover");

void NameApplication() {
    QCoreApplication::setApplicationName(
        ApplicationNameFromPath(QCoreApplication::applicationFilePath()));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
}

}  // namespace

QString ApplicationNameFromPath(const QString& executablePath) {
    // Only the last suffix is dropped: "editor.exe" gives "editor", and "editor.v2.exe" gives
    // "editor.v2".
    return QFileInfo(executablePath).completeBaseName();
}

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Edits the offsets of a game's uniform colour table."));
    parser.addHelpOption();
    parser.addVersionOption();
    // How an editor hands a recovered table to another one; no option for users.
    QCommandLineOption recover(RecoverOption, QString(), QStringLiteral("copy"));
    recover.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(recover);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The uniform colour table to open."),
                                 QStringLiteral("[file]"));
}

// Must run before the application is built: it makes a QCoreApplication of its own, and a process
// may have only one at a time. That class needs no display, so help and version also work without
// one.
void AnswerHelpOrVersion(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Qt's own options are unknown here and count as errors, which the full parse reports; read
    // as compacted letters, -reverse or -stylesheet would ask for the version or help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Unlike process(), parse() neither prints errors nor exits, so a bad command line passes
    // through here and is reported by InitInstance.
    parser.parse(arguments);
    if (!parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version"))) return;
    QCoreApplication app(argc, argv);
    NameApplication();
    // showHelp() ends the process, so the version text below is reached only when help was not
    // asked for.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp();
    std::fputs(qPrintable(QStringLiteral("%1 %2\nReleased under the MIT License.\n")
                              .arg(QCoreApplication::applicationName(),
                                   QCoreApplication::applicationVersion())),
               stdout);
    std::exit(0);
}

void ShowMainWindow(CVantrelDlg& dialog) {
    // Set before the window is shown, because Qt does not apply a change of modality to a visible
    // window.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
}

void StartMainWindow(CVantrelDlg& dialog, const QString& startFile, const QString& recoverCopy) {
    ShowMainWindow(dialog);
    // An empty name is kept empty, since the code below takes that to mean no file was given.
    const QString path = startFile.isEmpty() ? QString() : QFileInfo(startFile).absoluteFilePath();
    // The zero timer fires once the event loop runs, so the files are handled after the window is
    // shown and exec() has begun. The strings are captured by value because the call comes after
    // this function has returned, and the dialog as context drops the call if it is destroyed
    // first.
    QTimer::singleShot(0, &dialog, [&dialog, path, recoverCopy] {
        FileSession& files = dialog.Files();
        // A copy to recover wins over a file, and the offer of recovery is made only when neither
        // was given. An editor started for one copy thus makes no offer of its own.
        if (!recoverCopy.isEmpty())
            files.RecoverCopy(recoverCopy);
        else if (path.isEmpty())
            files.OfferRecovery();
        else
            files.OpenChosen(path);
    });
}

void RunMainWindow(CVantrelDlg& dialog, const QString& startFile, const QString& recoverCopy) {
    StartMainWindow(dialog, startFile, recoverCopy);
    dialog.exec();
}

// The base class is built first and takes Qt's own options out of argc and argv, so the arguments
// are gathered without them. QApplication keeps the reference to argc, which must outlive it.
CVantrelApp::CVantrelApp(int& argc, char** argv)
    : QApplication(argc, argv), arguments_(CommandLineArguments(argc, argv)) {
    NameApplication();
    setDesktopFileName(QStringLiteral("vantrel"));
    setStyle(new EditorStyle);
    setWindowIcon(ProgramIcon());
    translations_ = std::make_unique<Translations>();
}

bool CVantrelApp::InitInstance() {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Ends the process on an unknown option, so the code below sees only a valid command line.
    parser.process(arguments_);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: Only one file can be opened at a time.\n",
                     qPrintable(applicationName()));
        std::exit(EXIT_FAILURE);
    }
    CVantrelDlg dialog;
    // Each recovered table after the first goes to an editor of its own.
    dialog.Files().Recovery().recoverElsewhere = [](const QString& copy) {
        // The new editor runs detached and goes on after this one closes. The result tells only
        // whether it started, not whether it recovered the table.
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--") + RecoverOption, copy});
    };
    // value(0) gives an empty string when no file was named, where indexing the empty list would
    // be invalid.
    RunMainWindow(dialog, files.value(0), parser.value(RecoverOption));
    return false;
}

}  // namespace vantrel
