// SPDX-License-Identifier: MIT
// Tests of the recovery of unsaved edits.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/recovery_file.h"
#include "document/recovery_store.h"
#include "platform/file_names.h"
#include "platform/qt_user_prompts.h"
#include "ui_test_support.h"

namespace vantrel {
namespace {

using Kind = ScriptedPrompts::Kind;

// Each row holds eight colours of 8 characters, seven separators of 2 and a line end of 2: 64 + 14
// + 2 = 80 bytes. Tests cut the rows apart at byte 80, so a change to the layout must be followed
// there.
const QByteArray TwoUniforms =
    "0x00001F, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
    "0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007, 0x000008\r\n";

// A file that cannot be opened or that accepts fewer bytes than given yields false. The file
// closes on return, so the caller can read it straight away.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A missing file and an empty one both give an empty array, so a comparison with non-empty bytes
// also proves that the file exists.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The trailing star also lets through names such as "x.recovery.broken". Callers that want only
// the files still waiting to be offered filter the list with "recovery$".
QStringList RecoveryFolderEntries() {
    return QDir(RecoveryStore::DefaultFolder())
        .entryList({QStringLiteral("*.recovery*")}, QDir::Files);
}

// Fails every write once told to, as a full disk does.
class FullDiskWriter : public SafeFileWriter {
public:
    // Public so that a test can let one write through, fail the next and then make room again with
    // the same writer.
    bool full = false;

protected:
    // When full, it returns false before the base class is reached, so not one byte goes to the
    // file.
    bool WriteBytes(QIODevice& file, const QByteArray& bytes) override {
        return !full && SafeFileWriter::WriteBytes(file, bytes);
    }
};

TEST(RecoveryFile, KeepsEveryFieldAndRefusesWhatIsNotWhole) {
    RecoveryContents kept;
    // The name holds a line break and the byte 0xFF, which never occurs in UTF-8. A format that
    // ends the path at a line break, or passes it through UTF-8, would lose part of it. The escape
    // stops at the dot, which is no hex digit.
    kept.path = DecodeFileName("/tmp/odd\nname\xff.txt");
    kept.savedBytes = TwoUniforms;
    kept.tableBytes = "table 12\nwith a line that looks like a field\n";
    // A whole minute, so the comparison below does not depend on how finely the file stores
    // seconds.
    kept.time = QDateTime(QDate(2026, 12, 15), QTime(14, 2), Qt::UTC);
    const QByteArray bytes = WriteRecoveryFile(kept);

    RecoveryContents read;
    QString fault;
    ASSERT_TRUE(ReadRecoveryFile(bytes, read, fault)) << fault.toStdString();
    EXPECT_EQ(read.path, kept.path);
    EXPECT_EQ(read.savedBytes, kept.savedBytes);
    EXPECT_EQ(read.tableBytes, kept.tableBytes);
    EXPECT_EQ(read.time, kept.time);

    // Only the version digit changes and the length stays the same, so the version alone can be
    // the reason for the refusal.
    QByteArray newer = bytes;
    newer.replace("version 1\n", "version 2\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* fault;
    } broken[] = {
        {"cut short", bytes.left(bytes.size() - 5), "it is incomplete"},
        {"with bytes after its end", bytes + "x", "it is incomplete"},
        {"empty", QByteArray(), "it is not a recovery file of this editor"},
        {"a table", TwoUniforms, "it is not a recovery file of this editor"},
        {"from a newer version", newer, "it was written by a newer version of the editor"},
    };
    // Every case must give its own reason, not just fail: bytes missing at the end and bytes too
    // many both count as incomplete, while empty input and a plain table are not taken for
    // recovery files at all.
    for (const auto& each : broken) {
        QString why;
        EXPECT_FALSE(ReadRecoveryFile(each.bytes, read, why)) << each.what;
        EXPECT_EQ(why, QString::fromLatin1(each.fault)) << each.what;
    }
}

// Each test starts without recovery files, with a table of two uniforms in a folder of its own.
// The first window comes from the base class; after a simulated crash restarted_ holds its
// successor, and Dialog() must no longer be used.
class RecoveryTest : public MainWindowTest {
public:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        for (const QString& folder : RecoveryStore::DefaultFolders()) {
            QDir(folder).removeRecursively();
            // Some tests put a plain file where the folder belongs. removeRecursively() clears a
            // folder and this call clears a file; whichever does not apply fails without harm.
            QFile::remove(folder);
        }
        table_ = folder_.filePath(QStringLiteral("UniformColor.txt"));
        ASSERT_TRUE(WriteBytes(table_, TwoUniforms));
        // Runs last, so that the base class sets up only after leftovers of earlier tests are gone
        // and cannot be offered.
        MainWindowTest::SetUp();
    }

