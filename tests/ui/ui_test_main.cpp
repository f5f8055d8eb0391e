// SPDX-License-Identifier: MIT
// The main() of the editor's tests: offscreen, with settings of their own.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/vantrel_app.h"
#include "document/recovery_store.h"

namespace {

const QtMessageHandler QtDefaultHandler = qInstallMessageHandler(nullptr);

// The offscreen platform says so whenever a window asks for what only a real screen does.
void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    QtDefaultHandler(type, context, text);
}

}  // namespace

// The editor's tests run on real widgets without a display unless one is asked for.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(DropPlatformLimits);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests read the English texts, whatever language the machine speaks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    vantrel::CVantrelApp app(argc, argv);
    // Settings such as the recent files go to a folder of this run's own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    // Files, not the registry on Windows, which every test program would share.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // And so do the editor's recovery files.
    vantrel::RecoveryStore::SetDefaultFolders({settings.filePath(QStringLiteral("recovery")),
                                               settings.filePath(QStringLiteral("temporary"))});
    return RUN_ALL_TESTS();
}
