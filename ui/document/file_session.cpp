// SPDX-License-Identifier: MIT
// The file session: opening files with their questions, the recent files, the disk watch, the
// reload question and the recovery copies.

#include "document/file_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "document/disk_file_watch.h"
#include "document/recovery_store.h"
#include "platform/covering_window.h"
#include "platform/editor_settings.h"
#include "platform/qt_user_prompts.h"
#include "platform/user_prompts.h"
#include "table_merge.h"

namespace vantrel {
namespace {

// The constants below are only marked for translation; the lookup happens here, at each use,
// because they are set up before any translator can be installed.
QString Text(const char* text) { return FileSession::tr(text); }

const char* const UnableToOpen =
    QT_TRANSLATE_NOOP("vantrel::FileSession", "Error: Unable to open file.");
const char* const LoadQuestion = QT_TRANSLATE_NOOP(
    "vantrel::FileSession",
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?");

const char* const ReadError =
    QT_TRANSLATE_NOOP("vantrel::FileSession", "An unknown error occurred while accessing %1.");

const char* const ByteOrderMark = QT_TRANSLATE_NOOP(
    "vantrel::FileSession",
    "A byte-order mark starts %1. It is read as ordinary text: the first line may be taken for a "
    "uniform, and every uniform after it moves down by one. Save the file without the mark.");

const char* const OpenConvertedQuestion = QT_TRANSLATE_NOOP(
    "vantrel::FileSession",
    "%1 is %2 text, and the game reads single-byte text: read as it stands, every value would "
    "be 0. Open it converted? The table stays unsaved until Save writes it as single-byte text.");

const char* const CrAloneNote = QT_TRANSLATE_NOOP(
    "vantrel::FileSession",
    "The lines of %1 end in CR alone, and the game takes only LF for a line end: it reads the "
    "file as one line. Uniforms read: %2. Saving keeps every byte after the first uniform's "
    "values.");

const char* const TextAfterValuesNote = QT_TRANSLATE_NOOP(
    "vantrel::FileSession",
    "In %1, the lines of uniforms %2 have text after their values. It is kept as it stands, and "
    "the game does not read it.");

const char* const ExitQuestion = QT_TRANSLATE_NOOP(
    "vantrel::FileSession", "You have unsaved changes. Are you sure you want to exit?");
const char* const ChangedOnDisk =
    QT_TRANSLATE_NOOP("vantrel::FileSession", "%1 was changed by another program. Reload it?");
const char* const ChangesWillBeLost =
    QT_TRANSLATE_NOOP("vantrel::FileSession", " Your unsaved changes will be lost.");

void NoteReadingSurprises(QWidget* owner, UserPrompts& prompts, const QString& path,
                          const ReadingSurprises& surprises, int entryCount) {
    const QString note = ReadingSurprisesNote(path, surprises, entryCount);
    if (!note.isEmpty()) prompts.ShowMessage(owner, note);
}

}  // namespace

// True means the caller may go on. An unmodified document is not asked about, and nothing is
// dropped here: replacing the table is left to the caller.
bool MayDropChanges(QWidget* owner, const UniformDocument& document, UserPrompts& prompts) {
    return !document.IsModified() || prompts.AskDiscardEdits(owner, Text(LoadQuestion));
}

// Takes full paths but shows bare names, so two marked files of the same name in different folders
// are named once.
void WarnOfByteOrderMarks(QWidget* owner, UserPrompts& prompts, const QStringList& markedPaths) {
    QStringList marked;
    for (const QString& path : markedPaths) marked << QFileInfo(path).fileName();
    marked.removeDuplicates();
    if (!marked.isEmpty())
        prompts.ShowMessage(owner, Text(ByteOrderMark).arg(marked.join(QStringLiteral(", "))));
}

bool AskToOpenConverted(QWidget* owner, UserPrompts& prompts, const QString& path,
                        WideText encoding) {
    // Both arguments go in with one arg() call: in a chain, a "%2" within the file's name would be
    // taken for the second placeholder.
    return prompts.AskYesNo(
        owner, Text(OpenConvertedQuestion)
                   .arg(QFileInfo(path).fileName(), QString::fromLatin1(WideTextName(encoding))));
}

// Builds the text without showing it. The result is empty when there is nothing to tell, which
// NoteReadingSurprises() relies on to stay silent.
QString ReadingSurprisesNote(const QString& path, const ReadingSurprises& surprises,
                             int entryCount) {
    QStringList notes;
    const QString name = QFileInfo(path).fileName();
    if (surprises.linesEndInCrAlone) notes << Text(CrAloneNote).arg(name).arg(entryCount);
    // Lines that end in CR alone hold the rest of the file after their values: said above.
    if (!surprises.textAfterValues.empty() && !surprises.linesEndInCrAlone) {
        // A long list names its first few and how many there are.
        constexpr std::size_t named = 8;
        QStringList entries;
        for (std::size_t i = 0; i < std::min(named, surprises.textAfterValues.size()); ++i)
            entries << QLocale().toString(surprises.textAfterValues[i]);
        // The number in brackets is the full count, not the rest: with 11 uniforms the first 8 are
        // listed, then "... (11)".
        if (surprises.textAfterValues.size() > named)
            entries << QStringLiteral("... (%1)")
                           .arg(QLocale().toString(
                               static_cast<int>(surprises.textAfterValues.size())));
        notes << Text(TextAfterValuesNote).arg(name, entries.join(QStringLiteral(", ")));
    }
    return notes.join(QStringLiteral("\n\n"));
}

// Turns the result of a read into a message and a go-ahead: false means the user has been told of
// the failure, so callers need only stop. With no default case, a compiler can warn when a new
// result is not handled.
bool ReportRead(QWidget* owner, UserPrompts& prompts, UniformDocument::OpenResult result,
                const QString& path) {
    switch (result) {
        case UniformDocument::OpenResult::CannotOpen:
            prompts.ShowMessage(owner, Text(UnableToOpen));
            return false;
        case UniformDocument::OpenResult::ReadFailed:
            prompts.ShowError(owner, Text(ReadError).arg(path));
            return false;
        case UniformDocument::OpenResult::Opened:
            break;
    }
    return true;
}

// The session is a child of the owner, and the watch and the store are children of the session, so
// Qt deletes them together. The prompts are held by the unique_ptr, and prompts_ only points at
// them.
FileSession::FileSession(QWidget& owner, UniformDocument& document, std::function<bool()> gate)
    : QObject(&owner),
      owner_(owner),
      document_(document),
      gate_(std::move(gate)),
      diskWatch_(new DiskFileWatch(this)),
      recovery_(new RecoveryStore(document, RecoveryStore::DefaultFolders(), this)),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()) {
    // A reset and a new path both lead to TookFile(), so the watch and the recent files follow the
    // document, whichever function made it change. With an empty path there is no file to take.
    connect(&document, &UniformDocument::tableReset, this, [this] {
        if (!document_.Path().isEmpty()) TookFile(document_.Path());
    });
    connect(&document, &UniformDocument::pathChanged, this, [this](const QString& path) {
        if (!path.isEmpty()) TookFile(path);
    });
    // What a save wrote is what the file holds: no other program changed it.
    connect(&document, &UniformDocument::savedTableChanged, this,
            [this] { diskWatch_->Watch(document_.Path()); });
    connect(diskWatch_, &DiskFileWatch::changed, this, [this] {
        // The flag remembers the change until the question can be put. With the window in front,
        // the zero timer lets the watcher's signal finish before a dialog opens; otherwise
        // eventFilter() asks once the window is activated.
        reloadPending_ = true;
        if (owner_.isActiveWindow()) QTimer::singleShot(0, this, &FileSession::AskReloadIfChanged);
    });
    connect(recovery_, &RecoveryStore::keepingTrouble, this,
            [this](const QString& message) { prompts_->ShowError(&owner_, message); });
    owner_.installEventFilter(this);
}

FileSession::~FileSession() { owner_.removeEventFilter(this); }

// ActivationChange comes on losing activation as well as on gaining it, hence the isActiveWindow()
// test. The event is only observed and always goes on to the base class.
bool FileSession::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_ && event->type() == QEvent::ActivationChange &&
        owner_.isActiveWindow() && reloadPending_)
        QTimer::singleShot(0, this, &FileSession::AskReloadIfChanged);
    return QObject::eventFilter(watched, event);
}