    void TearDown() override {
        restarted_.reset();
        MainWindowTest::TearDown();
    }

    // An edit of uniform 1's body red, kept as a second after it would; the question names the
    // time the recovery file holds, which the clock may have left behind by the minute.
    void EditAndKeep(int value) {
        // For uniform 1 the entry at index 2 is 0x000003, and red is its top byte, so a value of 9
        // makes it 0x090003.
        Dialog().Document().SetOffset(1, 2, ColorChannel::Red, value);
        // An edit that leaves the table equal to its file would not be pending, so callers must
        // pass a value that the file does not already hold.
        ASSERT_TRUE(Dialog().Files().Recovery().IsPending());
        Dialog().Files().Recovery().WriteNow();
        // Where no folder takes the copy, there is nothing to read back.
        if (Dialog().Files().Recovery().IsPending()) return;
        RecoveryContents contents;
        QString fault;
        // If the copy cannot be read back, keptAt_ keeps its earlier time.
        if (ReadRecoveryFile(ReadBytes(Dialog().Files().Recovery().FilePath()), contents, fault))
            keptAt_ = contents.time;
    }

    // The window goes as in a crash, without its closing path; a new one starts as the program
    // does.
    CVantrelDlg& CrashAndRestart(const QString& startFile = QString()) {
        // Destroying the window skips reject(), which would ask about the changes and remove the
        // recovery file. On a second restart this pointer is already empty and the call does
        // nothing.
        dialog_.reset();
        // On a repeated restart the new window is constructed before the assignment destroys the
        // old one. The old one is still gone before StartMainWindow() runs, so its recovery file
        // has no living owner by then.
        restarted_ = std::make_unique<CVantrelDlg>();
        // Must come before the start, which may already ask the recovery question.
        restarted_->SetUserPrompts(prompts_);
        StartMainWindow(*restarted_, startFile);
        // No event loop runs in the test, so queued work is delivered by hand; the second call
        // gives a turn to what the first one queued.
        QApplication::processEvents();
        QApplication::processEvents();
        return *restarted_;
    }

    // The time is shown in local time: 14:02 UTC reads 16:02 in a zone two hours ahead. The file
    // name is fixed, so this text fits only tests that edit UniformColor.txt.
    QString Question(const QString& more = QString()) const {
        return QStringLiteral(
                   "Vantrel was closed without saving changes to UniformColor.txt (today %1). "
                   "Recover them?%2")
            .arg(keptAt_.toLocalTime().time().toString(QStringLiteral("HH:mm")), more);
    }

    QTemporaryDir folder_;
    QString table_;
    std::unique_ptr<CVantrelDlg> restarted_;
    // Time read from the last copy that was written successfully; Question() builds the expected
    // text from it.
    QDateTime keptAt_;
};

TEST_F(RecoveryTest, ARecoveredTableIsTheUsersEditOfItsFileWithAnEmptyHistory) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    // Taken now, because the store that knows the path goes away with the window.
    const QString kept = Dialog().Files().Recovery().FilePath();
    EXPECT_TRUE(QFileInfo(kept).isFile());
    const UniformTable edited = Dialog().Table();

    prompts_.recoveryAnswers = {RecoveryAnswer::Recover};
    CVantrelDlg& again = CrashAndRestart();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0], (ScriptedPrompts::Shown{Kind::RecoveryQuestion, Question()}));
    EXPECT_EQ(again.Table(), edited);
    EXPECT_EQ(again.CurrentPath(), table_);
    EXPECT_TRUE(again.IsModified());
    // Differences are measured against the file on disk: the edit touched uniform 1, while uniform
    // 0 still matches.
    EXPECT_TRUE(again.Document().UniformDiffers(1));
    EXPECT_FALSE(again.Document().UniformDiffers(0));
    EXPECT_FALSE(again.Document().History().canUndo());
    EXPECT_FALSE(QFileInfo::exists(kept));

    again.findChild<QAction*>(QStringLiteral("file.save"))->trigger();
    EXPECT_EQ(ReadBytes(table_), TableBytes(edited));
    EXPECT_FALSE(again.IsModified());
    EXPECT_TRUE(RecoveryFolderEntries().filter(QRegularExpression("recovery$")).isEmpty());
}

