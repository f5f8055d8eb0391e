// SPDX-License-Identifier: MIT
// Keeps unsaved edits for recovery and offers those of editors that ended.

#include "document/recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <sstream>
#include <vector>

#include "document/recovery_file.h"
#include "document/uniform_document.h"
#include "platform/system_user.h"
#include "platform/user_prompts.h"
#include "table_file.h"

namespace vantrel {
namespace {

// Follows the document's signals and mirrors unsaved edits into one file per editor, and brings
// back the files of editors that are gone. A change starts a one-second timer, whose end tries the
// folders in order until one takes the bytes; a document that matches its file again has its copy
// removed. Each file is paired with a ".lock" file: holding that lock marks the owner as alive,
// and being able to take it marks the file as an orphan. The lock is therefore taken before a file
// is written and released after it is removed.
const QString Suffix = QStringLiteral(".recovery");
const QString BrokenSuffix = QStringLiteral(".broken");

// One word from the system's generator: seeding the global generator first would cost its
// whole state, hundreds of hardware seeds, on the way to the editor's first frame.
QString OwnName() {
    // Process 4242 with the random word 0x1a2b gives "4242-00001a2b". The random part keeps the
    // name apart from a file left by an earlier process that had the same number.
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// A lock that counts as held while its process lives, however old it is.
void KeepWhileOwnerLives(QLockFile& lock) { lock.setStaleLockTime(0); }

// Gives no table where the reader throws TableFileError. fileLines, when passed, receives the
// lines as they were read, so that they can be restored with the table.
std::optional<UniformTable> ReadBytes(const QByteArray& bytes, FileLines* fileLines = nullptr) {
    std::istringstream input(bytes.toStdString());
    UniformTable table;
    TableReadObserver nobody;
    try {
        ReadUniformTable(input, table, nobody, fileLines);
    } catch (const TableFileError&) {
        return std::nullopt;
    }
    return table;
}

// Compares calendar days in local time, not spans of 24 hours: a copy kept at 23:50 and offered at
// 00:10 reads "yesterday 23:50".
QString WhenKept(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const QLocale locale;
    const QString clock = locale.toString(local.time(), QStringLiteral("HH:mm"));
    const QDate today = QDate::currentDate();
    if (local.date() == today) return RecoveryStore::tr("today %1").arg(clock);
    if (local.date() == today.addDays(-1)) return RecoveryStore::tr("yesterday %1").arg(clock);
    return QStringLiteral("%1 %2").arg(locale.toString(local.date(), QLocale::ShortFormat), clock);
}

QStringList& ChosenFolders() {
    static QStringList folders;
    return folders;
}

// A name beside the file that no earlier broken file has taken.
QString FreeBrokenName(const QString& path) {
    QString aside = path + BrokenSuffix;
    // "a.recovery" becomes "a.recovery.broken", then "a.recovery.2.broken", and so on. None of
    // these ends in ".recovery", so the search for orphans passes them by.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1.%2%3").arg(path).arg(n).arg(BrokenSuffix);
    return aside;
}

}  // namespace

QStringList RecoveryStore::DefaultFolders() {
    if (!ChosenFolders().isEmpty()) return ChosenFolders();
    return {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                QStringLiteral("/recovery"),
            QDir::tempPath() + QStringLiteral("/%1-recovery-%2")
                                   .arg(QCoreApplication::applicationName(), SystemUserKey())};
}

void RecoveryStore::SetDefaultFolders(const QStringList& folders) { ChosenFolders() = folders; }

RecoveryStore::RecoveryStore(UniformDocument& document, const QStringList& folders, QObject* parent)
    : QObject(parent), document_(document), folders_(folders), ownName_(OwnName() + Suffix) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &RecoveryStore::Write);
    connect(&document_, &UniformDocument::uniformChanged, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::tableReset, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::savedTableChanged, this, &RecoveryStore::DocumentChanged);
    // The path is part of what is kept, so a new path calls for a new write as much as an edit
    // does.
    connect(&document_, &UniformDocument::pathChanged, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::modifiedChanged, this, &RecoveryStore::DocumentChanged);
}

QString RecoveryStore::FilePath() const { return folders_[current_] + '/' + ownName_; }

void RecoveryStore::DocumentChanged() {
    if (!document_.IsModified()) {
        debounce_.stop();
        // Gives up the lock as well; the next write takes it again.
        RemoveFile();
        return;
    }
    // Not restarted by further changes, so that typing on never keeps the file from being written.
    if (!debounce_.isActive()) debounce_.start();
}

void RecoveryStore::WriteNow() {
    if (!debounce_.isActive()) return;
    // Stopped before the write, not after it: a write that fails starts the timer again for its
    // retry, and a later stop would cancel that.
    debounce_.stop();
    Write();
}

