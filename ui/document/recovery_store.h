// SPDX-License-Identifier: MIT
// Keeps unsaved edits for recovery and offers those of editors that ended.

#pragma once

#include <QLockFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "table_file.h"
#include "uniform_table.h"

class QWidget;

namespace vantrel {

class UniformDocument;
class UserPrompts;

// Keeps this editor's recovery file while the document differs from its file: written through
// the document's writer at most DebounceMilliseconds after each change, removed as soon as the
// table matches its file again. A lock beside it tells other editors that its owner lives; a
// file whose owner is gone is an orphan that the next editor offers to bring back.
class RecoveryStore : public QObject {
    Q_OBJECT

public:
    static constexpr int DebounceMilliseconds = 1000;

    // Where the editors of this process keep their files: the user's application data folder's
    // "recovery", unless set otherwise (as tests keep theirs apart).
    static QString DefaultFolder();
    static void SetDefaultFolder(const QString& folder);

    RecoveryStore(UniformDocument& document, const QString& folder, QObject* parent = nullptr);

    const QString& Folder() const { return folder_; }
    const QString& FilePath() const { return filePath_; }
    // A change waits for the debounce to end.
    bool IsPending() const { return debounce_.isActive(); }
    // Writes the pending change now, as the debounce would when it ends.
    void WriteNow();
    // The window closes by its own path: nothing is left to recover.
    void Discard();

    // A table brought back from an orphan: its file's path, and the table the file holds now
    // (or held when it was kept, where the file cannot be read any more), and the user's own
    // lines of the table as kept.
    struct Recovered {
        UniformTable table;
        QString path;
        UniformTable savedTable;
        UserLines userLines;
    };
    // Asks about each orphan, oldest first, until one is recovered; take receives it. Orphans
    // put off with Later are not asked about again by this editor. A file that cannot be read is
    // reported and set aside with ".broken" added to its name. True when a table was recovered.
    bool OfferOrphans(UserPrompts& prompts, QWidget* owner,
                      const std::function<void(const Recovered&)>& take);

private:
    void DocumentChanged();
    void Write();
    void RemoveFile();

    UniformDocument& document_;
    QString folder_;
    QString filePath_;
    QLockFile lock_;
    QTimer debounce_;
    QSet<QString> putOff_;
};

}  // namespace vantrel