// False means only that the file could not be read; a declined conversion returns true.
// OpenRecent() depends on this, since it drops a path from the recent files on false.
bool FileSession::Open(const QString& path) {
    const WideText wideText = UniformDocument::WideTextOf(path);
    // Declined, the file stays as it is, and in the recent files: it can still be read. The open
    // file declined on a reload is taken as it is now, as a No to the reload would.
    if (wideText != WideText::None && !AskToOpenConverted(&owner_, *prompts_, path, wideText)) {
        // Without this, the watch would still hold the earlier bytes as known and would report the
        // declined content again at the next event.
        if (path == document_.Path()) diskWatch_->TakeAsKnown();
        return true;
    }
    // The watch and the recent files are not touched here; they follow through the document's
    // signals, set up in the constructor.
    const auto result =
        wideText != WideText::None ? document_.OpenConverted(path) : document_.Open(path);
    if (!ReportRead(&owner_, *prompts_, result, path)) return false;
    if (document_.StartedWithByteOrderMark()) WarnOfByteOrderMarks(&owner_, *prompts_, {path});
    // Once a session for each file, not at every reload of it.
    if (!notedFiles_.contains(path)) {
        notedFiles_.insert(path);
        NoteReadingSurprises(&owner_, *prompts_, path, FindReadingSurprises(document_.LinesRead()),
                             document_.Table().entryCount);
    }
    return true;
}

