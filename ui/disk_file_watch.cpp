/*
 * Keeps a copy of the watched file's bytes and compares the file with it whenever the watcher
 * reports the file or its folder. Watch() sets the path and takes the first copy, and
 * TakeAsKnown() renews it. Both watcher signals run Check(), which emits changed() only if
 * Changed() finds other bytes. Changed() leaves the copy as it is, so one difference can be told
 * repeatedly until TakeAsKnown() is called.
 */
#include "disk_file_watch.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace vantrel {
namespace {

std::optional<QByteArray> RegularFileBytes(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

DiskFileWatch::DiskFileWatch(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiskFileWatch::Check);
    // A file renamed over the watched one, or made anew, shows only in its folder.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DiskFileWatch::Check);
}

void DiskFileWatch::Watch(const QString& path) {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    path_ = path;
    watcher_.addPath(QFileInfo(path).absolutePath());
    TakeAsKnown();
}

void DiskFileWatch::TakeAsKnown() {
    // A missing or unreadable file is known as empty: an empty file made there later is no change,
    // one with bytes is.
    known_ = RegularFileBytes(path_).value_or(QByteArray());
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

bool DiskFileWatch::Changed() const {
    if (path_.isEmpty()) return false;
    const std::optional<QByteArray> bytes = RegularFileBytes(path_);
    return bytes && *bytes != known_;
}

void DiskFileWatch::Check() {
    if (path_.isEmpty()) return;
    // The watcher drops a file that was removed or replaced, so the new file at the path has to be
    // added again.
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
    if (Changed()) emit changed();
}

}  // namespace vantrel
