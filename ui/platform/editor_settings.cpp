// SPDX-License-Identifier: MIT
// The editor's settings: recent files, window places and measures.

#include "platform/editor_settings.h"

namespace vantrel {
namespace {

constexpr char RecentFilesKey[] = "recentFiles";

void StoreRecentFiles(const QStringList& files) {
    OpenEditorSettings()->setValue(RecentFilesKey, files);
}

}  // namespace

std::unique_ptr<QSettings> OpenEditorSettings() {
    // In the default format: the registry on Windows, unless the tests chose files.
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
                                       QStringLiteral("vantrel"), QStringLiteral("vantrel"));
}

QStringList RecentFiles() {
    return OpenEditorSettings()->value(RecentFilesKey).toStringList().mid(0, MaxRecentFiles);
}

void AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files.mid(0, MaxRecentFiles));
}

void RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    StoreRecentFiles(files);
}

}  // namespace vantrel