TEST_F(RecoveryTest, TheUsersOwnLinesComeBackAndAreSaved) {
    // Byte 80 is the end of the first row, so the second comment lands between the rows. The last
    // line has no line end, and the save must not add one.
    const QByteArray commented = "# mine\n" + TwoUniforms.left(80) + "# between\r\n" +
                                 TwoUniforms.mid(80) + "# after, without a line end";
    ASSERT_TRUE(WriteBytes(table_, commented));
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);

    prompts_.recoveryAnswers = {RecoveryAnswer::Recover};
    CVantrelDlg& again = CrashAndRestart();
    again.findChild<QAction*>(QStringLiteral("file.save"))->trigger();
    QByteArray expected = commented;
    // Searching for the pair of neighbouring entries pins the replacement to the one edited place.
    // All other bytes, comments included, must come back unchanged.
    expected.replace("0x000002, 0x000003", "0x000002, 0x090003");
    EXPECT_EQ(ReadBytes(table_), expected);
}

TEST_F(RecoveryTest, AFileChangedSinceIsNamedAndTheUsersTableStillComesBack) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    const UniformTable edited = Dialog().Table();
    // The file now has another uniform 0 than the recovery copy, which still holds 0x00001F there.
    QByteArray other = TwoUniforms;
    other.replace("0x00001F", "0x000011");
    ASSERT_TRUE(WriteBytes(table_, other));

    // Opening the file from the command line offers the recovery first.
    prompts_.recoveryAnswers = {RecoveryAnswer::Recover};
    CVantrelDlg& again = CrashAndRestart(table_);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text,
              Question(QStringLiteral(
                  " The file has been changed since; what differs from it now is marked.")));
    EXPECT_EQ(again.Table(), edited);
    // Uniform 0 as the user had it differs from the file as it is now.
    EXPECT_TRUE(again.Document().UniformDiffers(0));
    EXPECT_TRUE(again.Document().UniformDiffers(1));
    again.findChild<QAction*>(QStringLiteral("file.save"))->trigger();
    // Saving writes the recovered table whole, so uniform 0 goes back to 0x00001F and the change
    // made to the file in between is replaced.
    EXPECT_EQ(ReadBytes(table_), TableBytes(edited));
}

TEST_F(RecoveryTest, KeptOnlyWhileTheTableDiffersFromItsFile) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    RecoveryStore& store = Dialog().Files().Recovery();
    // Asks the store for the path at each call, as a later write may go to another file.
    const auto kept = [&] { return QFileInfo(store.FilePath()).isFile(); };

    EditAndKeep(9);
    EXPECT_TRUE(kept());
    // One undo takes back the single edit, so the table equals the file again. The copy must go at
    // once, without another WriteNow().
    Command("edit.undo")->trigger();
    EXPECT_FALSE(kept()) << "undone back to the file";
    EXPECT_FALSE(store.IsPending());

    EditAndKeep(9);
    // The revert acts on the selected entry, so the edited uniform has to be selected first.
    SelectEntry(1);
    Command("edit.revertUniform")->trigger();
    EXPECT_FALSE(kept()) << "reverted";

    EditAndKeep(9);
    // From here the file itself holds 9. The next edit therefore uses 3, since another 9 would
    // change nothing and leave nothing pending.
    Command("file.save")->trigger();
    EXPECT_FALSE(kept()) << "saved";

    // No to the exit question keeps the window and the file; Yes ends both.
    EditAndKeep(3);
    // The two reject() calls below use up these answers in order: the first keeps the window open,
    // the second closes it.
    prompts_.answers = {false, true};
    Dialog().reject();
    EXPECT_TRUE(kept());
    Dialog().reject();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_FALSE(kept());
}