void RecoveryStore::Write() {
    if (!document_.IsModified()) return;
    RecoveryContents contents;
    contents.path = document_.Path();
    // Written without the user's lines, unlike the table below, because ReadOrphan compares these
    // bytes with the file on disk written in the same plain form.
    contents.savedBytes = TableBytes(document_.SavedTable());
    contents.tableBytes = TableBytes(document_.Table(), document_.LinesRead());
    contents.time = QDateTime::currentDateTimeUtc();
    const QByteArray bytes = WriteRecoveryFile(contents);
    QStringList faults;
    // Starts from the first folder even while the file is in a later one, which is how the file
    // finds its way back.
    for (int folder = 0; folder < folders_.size(); ++folder) {
        const QString fault = WriteInto(folder, bytes);
        if (fault.isEmpty()) {
            told_ = false;
            // The temporary folder is often emptied at a restart, so the user should know.
            if (folder > 0 && !toldOfFallback_) {
                // Set before the signal goes out, so that a write running while a slot still shows
                // its message does not report the same trouble again.
                toldOfFallback_ = true;
                emit keepingTrouble(
                    tr("Your edits are kept for recovery in %1, a folder that is often emptied "
                       "when the computer restarts, because this one cannot take them:\n\n%2"
                       "\n\nSave your work, and make that folder writable.")
                        .arg(QDir::toNativeSeparators(folders_[folder]), faults.join('\n')));
            }
            // Back in the first folder, so a later fallback is news again and is told once more.
            if (folder == 0) toldOfFallback_ = false;
            return;
        }
        faults << tr("%1: %2").arg(QDir::toNativeSeparators(folders_[folder]), fault);
    }
    // A full disk keeps the previous file whole; the next second tries again.
    debounce_.start();
    if (told_) return;
    told_ = true;
    emit keepingTrouble(
        tr("Your edits are not being kept for recovery: if Vantrel ends unexpectedly, they are "
           "lost.\n\n%1\n\nSave your work, and make room on the disk or make one of these "
           "folders writable. Vantrel keeps trying.")
            .arg(faults.join('\n')));
}

QString RecoveryStore::WriteInto(int folder, const QByteArray& bytes) {
    const QString& path = folders_[folder];
    if (!QDir().mkpath(path)) return tr("the folder cannot be made");
    // Checked before the permissions are narrowed and anything is written: a folder in the shared
    // temporary directory may already exist under another user.
    if (!IsOwnFolder(path)) return tr("the folder belongs to another user");
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = path + '/' + ownName_;
    // True for the first write, when there is no lock yet, and for a folder other than the current
    // one. Otherwise the lock already held is borrowed from lock_ and used again.
    const bool moving = folder != current_ || !lock_;
    std::unique_ptr<QLockFile> lock =
        moving ? std::make_unique<QLockFile>(file + QStringLiteral(".lock")) : std::move(lock_);
    KeepWhileOwnerLives(*lock);
    // An existing lock object may be unlocked, since RemoveFile releases it without destroying it.
    // The timeout of 0 makes the attempt return at once instead of blocking the window.
    const bool locked = lock->isLocked() || lock->tryLock(0);
    const SafeFileWriter::Result result =
        locked ? document_.Writer().Write(file, bytes) : SafeFileWriter::Result::OpenFailed;
    // Given back ahead of the failure returns below. Lost there, it would be released, and the
    // earlier copy still in this folder would look like an orphan to other editors.
    if (!moving) lock_ = std::move(lock);
    if (!locked) return tr("no file can be made in it");
    switch (result) {
        case SafeFileWriter::Result::OpenFailed:
            return tr("no file can be made in it");
        case SafeFileWriter::Result::WriteFailed:
            return tr("the file could not be written whole; the disk may be full");
        case SafeFileWriter::Result::Written:
            break;
    }
    // The old copy goes only after the new one is written, so a failed move loses nothing.
    // RemoveFile works on current_ and lock_, so both must still name the old place when it runs.
    if (folder != current_) {
        RemoveFile();
        current_ = folder;
    }
    if (moving) lock_ = std::move(lock);
    return QString();
}

void RecoveryStore::Discard() {
    // A pending write would otherwise put the file back after its removal.
    debounce_.stop();
    RemoveFile();
}

void RecoveryStore::RemoveFile() {
    // Removed while the lock is still held; released first, the file could be taken for an orphan
    // by another editor in between.
    QFile::remove(FilePath());
    if (lock_ && lock_->isLocked()) lock_->unlock();
}

