// SPDX-License-Identifier: MIT
// Keeps unsaved edits for recovery and offers those of editors that ended.

#pragma once

#include <QLockFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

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
//
// The file goes to the first of the folders that takes it, each write trying them in order, so
// that it returns to the first once that can take it again. Where none can, the store says so
// once through cannotKeep, and tries again a second later.
class RecoveryStore : public QObject {
    Q_OBJECT

public:
    static constexpr int DebounceMilliseconds = 1000;

    // Where the editors of this process keep their files, in order: the user's application data
    // folder's "recovery", then a folder of this user's own in the temporary directory; unless
    // set otherwise (as tests keep theirs apart).
    static QStringList DefaultFolders();
    static QString DefaultFolder() { return DefaultFolders().first(); }
    static void SetDefaultFolders(const QStringList& folders);

    RecoveryStore(UniformDocument& document, const QStringList& folders, QObject* parent = nullptr);

    const QStringList& Folders() const { return folders_; }
    // Where the file is, or goes next.
    QString FilePath() const;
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
        FileLines fileLines;
    };
    // Asks about each orphan of every folder, oldest first; take receives the first one
    // recovered, and recoverElsewhere each one recovered after it (put off where it is unset or
    // fails). Orphans put off with Later are not asked about again by this editor. A file that
    // cannot be read is reported and set aside with ".broken" added to its name, never over an
    // earlier one. True when a table was recovered into this editor.
    bool OfferOrphans(UserPrompts& prompts, QWidget* owner,
                      const std::function<void(const Recovered&)>& take);
    // The one orphan at path, without asking, as another editor was told to take it. False
    // where it is gone, taken, or cannot be read.
    bool RecoverOrphan(const QString& path, UserPrompts& prompts, QWidget* owner,
                       const std::function<void(const Recovered&)>& take);
    // Starts another editor on an orphan; true once it runs.
    std::function<bool(const QString& path)> recoverElsewhere;

signals:
    // What to tell the user where no folder took the file (once, until a write succeeds
    // again), or where only a later one did (once, until the first takes it again).
    void keepingTrouble(const QString& message);

private:
    void DocumentChanged();
    void Write();
    // Empty, or why the folder cannot take the file.
    QString WriteInto(int folder, const QByteArray& bytes);
    // The orphan's table with the question to ask about it; none, after an error shown, where
    // it cannot be read.
    std::optional<Recovered> ReadOrphan(const QString& path, UserPrompts& prompts, QWidget* owner,
                                        QString& question);
    void RemoveFile();

    UniformDocument& document_;
    QStringList folders_;
    QString ownName_;
    int current_ = 0;  // the folder the file is in, or goes to first
    std::unique_ptr<QLockFile> lock_;
    QTimer debounce_;
    QSet<QString> putOff_;
    bool told_ = false;
    bool toldOfFallback_ = false;
};

}  // namespace vantrel