TEST_F(RecoveryTest, ATableSavedUnderANewNameIsKeptUnderIt) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    const QString copy = folder_.filePath(QStringLiteral("copy.txt"));
    prompts_.saveAsPaths = {copy};
    Command("file.saveAs")->trigger();
    EditAndKeep(4);
    prompts_.recoveryAnswers = {RecoveryAnswer::Recover};
    CVantrelDlg& again = CrashAndRestart();
    // The Save As prompt is recorded as well, so the recovery question is the second entry.
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_TRUE(prompts_.shown[1].text.contains(QStringLiteral(" to copy.txt (")));
    EXPECT_EQ(again.CurrentPath(), copy);
}

TEST_F(RecoveryTest, LaterAsksAgainAtTheNextStartAndDiscardRemovesIt) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    prompts_.recoveryAnswers = {RecoveryAnswer::Later};
    CVantrelDlg& later = CrashAndRestart();
    EXPECT_FALSE(later.IsModified());
    // Put off, it is not asked about again before this editor opens a file.
    EXPECT_TRUE(later.Files().Open(table_));
    // The list of prompts outlives the windows and keeps growing: one question so far, two after
    // the next start, and still two after the third, when nothing is left to offer.
    EXPECT_EQ(prompts_.shown.size(), 1u);

    prompts_.recoveryAnswers = {RecoveryAnswer::Discard};
    CrashAndRestart();
    EXPECT_EQ(prompts_.shown.size(), 2u);
    EXPECT_TRUE(RecoveryFolderEntries().filter(QRegularExpression("recovery$")).isEmpty());
    CrashAndRestart();
    EXPECT_EQ(prompts_.shown.size(), 2u);
}

TEST_F(RecoveryTest, ALivingEditorsTableIsNotOffered) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    // Both windows live in one process, just as a crashed window and its successor do in the other
    // tests. Whether a copy is offered thus has to depend on its editor being alive, not merely on
    // the process.
    CVantrelDlg second;
    second.SetUserPrompts(prompts_);
    StartMainWindow(second, table_);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(second.CurrentPath(), table_);
    EXPECT_TRUE(QFileInfo(Dialog().Files().Recovery().FilePath()).isFile());
}

TEST_F(RecoveryTest, AFileThatCannotBeReadIsReportedOnceAndSetAside) {
    const QString folder = RecoveryStore::DefaultFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString broken = folder + QStringLiteral("/1-deadbeef.recovery");
    // The first line is whole and the rest breaks off, so the reason is that the file is
    // incomplete and not that it is no recovery file.
    ASSERT_TRUE(WriteBytes(broken, "Vantrel recovery file, version 1\ntime 20\n2026"));
    CrashAndRestart();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0],
              (ScriptedPrompts::Shown{
                  Kind::Error,
                  QStringLiteral(
                      "A recovery file cannot be read: it is incomplete. It was kept as %1.broken.")
                      .arg(QDir::toNativeSeparators(broken))}));
    // The bytes are set aside unchanged, so whatever they still hold can be looked at later.
    EXPECT_EQ(ReadBytes(broken + ".broken"),
              QByteArray("Vantrel recovery file, version 1\ntime 20\n2026"));
    CrashAndRestart();
    EXPECT_EQ(prompts_.shown.size(), 1u);
}

TEST_F(RecoveryTest, AFullDiskLeavesThePreviousFileWhole) {
    FullDiskWriter writer;
    Dialog().SetFileWriter(writer);
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    const QByteArray before = ReadBytes(Dialog().Files().Recovery().FilePath());
    writer.full = true;
    // This write fails, so the copy stays pending and the helper returns early; the file must
    // still hold the table with 9.
    EditAndKeep(10);
    EXPECT_EQ(ReadBytes(Dialog().Files().Recovery().FilePath()), before);
    // It tries again a second later, and succeeds once there is room.
    EXPECT_TRUE(Dialog().Files().Recovery().IsPending());
    writer.full = false;
    // Stands in for the timer, so the test need not wait for the next attempt.
    Dialog().Files().Recovery().WriteNow();
    EXPECT_NE(ReadBytes(Dialog().Files().Recovery().FilePath()), before);
}

