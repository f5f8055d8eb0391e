// SPDX-License-Identifier: MIT
// The file session: opening files with their questions, the recent files, the disk watch, the
// reload question and the recovery copies.

#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "document/recovery_store.h"
#include "document/uniform_document.h"

class QWidget;

namespace vantrel {

class DiskFileWatch;
class UserPrompts;

// Asks before unsaved changes are dropped for another file; true when they may be.
bool MayDropChanges(QWidget* owner, const UniformDocument& document, UserPrompts& prompts);
// One message naming the files whose first line a byte-order mark may have spoiled.
void WarnOfByteOrderMarks(QWidget* owner, UserPrompts& prompts, const QStringList& markedPaths);
// Asks whether to open a file of wide characters converted; true for Yes.
bool AskToOpenConverted(QWidget* owner, UserPrompts& prompts, const QString& path,
                        WideText encoding);
// Where the game reads the file otherwise than a person sees it, in a few sentences; empty where
// it reads as it looks.
QString ReadingSurprisesNote(const QString& path, const ReadingSurprises& surprises,
                             int entryCount);
// Open's message where a file could not be read; true when it was.
bool ReportRead(QWidget* owner, UserPrompts& prompts, UniformDocument::OpenResult result,
                const QString& path);

// How the document meets its files over a session of the editor. It follows the document: a
// file opened or saved under a new name goes to the top of the recent files and is watched, and
// a save is taken as what the file holds. A file another program changed is offered for reloading
// when the owner window is active again; tables left by editors that ended without saving are
// offered when the user opens a file.
class FileSession : public QObject {
    Q_OBJECT

public:
    // gate commits the value being typed; false, when it was refused, stops a load.
    FileSession(QWidget& owner, UniformDocument& document, std::function<bool()> gate);
    ~FileSession() override;

    // Questions, messages and file dialogs; Qt's boxes unless replaced. Not owned.
    void SetUserPrompts(UserPrompts& prompts) { prompts_ = &prompts; }
    UserPrompts& Prompts() const { return *prompts_; }
    RecoveryStore& Recovery() { return *recovery_; }

    // Reads the file at path into the document, with the questions and messages of Open: a file
    // of wide characters is opened converted only when the user agrees, one that cannot be read
    // is reported and leaves the table as it was, and what the game would read otherwise than it
    // looks is said once a session for each file. False when the file could not be read.
    bool Open(const QString& path);
    // A file the user chose: tables left by editors that ended without saving are offered
    // first, and one recovered is taken instead.
    bool OpenChosen(const QString& path);
    // Takes the value being typed and asks before unsaved changes are dropped; true when
    // another file may be loaded.
    bool MayLoadAnotherFile();
    // A recent file, once another may be loaded; one that cannot be read leaves the list.
    void OpenRecent(const QString& path);

    // Asks before unsaved changes are dropped as the editor ends; true when it may end, and
    // then nothing is left to recover.
    bool MayEnd();

    // Asks about each table left by an editor that ended without saving; true when one was
    // recovered into the document.
    bool OfferRecovery();
    // The recovery file another editor was asked to hand over, taken without a question.
    bool RecoverCopy(const QString& copy);

signals:
    void recentFilesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The file at path is the document's file now, as it is on disk.
    void TookFile(const QString& path);
    void AskReloadIfChanged();
    void TakeRecovered(const RecoveryStore::Recovered& recovered);

    QWidget& owner_;
    UniformDocument& document_;
    std::function<bool()> gate_;
    DiskFileWatch* diskWatch_;
    RecoveryStore* recovery_;
    std::unique_ptr<UserPrompts> qtPrompts_;
    UserPrompts* prompts_;
    bool reloadPending_ = false;
    // The files whose reading surprises were told, this session.
    QSet<QString> notedFiles_;
};

}  // namespace vantrel
