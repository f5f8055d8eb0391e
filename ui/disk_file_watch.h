#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace vantrel {

// Tells when the file at a path comes to hold other bytes than the ones last known there,
// however another program changed it: in place, or by writing another file and renaming it
// over this one, which a plain watch loses track of.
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

signals:
    void changed();

private:
    void Check();

    QFileSystemWatcher watcher_;
    QString path_;
    QByteArray known_;
};

}  // namespace vantrel