// A file where the folder should be: the copy goes to the next folder, which the next start
// searches too, and back to the first once that can take it.
TEST_F(RecoveryTest, AFolderInTheWaySendsTheCopyToTheNextFolder) {
    const QStringList folders = RecoveryStore::DefaultFolders();
    ASSERT_EQ(folders.size(), 2);
    QDir(folders[1]).removeRecursively();
    // The parent folder must exist before a plain file can be put in the recovery folder's place.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folders[0]).path()));
    ASSERT_TRUE(WriteBytes(folders[0], "not a folder"));
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    EXPECT_FALSE(Dialog().Files().Recovery().IsPending());
    const QString kept = Dialog().Files().Recovery().FilePath();
    EXPECT_TRUE(kept.startsWith(folders[1])) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(kept).isFile());
    // The next folder is often emptied at a restart: said once, not at every write.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].kind, Kind::Error);
    EXPECT_TRUE(prompts_.shown[0].text.startsWith(
        QStringLiteral("Your edits are kept for recovery in %1, a folder that is often emptied")
            .arg(QDir::toNativeSeparators(folders[1]))))
        << prompts_.shown[0].text.toStdString();
    EditAndKeep(8);
    EXPECT_EQ(prompts_.shown.size(), 1u);
    // Cleared so that the counts below start again from zero.
    prompts_.shown.clear();

    ASSERT_TRUE(QFile::remove(folders[0]));
    EditAndKeep(10);
    EXPECT_TRUE(Dialog().Files().Recovery().FilePath().startsWith(folders[0]));
    // A copy left in the second folder would be offered at the next start beside the newer one.
    EXPECT_FALSE(QFileInfo::exists(kept)) << "one copy only";

    // This also deletes the copy just written there, so the next edit has to find its way to the
    // second folder again.
    ASSERT_TRUE(QDir(folders[0]).removeRecursively());
    ASSERT_TRUE(WriteBytes(folders[0], "not a folder"));
    EditAndKeep(11);
    // A successful write to the first folder re-arms the message: the move back to the second
    // folder is a new event and is reported again.
    EXPECT_EQ(prompts_.shown.size(), 1u) << "said again after the first folder took it";
    prompts_.shown.clear();
    const UniformTable edited = Dialog().Table();
    prompts_.recoveryAnswers = {RecoveryAnswer::Recover};
    CVantrelDlg& again = CrashAndRestart();
    EXPECT_EQ(prompts_.shown,
              (std::vector<ScriptedPrompts::Shown>{{Kind::RecoveryQuestion, Question()}}));
    EXPECT_EQ(again.Table(), edited);
    // Cleans up here because SetUp() clears the path only for tests of this fixture.
    QFile::remove(folders[0]);
}

// No folder can take the copy: one message names them and why, the editor keeps trying and
// writes as soon as it can.
TEST_F(RecoveryTest, NoFolderThatCanTakeTheCopyIsSaidOnce) {
    const QStringList folders = RecoveryStore::DefaultFolders();
    for (const QString& folder : folders) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
        ASSERT_TRUE(WriteBytes(folder, "not a folder"));
    }
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(
        prompts_.shown[0],
        (ScriptedPrompts::Shown{
            Kind::Error,
            QStringLiteral(
                "Your edits are not being kept for recovery: if Vantrel ends unexpectedly, "
                "they are lost.\n\n%1: the folder cannot be made\n%2: the folder cannot be "
                "made\n\nSave your work, and make room on the disk or make one of these "
                "folders writable. Vantrel keeps trying.")
                .arg(QDir::toNativeSeparators(folders[0]), QDir::toNativeSeparators(folders[1]))}));
    EXPECT_TRUE(Dialog().Files().Recovery().IsPending()) << "tried again a second later";
    // Fails like the first attempt; the helper returns early while the copy is pending, and the
    // message must not be repeated.
    EditAndKeep(10);
    EXPECT_EQ(prompts_.shown.size(), 1u) << "said once";

    // Only the second folder becomes free. The pending copy must get there without a new edit,
    // although the first is still blocked.
    ASSERT_TRUE(QFile::remove(folders[1]));
    Dialog().Files().Recovery().WriteNow();
    EXPECT_FALSE(Dialog().Files().Recovery().IsPending());
    EXPECT_TRUE(QFileInfo(Dialog().Files().Recovery().FilePath()).isFile());
    QFile::remove(folders[0]);
}

