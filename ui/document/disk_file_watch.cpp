// SPDX-License-Identifier: MIT
// Tells when another program changes the open file.

#include "disk_file_watch.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vantrel {
namespace {

// A write within the file system's time step after the one we know leaves the time as it was.
constexpr qint64 TimeStepMilliseconds = 2000;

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
    known_ = StampNow(true);
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

DiskFileWatch::Stamp DiskFileWatch::StampNow(bool hashed) const {
    Stamp stamp;
    const QFileInfo info(path_);
    if (!info.isFile()) return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    if (!hashed || stamp.size > HashedSizeLimit) return stamp;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The size may have grown since: the hash covers no more than the limit and one byte.
    while (!file.atEnd() && file.pos() <= HashedSizeLimit) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) break;
        hash.addData(chunk);
    }
    stamp.size = file.pos();
    stamp.hash = hash.result();
    stamp.racy = stamp.modified.msecsTo(QDateTime::currentDateTimeUtc()) < TimeStepMilliseconds;
    return stamp;
}

bool DiskFileWatch::Changed() const {
    if (path_.isEmpty()) return false;
    const Stamp quick = StampNow(false);
    if (!quick.exists) return false;
    if (!known_.exists) return quick.size != 0;
    const bool sameStamp = quick.size == known_.size && quick.modified == known_.modified;
    if (sameStamp && !known_.racy) return false;
    if (quick.size > HashedSizeLimit || known_.hash.isEmpty()) return !sameStamp;
    const Stamp now = StampNow(true);
    if (!now.exists || now.hash != known_.hash) return true;
    known_ = now;
    return false;
}

void DiskFileWatch::Check() {
    if (path_.isEmpty()) return;
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
    if (Changed()) emit changed();
}

}  // namespace vantrel
