// SPDX-License-Identifier: MIT
// Keeps unsaved edits for recovery and offers those of editors that ended.

#include "recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <sstream>
#include <vector>

#include "recovery_file.h"
#include "table_file.h"
#include "uniform_document.h"
#include "user_prompts.h"

namespace vantrel {
namespace {

const QString Suffix = QStringLiteral(".recovery");
const QString BrokenSuffix = QStringLiteral(".broken");

QString OwnName() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// A lock that counts as held while its process lives, however old it is.
void KeepWhileOwnerLives(QLockFile& lock) { lock.setStaleLockTime(0); }

std::optional<UniformTable> ReadBytes(const QByteArray& bytes, UserLines* userLines = nullptr) {
    std::istringstream input(bytes.toStdString());
    UniformTable table;
    TableReadObserver nobody;
    try {
        ReadUniformTable(input, table, nobody, userLines);
    } catch (const TableFileError&) {
        return std::nullopt;
    }
    return table;
}

QString WhenKept(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const QLocale locale;
    const QString clock = locale.toString(local.time(), QStringLiteral("HH:mm"));
    const QDate today = QDate::currentDate();
    if (local.date() == today) return RecoveryStore::tr("today %1").arg(clock);
    if (local.date() == today.addDays(-1)) return RecoveryStore::tr("yesterday %1").arg(clock);
    return QStringLiteral("%1 %2").arg(locale.toString(local.date(), QLocale::ShortFormat), clock);
}

QString& ChosenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString RecoveryStore::DefaultFolder() {
    if (!ChosenFolder().isEmpty()) return ChosenFolder();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

void RecoveryStore::SetDefaultFolder(const QString& folder) { ChosenFolder() = folder; }

RecoveryStore::RecoveryStore(UniformDocument& document, const QString& folder, QObject* parent)
    : QObject(parent),
      document_(document),
      folder_(folder),
      filePath_(folder + '/' + OwnName() + Suffix),
      lock_(filePath_ + QStringLiteral(".lock")) {
    KeepWhileOwnerLives(lock_);
    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &RecoveryStore::Write);
    connect(&document_, &UniformDocument::uniformChanged, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::tableReset, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::savedTableChanged, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::pathChanged, this, &RecoveryStore::DocumentChanged);
    connect(&document_, &UniformDocument::modifiedChanged, this, &RecoveryStore::DocumentChanged);
}

void RecoveryStore::DocumentChanged() {
    if (!document_.IsModified()) {
        debounce_.stop();
        RemoveFile();
        return;
    }
    // Not restarted by further changes, so that typing on never keeps the file from being written.
    if (!debounce_.isActive()) debounce_.start();
}

void RecoveryStore::WriteNow() {
    if (!debounce_.isActive()) return;
    debounce_.stop();
    Write();
}

void RecoveryStore::Write() {
    if (!document_.IsModified()) return;
    const bool ready = QDir().mkpath(folder_) && (lock_.isLocked() || lock_.tryLock(0));
    RecoveryContents contents;
    contents.path = document_.Path();
    contents.savedBytes = TableBytes(document_.SavedTable());
    contents.tableBytes = TableBytes(document_.Table(), document_.FileUserLines());
    contents.time = QDateTime::currentDateTimeUtc();
    // A full disk keeps the previous file whole; the next second tries again.
    if (!ready || document_.Writer().Write(filePath_, WriteRecoveryFile(contents)) !=
                      SafeFileWriter::Result::Written)
        debounce_.start();
}

void RecoveryStore::Discard() {
    debounce_.stop();
    RemoveFile();
}

void RecoveryStore::RemoveFile() {
    QFile::remove(filePath_);
    if (lock_.isLocked()) lock_.unlock();
}

bool RecoveryStore::OfferOrphans(UserPrompts& prompts, QWidget* owner,
                                 const std::function<void(const Recovered&)>& take) {
    const QDir folder(folder_);
    const QFileInfoList files =
        folder.entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(filePath_).absoluteFilePath() || putOff_.contains(path)) continue;
        QLockFile orphanLock(path + QStringLiteral(".lock"));
        KeepWhileOwnerLives(orphanLock);
        if (!orphanLock.tryLock(0)) continue;

        QFile input(path);
        RecoveryContents contents;
        QString fault;
        std::optional<UniformTable> table, saved;
        UserLines userLines;
        if (!input.open(QIODevice::ReadOnly)) {
            fault = input.errorString();
        } else if (ReadRecoveryFile(input.readAll(), contents, fault)) {
            table = ReadBytes(contents.tableBytes, &userLines);
            saved = ReadBytes(contents.savedBytes);
            if (!table || !saved) fault = RecoveryStore::tr("its tables cannot be read");
        }
        input.close();
        if (!fault.isEmpty()) {
            const QString aside = path + BrokenSuffix;
            QFile::remove(aside);
            const bool setAside = QFile::rename(path, aside);
            prompts.ShowError(
                owner,
                (setAside
                     ? RecoveryStore::tr("A recovery file cannot be read: %1. It was kept as %2.")
                     : RecoveryStore::tr("A recovery file cannot be read: %1. It was left as %2."))
                    .arg(fault, QDir::toNativeSeparators(setAside ? aside : path)));
            if (!setAside) putOff_.insert(path);
            continue;
        }

        Recovered recovered{*table, contents.path, *saved, userLines};
        QString question;
        if (contents.path.isEmpty()) {
            question =
                RecoveryStore::tr(
                    "Vantrel was closed without saving changes to a new table (%1). Recover them?")
                    .arg(WhenKept(contents.time));
        } else {
            question = RecoveryStore::tr(
                           "Vantrel was closed without saving changes to %1 (%2). Recover them?")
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
                recovered.savedTable = onDisk;
            }
        }
        switch (prompts.AskRecover(owner, question)) {
            case RecoveryAnswer::Later:
                putOff_.insert(path);
                continue;
            case RecoveryAnswer::Discard:
                QFile::remove(path);
                continue;
            case RecoveryAnswer::Recover:
                take(recovered);
                QFile::remove(path);
                return true;
        }
    }
    return false;
}

}  // namespace vantrel