// Two editors ended: both copies are offered at one start; the second recovered goes to an
// editor of its own.
TEST_F(RecoveryTest, EveryOrphanIsOfferedAtOneStart) {
    ASSERT_TRUE(Dialog().Files().Open(table_));
    EditAndKeep(9);
    const UniformTable first = Dialog().Table();
    QTest::qWait(20);  // the older is offered first
    auto other = std::make_unique<CVantrelDlg>();
    other->SetUserPrompts(prompts_);
    // This editor has opened no file and changes uniform 0, so its copy can be told from the first
    // one, which changed uniform 1.
    other->Document().SetOffset(0, 2, ColorChannel::Red, 5);
    other->Files().Recovery().WriteNow();
    const QString second = other->Files().Recovery().FilePath();
    ASSERT_TRUE(QFileInfo(second).isFile());
    other.reset();

    prompts_.recoveryAnswers = {RecoveryAnswer::Recover, RecoveryAnswer::Recover};
    // CrashAndRestart() is not used because recoverElsewhere has to be set after the window is
    // constructed and before it starts.
    dialog_.reset();
    restarted_ = std::make_unique<CVantrelDlg>();
    restarted_->SetUserPrompts(prompts_);
    QStringList elsewhere;
    // Records the path instead of starting another editor. Returning true reports that the copy
    // was handed over; the window then leaves the file in place for its taker.
    restarted_->Files().Recovery().recoverElsewhere = [&elsewhere](const QString& copy) {
        elsewhere << copy;
        return true;
    };
    StartMainWindow(*restarted_, QString());
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(restarted_->Table(), first);
    EXPECT_EQ(elsewhere, QStringList({second}));
    EXPECT_TRUE(QFileInfo(second).isFile()) << "left for the other editor";

    // The other editor, as the program starts it for that copy.
    CVantrelDlg taker;
    taker.SetUserPrompts(prompts_);
    // The third argument names the copy to take over. It is recovered without a question, since
    // the user has already answered in the first window.
    StartMainWindow(taker, QString(), second);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(prompts_.shown.size(), 2u) << "no question";
    EXPECT_EQ(GetPartOffset(restarted_->Table(), 0, 2, ColorChannel::Red), 0)
        << "this window's table is its own";
    EXPECT_EQ(GetPartOffset(taker.Table(), 0, 2, ColorChannel::Red), 5);
    EXPECT_TRUE(taker.IsModified());
    // The copy goes only once the taker has loaded it.
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(RecoveryTest, ABrokenFileNeverReplacesAnEarlierOne) {
    const QString folder = RecoveryStore::DefaultFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString broken = folder + QStringLiteral("/1-deadbeef.recovery");
    // Both rounds use the same file name, so the second meets a ".broken" file already in place
    // and has to move on to ".2.broken".
    for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second")}) {
        ASSERT_TRUE(WriteBytes(broken, bytes));
        CrashAndRestart();
    }
    EXPECT_EQ(ReadBytes(broken + ".broken"), "first");
    EXPECT_EQ(ReadBytes(broken + ".2.broken"), "second");
    ASSERT_EQ(prompts_.shown.size(), 2u);
    // The message must give the name really used, not the plain ".broken" one.
    EXPECT_TRUE(
        prompts_.shown[1].text.endsWith(QDir::toNativeSeparators(broken + ".2.broken") + "."));
}

// The real box: Recover, Discard and Later in that order, Recover the default, Escape Later.
TEST(RecoveryQuestion, RealBoxOffersRecoverDiscardAndLater) {
    QtUserPrompts prompts;
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, RecoveryAnswer::Recover},
                                        std::pair{Qt::Key_Escape, RecoveryAnswer::Later}}) {
        std::vector<QString> buttons;
        // Registered before AskRecover(), which does not return until the box is closed. The key
        // is copied into a capture of its own because a structured binding cannot be captured by
        // name before C++20.
        WhenModalOpens([&buttons, key = key](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QApplication::applicationName());
            EXPECT_EQ(box->defaultButton()->objectName(), QStringLiteral("recoverButton"));
            auto all = box->findChildren<QPushButton*>();
            // findChildren() does not list by position on screen, so sorting by x gives the order
            // the user sees from left to right.
            std::sort(all.begin(), all.end(),
                      [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            for (QPushButton* button : all) buttons.push_back(button->text());
            // Closes the box and lets AskRecover() return: Return presses the default button,
            // Escape gives Later.
            QTest::keyClick(modal, key);
        });
        EXPECT_EQ(prompts.AskRecover(nullptr, QStringLiteral("Recover them?")), expected);
        EXPECT_EQ(buttons, (std::vector<QString>{"&Recover", "&Discard", "&Later"}));
    }
}

}  // namespace
}  // namespace vantrel
