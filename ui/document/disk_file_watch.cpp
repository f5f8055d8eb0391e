// SPDX-License-Identifier: MIT
// Tells when another program changes the open file.

#include "document/disk_file_watch.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <array>
#include <chrono>
#include <fstream>

#include "platform/file_names.h"

namespace vantrel {
namespace {

// A write within the file system's time step after the one we know leaves the time as it was.
constexpr std::chrono::milliseconds TimeStep{2000};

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
    if (Exists() && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

bool DiskFileWatch::Exists() const {
    std::error_code ignored;
    return std::filesystem::exists(NativeFileName(path_), ignored);
}

DiskFileWatch::Stamp DiskFileWatch::StampNow(bool hashed) const {
    Stamp stamp;
    const std::filesystem::path path = NativeFileName(path_);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return stamp;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return stamp;
    stamp.modified = std::filesystem::last_write_time(path, error);
    if (error) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<qint64>(size);
    if (!hashed || stamp.size > HashedSizeLimit) return stamp;
    std::ifstream file;
    if (!OpenRegularFile(path_, file)) return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The size may have grown since: the hash covers no more than the limit and one byte.
    std::array<char, 64 * 1024> chunk;
    qint64 read = 0;
    while (read <= HashedSizeLimit && file.read(chunk.data(), chunk.size()).gcount() > 0) {
        hash.addData(QByteArrayView(chunk.data(), file.gcount()));
        read += file.gcount();
    }
    stamp.size = read;
    stamp.hash = hash.result();
    stamp.racy = std::filesystem::file_time_type::clock::now() - stamp.modified < TimeStep;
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
    if (Exists() && !watcher_.files().contains(path_)) watcher_.addPath(path_);
    if (Changed()) emit changed();
}

}  // namespace vantrel
