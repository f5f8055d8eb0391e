// SPDX-License-Identifier: MIT
// Tells when another program changes the open file.

#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <filesystem>

namespace vantrel {

// Tells when the file at a path comes to hold other bytes than the ones last known there,
// however another program changed it: in place, or by writing another file and renaming it
// over this one, which a plain watch loses track of. It keeps the file's size, time and a hash
// of its bytes, never the bytes, and reads the file again only when its size or time moved.
class DiskFileWatch : public QObject {
    Q_OBJECT

public:
    explicit DiskFileWatch(QObject* parent = nullptr);

    // Watches path, taking what it holds now as known.
    void Watch(const QString& path);
    // What the file holds now counts as known.
    void TakeAsKnown();
    // The file is there and holds other bytes than the known ones.
    bool Changed() const;

    // Larger files are told apart by size and time alone: no table is that long.
    static constexpr qint64 HashedSizeLimit = 4 * 1024 * 1024;

signals:
    void changed();

private:
    // What is known of the file's content.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        std::filesystem::file_time_type modified;
        QByteArray hash;  // empty for a file over the limit
        // Taken so soon after the file's time that another write could still keep that time:
        // only the bytes tell then.
        bool racy = false;
    };

    Stamp StampNow(bool hashed) const;
    bool Exists() const;
    void Check();

    QFileSystemWatcher watcher_;
    QString path_;
    // Mutable: a check that found the same bytes under a new time keeps that time, so the next
    // check need not read them again.
    mutable Stamp known_;
};

}  // namespace vantrel
