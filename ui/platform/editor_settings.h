// SPDX-License-Identifier: MIT
// The editor's settings: recent files, window places and measures.

#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace vantrel {

// The editor's settings go under one name whatever the program file is called.
std::unique_ptr<QSettings> OpenEditorSettings();

constexpr int MaxRecentFiles = 8;

// Full paths, the most recent first.
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

}  // namespace vantrel