bool RecoveryStore::OfferOrphans(UserPrompts& prompts, QWidget* owner,
                                 const std::function<void(const Recovered&)>& take) {
    QFileInfoList files;
    for (const QString& folder : folders_) {
        if (!QFileInfo(folder).isDir() || !IsOwnFolder(folder)) continue;
        files += QDir(folder).entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files);
    }
    // The list was gathered folder by folder, so it is sorted as a whole to ask about the oldest
    // file first, wherever it lies.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    bool recoveredHere = false;
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (file.fileName() == ownName_ || putOff_.contains(path)) continue;
        QLockFile orphanLock(path + QStringLiteral(".lock"));
        KeepWhileOwnerLives(orphanLock);
        // Fails at once when the owner still lives or another editor is dealing with this file.
        // Once taken, the lock is held while the question is open, so two editors do not offer the
        // same file.
        if (!orphanLock.tryLock(0)) continue;

        QString question;
        const std::optional<Recovered> recovered = ReadOrphan(path, prompts, owner, question);
        if (!recovered) continue;
        switch (prompts.AskRecover(owner, question)) {
            case RecoveryAnswer::Later:
                putOff_.insert(path);
                continue;
            case RecoveryAnswer::Discard:
                QFile::remove(path);
                continue;
            case RecoveryAnswer::Recover:
                if (recoveredHere) {
                    // This window holds one already: another editor takes this one.
                    orphanLock.unlock();
                    if (!recoverElsewhere || !recoverElsewhere(path)) putOff_.insert(path);
                    continue;
                }
                // The file is removed only after take has returned, so the copy on disk outlasts
                // the hand-over.
                take(*recovered);
                QFile::remove(path);
                recoveredHere = true;
                continue;
        }
    }
    return recoveredHere;
}

// Goes through the same lock, read and hand-over as OfferOrphans, but drops the question
// ReadOrphan composes and does not consult the files put off.
bool RecoveryStore::RecoverOrphan(const QString& path, UserPrompts& prompts, QWidget* owner,
                                  const std::function<void(const Recovered&)>& take) {
    QLockFile orphanLock(path + QStringLiteral(".lock"));
    KeepWhileOwnerLives(orphanLock);
    if (!orphanLock.tryLock(0)) return false;
    QString question;
    const std::optional<Recovered> recovered = ReadOrphan(path, prompts, owner, question);
    if (!recovered) return false;
    take(*recovered);
    QFile::remove(path);
    return true;
}

// Expects the caller to hold the orphan's lock. An empty fault is the sign of success from here
// on: opening, parsing and reading the two tables each fill it when they fail.
std::optional<RecoveryStore::Recovered> RecoveryStore::ReadOrphan(const QString& path,
                                                                  UserPrompts& prompts,
                                                                  QWidget* owner,
                                                                  QString& question) {
    QFile input(path);
    RecoveryContents contents;
    QString fault;
    std::optional<UniformTable> table, saved;
    FileLines fileLines;
    if (!input.open(QIODevice::ReadOnly)) {
        fault = input.errorString();
    } else if (ReadRecoveryFile(input.readAll(), contents, fault)) {
        table = ReadBytes(contents.tableBytes, &fileLines);
        saved = ReadBytes(contents.savedBytes);
        if (!table || !saved) fault = RecoveryStore::tr("its tables cannot be read");
    }
    // Closed before the rename below, which Windows can refuse for a file that is still open.
    input.close();
    if (!fault.isEmpty()) {
        const QString aside = FreeBrokenName(path);
        const bool setAside = QFile::rename(path, aside);
        prompts.ShowError(
            owner,
            (setAside ? RecoveryStore::tr("A recovery file cannot be read: %1. It was kept as %2.")
                      : RecoveryStore::tr("A recovery file cannot be read: %1. It was left as %2."))
                .arg(fault, QDir::toNativeSeparators(setAside ? aside : path)));
        // The file keeps its name and would be found by the next search, so it is put off to keep
        // this editor from reporting it again.
        if (!setAside) putOff_.insert(path);
        return std::nullopt;
    }

    // Starts with the saved table as it was kept; this stays the base for comparison when the path
    // is empty or its file cannot be read.
    Recovered recovered{*table, contents.path, *saved, fileLines};
    if (contents.path.isEmpty()) {
        question =
            RecoveryStore::tr(
                "Vantrel was closed without saving changes to a new table (%1). Recover them?")
                .arg(WhenKept(contents.time));
        return recovered;
    }
    question =
        RecoveryStore::tr("Vantrel was closed without saving changes to %1 (%2). Recover them?")
            .arg(QFileInfo(contents.path).fileName(), WhenKept(contents.time));
    UniformTable onDisk;
    if (UniformDocument::ReadTableFile(contents.path, onDisk) !=
        UniformDocument::OpenResult::Opened) {
        question += RecoveryStore::tr(
            " The file is no longer there as it was; Save As keeps the recovered table.");
    } else {
        if (TableBytes(onDisk) != contents.savedBytes)
            question += RecoveryStore::tr(
                " The file has been changed since; what differs from it now is marked.");
        // What counts as unsaved is measured against the file as it is now. If a value was 1 when
        // kept, is 2 on disk and 1 in the recovered table, it differs from the file, though it was
        // not edited before.
        recovered.savedTable = onDisk;
    }
    return recovered;
}

}  // namespace vantrel