// Recovery comes first, and if OfferRecovery() returns true, the chosen path is not opened. That
// counts as success, so OpenRecent() keeps the path in its list.
bool FileSession::OpenChosen(const QString& path) { return OfferRecovery() || Open(path); }

bool FileSession::MayLoadAnotherFile() {
    // The gate is asked first: if it refuses, the user is not bothered with the question about
    // unsaved changes.
    return gate_() && MayDropChanges(&owner_, document_, *prompts_);
}

void FileSession::OpenRecent(const QString& path) {
    if (!MayLoadAnotherFile()) return;
    if (!OpenChosen(path)) {
        RemoveRecentFile(path);
        emit recentFilesChanged();
    }
}

void FileSession::TookFile(const QString& path) {
    // Watching afresh makes the file's present bytes the known ones, so a reload still waiting to
    // be asked has lost its ground and the flag is cleared. Running this twice for one file does
    // no harm.
    diskWatch_->Watch(path);
    reloadPending_ = false;
    AddRecentFile(path);
    emit recentFilesChanged();
}

void FileSession::AskReloadIfChanged() {
    // Tested again because this runs from a timer: the window may have lost activation since, or
    // an earlier timer may already have dealt with the flag. Several change signals thus end in
    // one question.
    if (!reloadPending_ || !owner_.isActiveWindow()) return;
    // The flag must still be set on this return, or the call handed over here would stop at the
    // test above and the question would be lost.
    if (CoveredByAnotherWindow(&owner_, [this] { AskReloadIfChanged(); })) return;
    // Cleared before the question, not after it: a change reported while the question stands sets
    // the flag again and is asked about in its turn.
    reloadPending_ = false;
    // The watch looks at the file once more, since by now it may be gone or hold the known bytes
    // again.
    if (!diskWatch_->Changed()) return;
    // Where only the user's own lines changed, nothing of the table is to reload: they are taken
    // as they are now, so that Save keeps them.
    const QString path = document_.Path();
    UniformTable onDisk;
    FileLines fileLines;
    // The disk is compared with the saved table, not the edited one, so unsaved edits neither
    // count as a difference nor get lost here. If the file cannot be read, the question below is
    // put instead.
    if (UniformDocument::ReadTableFile(path, onDisk, &fileLines) ==
            UniformDocument::OpenResult::Opened &&
        CompareTables(onDisk, document_.SavedTable()).empty()) {
        document_.TakeLinesRead(fileLines);
        diskWatch_->TakeAsKnown();
        return;
    }
    QString question = Text(ChangedOnDisk).arg(QDir::toNativeSeparators(path));
    if (document_.IsModified()) question += Text(ChangesWillBeLost);
    // With unsaved edits the question is the one for discarding them, otherwise a plain yes or no.
    // A No takes the disk's bytes as known, so that the same change is not asked about again; the
    // table stays as it is.
    if (document_.IsModified() ? prompts_->AskDiscardEdits(&owner_, question)
                               : prompts_->AskYesNo(&owner_, question))
        Open(path);
    else
        diskWatch_->TakeAsKnown();
}

// The recovery copies are discarded only once the end is settled: a user who chooses to stay still
// needs them. After true the caller should really end, since the copies are gone by then.
bool FileSession::MayEnd() {
    if (document_.IsModified() && !prompts_->AskDiscardEdits(&owner_, Text(ExitQuestion)))
        return false;
    recovery_->Discard();
    return true;
}

// The store finds the copies and puts the question; the lambda is how a recovered table gets back
// into the document. The store's answer decides in OpenChosen() whether a file is still opened.
bool FileSession::OfferRecovery() {
    return recovery_->OfferOrphans(*prompts_, &owner_,
                                   [this](const auto& recovered) { TakeRecovered(recovered); });
}

// Recovers the one copy named, by the same way into the document as OfferRecovery().
bool FileSession::RecoverCopy(const QString& copy) {
    return recovery_->RecoverOrphan(copy, *prompts_, &owner_,
                                    [this](const auto& recovered) { TakeRecovered(recovered); });
}

// The saved table and the file's lines go along with the recovered table, because
// AskReloadIfChanged() compares the disk with the document's saved table. No file is opened here,
// and the watch follows through the document's signals, as after Open().
void FileSession::TakeRecovered(const RecoveryStore::Recovered& recovered) {
    document_.TakeRecovered(recovered.table, recovered.path, recovered.savedTable,
                            recovered.fileLines);
}

}  // namespace vantrel
