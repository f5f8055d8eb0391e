// SPDX-License-Identifier: MIT
// Tests of the main window's file commands.

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/vantrel_dlg.h"
#include "document/safe_file_writer.h"
#include "held_file.h"
#include "platform/file_names.h"
#include "platform/qt_user_prompts.h"
#include "ui_test_support.h"
#include "windows/overview_window.h"

namespace vantrel {
namespace {

using Kind = ScriptedPrompts::Kind;
using Shown = ScriptedPrompts::Shown;
using ShownList = std::vector<Shown>;

// The expected prompts as the scripted log records them, kind and text. The tests compare whole
// lists of these, so a prompt too many, one missing or a changed order fails as surely as a wrong
// text.
const Shown LoadQuestion{Kind::Question,
                         "You have unsaved changes which will be lost. Are you sure you want to "
                         "load a new file?"};
const Shown UnableToOpen{Kind::Message, "Error: Unable to open file."};
const Shown UnableToSave{Kind::Message, "Error: Unable to save file."};
// File dialogs are logged with an empty text, so only the fact and the order of their appearance
// are compared.
const Shown OpenDialog{Kind::OpenDialog, QString()};
const Shown SaveAsDialog{Kind::SaveAsDialog, QString()};

// Only the cases for systems other than Windows use this, so a Windows build would warn about it
// without the attribute.
[[maybe_unused]] Shown ReadError(const QString& path) {
    return {Kind::Error, QStringLiteral("An unknown error occurred while accessing %1.").arg(path)};
}
Shown DiskFull(const QString& path) {
    return {Kind::Error, QStringLiteral("Disk full while accessing %1.").arg(path)};
}

// Three uniforms as another program might write them: a comment, LF line ends, lower case.
const QByteArray ThreeUniforms =
    "# three uniforms\n"
    "0x00001f, 0xe1e1e1, 0, 0xa0000, 0, 0, 0, 0x7f000001\n"
    "1,2,3,4,5,6,7,8\n"
    "0x640000 0x000080\n";

// A writer whose bytes stop halfway, as on a full disk.
class HalfWayWriter : public SafeFileWriter {
protected:
    // Half the bytes do reach the file before false reports the failure. That way the tests can
    // show that a partial write touches neither the old file nor leaves a new one behind.
    bool WriteBytes(QIODevice& file, const QByteArray& bytes) override {
        file.write(bytes.left(bytes.size() / 2));
        return false;
    }
};

// Each test gets a window and a temporary folder of its own. A test queues the answers in
// prompts_, triggers a command and then compares the log, the window's state and the bytes on
// disk.
class FileCommands : public MainWindowTest {
protected:
    void SetUp() override {
        // Checked before the window is made: without the folder no path used below would be
        // usable.
        ASSERT_TRUE(folder_.isValid());
        MainWindowTest::SetUp();
    }

    QString PathOf(const QString& name) const { return folder_.filePath(name); }

    // An existing file of that name is emptied first. The bytes are written without text mode, so
    // line ends arrive on disk as given. The check is an EXPECT because googletest's ASSERT needs
    // a function that returns void.
    QString MakeFile(const QString& name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The marker keeps a file that cannot be opened apart from one that is empty.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
    QStringList FolderListing() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // The path has to be queued before the trigger, since the command asks while it runs. An empty
    // path stands for a cancelled dialog. With unsaved edits the question comes first and needs an
    // entry in prompts_.answers as well.
    void Open(const QString& path) {
        prompts_.openPaths.push_back(path);
        Command("file.open")->trigger();
    }
    void SaveAs(const QString& path) {
        prompts_.saveAsPaths.push_back(path);
        Command("file.saveAs")->trigger();
    }
    void Save() { Command("file.save")->trigger(); }

    // Tab commits the text by leaving the field; a test of a value still being typed uses Type
    // alone.
    void Edit(int column, ColorChannel channel, const QString& text) {
        Type(column, channel, text);
        Press(Qt::Key_Tab);
    }

    // Opens a file and clears the log, for tests about what comes after.
    QString Loaded(const QByteArray& bytes = ThreeUniforms) {
        // The name is fixed, so the tests can expect loaded.txt in the folder listing. The window
        // must be unmodified when this is called, as no answer is queued for the question about
        // unsaved changes.
        const QString path = MakeFile(QStringLiteral("loaded.txt"), bytes);
        Open(path);
        EXPECT_EQ(Dialog().CurrentPath(), path);
        prompts_.shown.clear();
        return path;
    }

    QStringList ListItems() {
        QStringList items;
        for (int i = 0; i < IndexList()->count(); ++i) items << IndexList()->itemText(i);
        return items;
    }

    bool SaveCommandsEnabled() {
        return Command("file.save")->isEnabled() && Command("file.saveAs")->isEnabled();
    }

    QTemporaryDir folder_;
};

// The list shrinks from the new table's 192 entries to the three in the file. Channels are signed
// bytes, so 0xe1 is 225 - 256 = -31, and 0xa0000 is 0x0A0000, red 10.
TEST_F(FileCommands, OpenReadsTheFileAndShowsEntryZero) {
    const QString path = MakeFile(QStringLiteral("three.txt"), ThreeUniforms);
    Open(path);
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog}));
    EXPECT_EQ(Dialog().CurrentPath(), path);
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_TRUE(SaveCommandsEnabled());
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    EXPECT_EQ(IndexList()->currentIndex(), 0);
    EXPECT_EQ(Dialog().Table().entryCount, 3);
    // The twelve texts are the first four columns in field order, red, green and blue of each. The
    // eighth value is compared in the table, because its top byte has no field.
    const char* const entryZero[] = {"0", "0", "31", "-31", "-31", "-31",
                                     "0", "0", "0",  "10",  "0",   "0"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Fields()[i]->text(), entryZero[i]) << i;
    EXPECT_EQ(Dialog().Table().entries[0][7], 0x7F000001);
}

TEST_F(FileCommands, OpenWithUnsavedEditsAsksFirst) {
    Edit(0, ColorChannel::Green, "4");
    // No path is queued, as a No must end the command before the file dialog.
    prompts_.answers = {false};
    Command("file.open")->trigger();
    EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion})) << "No shows no dialog";

    prompts_.answers = {true};
    Open(QString());  // cancelled
    // The log is not cleared in between, so the first question is still at its head. A Yes
    // followed by a cancelled dialog keeps the edits: they are dropped only when a file has in
    // fact been read.
    EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion, LoadQuestion, OpenDialog}));
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_EQ(Offset(0, 0, ColorChannel::Green), 4);
    EXPECT_TRUE(Dialog().CurrentPath().isEmpty());

    prompts_.answers = {true};
    Open(MakeFile(QStringLiteral("other.txt"), ThreeUniforms));
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_EQ(Offset(0, 0, ColorChannel::Green), 0);
}

// A failed load must leave path, table, edits and list as they were. The edit made here also means
// that the question comes before each attempt, so each round needs a fresh Yes.
TEST_F(FileCommands, OpenThatCannotReadChangesNothing) {
    const QString loaded = Loaded();
    Edit(0, ColorChannel::Red, "-2");
    const UniformTable before = Dialog().Table();
    QDir(folder_.path()).mkdir(QStringLiteral("folder"));

    struct Case {
        QString path;
        Shown report;
    };
    // Two kinds of failure are told apart: a path that cannot be opened as a file, and one that
    // opens but fails while being read, which names the path in its message.
    std::vector<Case> cases = {
        {PathOf(QStringLiteral("missing.txt")), UnableToOpen},
        {PathOf(QStringLiteral("folder")), UnableToOpen},
    };
#ifdef _WIN32
    const QString held = MakeFile(QStringLiteral("held.txt"), ThreeUniforms);
    const test_support::HeldFile holder(NativeFileName(held));
    ASSERT_TRUE(holder.IsHeld());
    cases.push_back({held, UnableToOpen});
#else
    // Nothing writes to the pipe: reading it would hold the window up for good.
    const QString pipe = PathOf(QStringLiteral("pipe.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The link shows that the check has to look at what a link leads to and not at the link
    // itself.
    ASSERT_TRUE(QFile::link(pipe, PathOf(QStringLiteral("pipe link.txt"))));
    cases.push_back({pipe, UnableToOpen});
    cases.push_back({PathOf(QStringLiteral("pipe link.txt")), UnableToOpen});
    // On Linux this file opens without error, but a read from its start fails, as nothing is
    // mapped at address 0. It is the way here to a read error after a successful open.
    cases.push_back(
        {QStringLiteral("/proc/self/mem"), ReadError(QStringLiteral("/proc/self/mem"))});
#endif
    for (const auto& c : cases) {
        prompts_.shown.clear();
        prompts_.answers = {true};
        Open(c.path);
        EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion, OpenDialog, c.report}));
        EXPECT_EQ(Dialog().CurrentPath(), loaded) << c.path.toStdString();
        EXPECT_EQ(Dialog().Table(), before) << c.path.toStdString();
        EXPECT_TRUE(Dialog().IsModified());
        EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
        EXPECT_EQ(Field(0, ColorChannel::Red)->text(), "-2");
    }

    // The next Save still goes to the file that was read.
    Save();
    // The first line, with its LF, takes 17 bytes, so the ten bytes from there are the first value
    // and its separator. Red -2 is 0xFE and the blue 0x1F is kept.
    EXPECT_EQ(Contents(loaded).mid(17, 10), "0xFE001F, ");
}

// The window keeps the path that was chosen, the link, and does not swap it for the target's path.
TEST_F(FileCommands, LinkToAFileOpensTheFile) {
    const QString target = MakeFile(QStringLiteral("three.txt"), ThreeUniforms);
    const QString link = PathOf(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    Open(link);
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog}));
    EXPECT_EQ(Dialog().CurrentPath(), link);
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    EXPECT_EQ(Field(0, ColorChannel::Red)->text(), "0");
    EXPECT_EQ(Field(0, ColorChannel::Blue)->text(), "31");
}

TEST_F(FileCommands, EachLoadStartsFromAFreshTable) {
    // Fills two uniforms completely, so that anything the next load does not set would show up as
    // a leftover.
    Open(MakeFile(QStringLiteral("full.txt"),
                  "0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, "
                  "0x888888\r\n"
                  "0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, "
                  "0x888888\r\n"));
    const QString sparse = MakeFile(QStringLiteral("sparse.txt"), "0x1\n\n0x2, 0x3\n");
    Open(sparse);
    // A blank line still counts as a uniform, all zero, which is why 0x2 lands in entry 2 and not
    // in entry 1. Values missing at the end of a line are 0.
    UniformTable expected;
    expected.entryCount = 3;
    expected.entries[0][0] = 1;
    expected.entries[2][0] = 2;
    expected.entries[2][1] = 3;
    EXPECT_EQ(Dialog().Table(), expected);

    Edit(0, ColorChannel::Red, "0");
    Edit(0, ColorChannel::Red, "1");  // back to what the file holds
    Save();
    // The changed uniform in the written form with its own LF; the others as they were.
    EXPECT_EQ(Contents(sparse),
              "0x010001, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\n"
              "\n0x2, 0x3\n");
}

// A file of comments alone is a valid table with no uniforms. The current entry is then -1 and the
// fields are empty and disabled, while the save commands stay available.
TEST_F(FileCommands, FileWithoutDataLeavesNothingToEdit) {
    const QString path = Loaded("# nothing but a comment\r\n");
    EXPECT_EQ(IndexList()->count(), 0);
    EXPECT_EQ(Dialog().CurrentEntry(), -1);
    for (QLineEdit* field : Fields()) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(field->isEnabled());
    }
    EXPECT_TRUE(SaveCommandsEnabled());
    IndexList()->setFocus();
    // With all fields disabled the list is the only stop, so Tab comes back to it.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), IndexList());
    // A new UniformTable starts with a full count, so the count has to be set to 0 for the
    // comparison.
    EXPECT_EQ(Dialog().Table(), [] {
        UniformTable empty;
        empty.entryCount = 0;
        return empty;
    }());

    // Nothing but the user's own line, which stays.
    Save();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(Contents(path), "# nothing but a comment\r\n");
}

TEST_F(FileCommands, ShorterTableAfterTheInitialOne) {
    const QString path = Loaded();
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    // An unmodified table is written back from the bytes that were read: lower case, bare zeros,
    // the short third line and the comment are all kept.
    Save();
    EXPECT_EQ(Contents(path), ThreeUniforms) << "nothing changed, so no byte either";
}

// A data line of zeros, and what the edit of uniform 0's red Part 0 to -4 makes of it.
const QByteArray ZeroLine =
    "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";
// Red -4 is 0xFC in two's complement; the rest of the line, its CR LF included, is unchanged.
const QByteArray EditedLine =
    "0xFC0000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";

// Saving replaces only the lines whose uniform has changed and leaves the others byte for byte.
// The cases mix line ends, leave the last line without one, use comments of 100 KiB, and hold 200
// data lines where the table takes 192, so the last eight must survive unread.
TEST_F(FileCommands, SaveKeepsTheUsersOwnLinesWhereTheyStood) {
    const QByteArray longComment = "#" + QByteArray(100 * 1024, 'x');
    const struct {
        const char* name;
        QByteArray bytes;  // starting with ZeroLine, the one data line the edit changes
    } cases[] = {
        {"lf.txt", "# top\n#\n" + ZeroLine + "# between\n" + ZeroLine + "# end\n"},
        {"crlf.txt", "# top\r\n" + ZeroLine + "# between\r\n" + ZeroLine + "# no line end"},
        {"long.txt", longComment + "\n" + ZeroLine + longComment + "\r\n" + ZeroLine},
        {"past192.txt",
         "# 200 uniforms\n" + ZeroLine.repeated(200) + "# lines past the table stay\n"},
    };
    for (const auto& each : cases) {
        const QString path = MakeFile(QString::fromLatin1(each.name), each.bytes);
        prompts_.shown.clear();
        // The save at the end of each round leaves the window unmodified, so the next Open has no
        // question to ask; the check of the log relies on that.
        Open(path);
        Edit(0, ColorChannel::Red, "-4");
        Save();
        QByteArray expected = each.bytes;
        // Replaces the first occurrence by position. Replacing by value would change the other
        // zero lines in the expectation as well.
        expected.replace(expected.indexOf(ZeroLine), ZeroLine.size(), EditedLine);
        EXPECT_EQ(Contents(path), expected) << each.name;
        EXPECT_EQ(prompts_.shown, ShownList({OpenDialog})) << each.name;
    }
}

// A table kept in git by a script: LF, lower-case and bare hex, notes after the values.
TEST_F(FileCommands, OneEditAndSaveChangeOneLineAndTheNotesAreToldOnce) {
    // Uniforms 0 and 2 carry a note after their eight values, uniform 1 does not, and the first
    // line is a comment and so no uniform. That gives the numbers 0 and 2 in the message.
    const QByteArray bytes =
        "# guards\n"
        "0x00001f, 0xe1e1e1, 0, 0xa0000, 0, 0, 0, 0  # royal guard\n"
        "1f 2 3 4 5 6 7 8\n"
        "0, 0, 0, 0, 0, 0, 0, 0 // militia\n";
    const QString path = MakeFile(QStringLiteral("git.txt"), bytes);
    Open(path);
    const Shown note{Kind::Message,
                     "In git.txt, the lines of uniforms 0, 2 have text after their values. It is "
                     "kept as it stands, and the game does not read it."};
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog, note}));
    SelectEntry(2);
    Edit(1, ColorChannel::Green, "5");
    Save();
    QByteArray expected = bytes;
    // Only uniform 2's values take the written form, with green 5 as 0x000500. Its note and LF
    // stay, and the lower-case and bare hex in the other lines is not touched.
    expected.replace("0, 0, 0, 0, 0, 0, 0, 0 // militia\n",
                     "0x000000, 0x000500, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, "
                     "0x000000 // militia\n");
    EXPECT_EQ(Contents(path), expected);
    // Told once a session, not at every open.
    prompts_.shown.clear();
    Open(path);
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog}));

    // Ten lines that end in CR alone. As only LF ends a line, they form one line, whose first
    // eight values are uniform 0; the other nine stand as text after it.
    std::string crAlone;
    for (int i = 0; i < 10; ++i)
        crAlone += "0x" + std::to_string(i) + "00000, 0, 0, 0, 0, 0, 0, 0\r";
    const QString mac = MakeFile(QStringLiteral("mac.txt"), QByteArray::fromStdString(crAlone));
    prompts_.shown.clear();
    Open(mac);
    EXPECT_EQ(prompts_.shown,
              ShownList({OpenDialog,
                         {Kind::Message,
                          "The lines of mac.txt end in CR alone, and the game takes only LF for a "
                          "line end: it reads the file as one line. Uniforms read: 1. Saving "
                          "keeps every byte after the first uniform's values."}}));
    Edit(1, ColorChannel::Red, "3");
    Save();
    // The first uniform's values in the written form, and every byte after them as it was.
    EXPECT_EQ(Contents(mac),
              "0x000000, 0x030000, 0x000000, 0x000000, 0x000000, 0x000000, "
              "0x000000, 0x000000" +
                  QByteArray::fromStdString(crAlone.substr(crAlone.find('\r'))));
}

// Notepad's "Unicode": opened only converted, and saved as single-byte text only when asked.
TEST_F(FileCommands, AUtf16TableOpensOnlyConvertedAndSavesAfterAsking) {
    // The length is given for the two bytes of the little-endian byte order mark. Below, each
    // character becomes its low byte followed by a zero byte, which is right for the Latin-1
    // characters used here.
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : QByteArray("# caf\xE9\r\n0x1F0000, 0, 0, 0, 0, 0, 0, 0\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const QString path = MakeFile(QStringLiteral("unicode.txt"), utf16);
    const Shown question{Kind::Question,
                         "unicode.txt is UTF-16 (little-endian) text, and the game reads "
                         "single-byte text: read as it stands, every value would be 0. Open it "
                         "converted? The table stays unsaved until Save writes it as single-byte "
                         "text."};
    // Refusing the conversion leaves the window as it was, without a path.
    prompts_.answers = {false};
    Open(path);
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog, question}));
    EXPECT_TRUE(Dialog().CurrentPath().isEmpty());

    prompts_.shown.clear();
    prompts_.answers = {true};
    Open(path);
    EXPECT_EQ(prompts_.shown, ShownList({OpenDialog, question}));
    EXPECT_EQ(Dialog().CurrentPath(), path);
    EXPECT_EQ(Field(0, ColorChannel::Red)->text(), "31");
    // Nothing was edited, yet the table counts as unsaved, because the file on disk still holds
    // the unconverted text.
    EXPECT_TRUE(Dialog().IsModified());

    const Shown saveQuestion{Kind::Question,
                             "unicode.txt is UTF-16 (little-endian) text. Save writes it as "
                             "single-byte text, which the game reads, with characters beyond "
                             "ASCII in UTF-8. Save?"};
    prompts_.shown.clear();
    // A No at the save must leave the UTF-16 bytes alone. After the Yes the é, one byte 0xE9 in
    // Latin-1, is written as the UTF-8 pair C3 A9; the unedited data line keeps its short form.
    prompts_.answers = {false};
    Save();
    EXPECT_EQ(prompts_.shown, ShownList({saveQuestion}));
    EXPECT_EQ(Contents(path), utf16);
    prompts_.answers = {true};
    Save();
    EXPECT_EQ(Contents(path), "# caf\xC3\xA9\r\n0x1F0000, 0, 0, 0, 0, 0, 0, 0\r\n");
    EXPECT_FALSE(Dialog().IsModified());
}

TEST_F(FileCommands, CommentsAreNoChangeToMarkOrUndo) {
    Loaded();
    // Bold type in the index list is the mark for a uniform that differs from the table it is
    // compared with.
    const auto marked = [this](int entry) {
        return IndexList()->itemData(entry, Qt::FontRole).value<QFont>().bold();
    };
    // The same table with other comments and line ends: nothing differs.
    prompts_.tablePaths.push_back(
        MakeFile(QStringLiteral("other.txt"),
                 "# another\r\n"
                 "0x00001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, 0x000000, "
                 "0x7F000001\r\n"
                 "0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007, "
                 "0x000008\r\n"
                 "0x640000, 0x000080, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, "
                 "0x000000\r\n"));
    Command("file.compareWith")->trigger();
    EXPECT_EQ(prompts_.shown, ShownList({{Kind::TableDialog, "Compare With"}}));
    EXPECT_FALSE(marked(0) || marked(1) || marked(2));
    EXPECT_FALSE(Dialog().IsModified());

    // The edit shows that the marks do work during a comparison, so their absence above means
    // equal tables and not a missing feature. Undo takes both the mark and the modified flag away.
    Edit(0, ColorChannel::Red, "-4");
    EXPECT_TRUE(marked(0));
    Command("edit.undo")->trigger();
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(Dialog().IsModified());
}

// Typed values are limited to -31 to 31, but a file may hold any signed byte: 0x64 is 100 and 0x80
// is -128. Such values are not checked while they are only passed through, or Tab would stick on
// them.
TEST_F(FileCommands, LoadedValuesOutsideTheRangeDoNotTrapTheFocus) {
    Loaded();
    SelectEntry(2);
    EXPECT_EQ(Field(0, ColorChannel::Red)->text(), "100");
    EXPECT_EQ(Field(1, ColorChannel::Blue)->text(), "-128");
    // There are 24 fields, eight columns of three, and the list, so 25 steps go once round and end
    // where they began.
    for (int step = 0; step < 25; ++step) Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), IndexList());
    EXPECT_EQ(beeps_, 0);
    EXPECT_FALSE(Dialog().IsModified());

    // Once the text has been changed the limits do apply. 101 is refused with a beep, the loaded
    // 100 comes back and the focus stays; the next Tab leaves, because the text is now the
    // untouched value.
    Type(0, ColorChannel::Red, "101");
    Press(Qt::Key_Tab);
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Field(0, ColorChannel::Red)->text(), "100");
    EXPECT_EQ(Focused(), Field(0, ColorChannel::Red));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Field(0, ColorChannel::Green));
}

// The changed uniform is rewritten in full, with blue -31 as 0xE1 in place of 8, while the comment
// and the other two uniforms stay as loaded.
TEST_F(FileCommands, SaveWritesTheWholeFileAndClearsTheFlag) {
    const QString path = Loaded();
    SelectEntry(1);
    Edit(7, ColorChannel::Blue, "-31");  // column 7 blue of entry 1
    Save();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_TRUE(SaveCommandsEnabled());
    EXPECT_EQ(Dialog().CurrentPath(), path);
    QByteArray expected = ThreeUniforms;
    expected.replace("1,2,3,4,5,6,7,8\n",
                     "0x000001, 0x000002, 0x000003, 0x000004, 0x000005, "
                     "0x000006, 0x000007, 0x0000E1\n");
    EXPECT_EQ(Contents(path), expected);
    EXPECT_EQ(FolderListing(), QStringList({"loaded.txt"})) << "no temporary file stays";

    // A value accepted before the save is not taken again by just passing through it.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Tab);
    EXPECT_FALSE(Dialog().IsModified());
}

// A save must not miss a value that has been typed but not committed, so it commits the field
// first: -5 is written as 0xFB.
TEST_F(FileCommands, SaveTakesTheValueBeingTyped) {
    const QString path = Loaded();
    Type(0, ColorChannel::Blue, "-5");
    Save();
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_EQ(Contents(path).mid(17, 10), "0x0000FB, ");

    // 50 is out of range. The field beeps and goes back to -5, and no message box comes on top of
    // that.
    Type(0, ColorChannel::Blue, "50");
    Save();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Field(0, ColorChannel::Blue)->text(), "-5");
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_FALSE(Dialog().IsModified());
}

TEST_F(FileCommands, SaveKeepsThePermissions) {
    const QString path = Loaded();
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // These bits differ from what a newly created file commonly gets, so a save that puts a new
    // file in place has to carry them over.
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    Edit(0, ColorChannel::Red, "3");
    Save();
    EXPECT_FALSE(Dialog().IsModified());
    // The user bits say what this process may do, not what the file allows.
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, permissions);
}

// Save is available without a path, but then reports an error. It does not turn into Save As, and
// the edit stays unsaved.
TEST_F(FileCommands, SaveBeforeAnyFileWasChosenFails) {
    Edit(0, ColorChannel::Red, "3");
    ASSERT_TRUE(Command("file.save")->isEnabled());
    Save();
    EXPECT_EQ(prompts_.shown, ShownList({UnableToSave}));
    EXPECT_TRUE(Dialog().IsModified());
}

// Save writes only to a file that still exists at the path. Each case takes it away in another
// way, and in none of them may a file appear there.
TEST_F(FileCommands, SaveNeverCreatesOrReplacesWhatIsNotThere) {
    const struct {
        const char* name;
        std::function<void(const QString& path)> change;
    } cases[] = {
        {"deleted", [](const QString& path) { QFile::remove(path); }},
        {"directory at the path",
         [](const QString& path) {
             QFile::remove(path);
             QDir().mkdir(path);
         }},
        {"folder gone",
         [](const QString& path) { QDir(QFileInfo(path).path()).removeRecursively(); }},
    };
    for (const auto& c : cases) {
        // Each case has its own folder, because QFile::copy does not overwrite and the last case
        // removes the folder altogether.
        QDir(PathOf(c.name)).mkpath(QStringLiteral("."));
        const QString path = PathOf(QStringLiteral("%1/table.txt").arg(c.name));
        QFile::copy(MakeFile(QStringLiteral("source.txt"), ThreeUniforms), path);
        // The failed save of the round before leaves the edit in place, so Open asks from the
        // second round on. In the first round the answer is not used, and the next assignment
        // replaces it.
        prompts_.answers = {true};
        Open(path);
        ASSERT_EQ(Dialog().CurrentPath(), path);
        Edit(0, ColorChannel::Red, "3");
        prompts_.shown.clear();

        c.change(path);
        Save();
        EXPECT_EQ(prompts_.shown, ShownList({UnableToSave})) << c.name;
        EXPECT_TRUE(Dialog().IsModified()) << c.name;
        EXPECT_FALSE(QFileInfo(path).isFile()) << c.name;
    }
}

TEST_F(FileCommands, SaveOfAReadOnlyFileFails) {
#ifndef _WIN32  // Windows' read-only attribute stops everyone
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
#endif
    const QString path = Loaded();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    Edit(0, ColorChannel::Red, "3");
    Save();
    EXPECT_EQ(prompts_.shown, ShownList({UnableToSave}));
    EXPECT_EQ(Contents(path), ThreeUniforms);
}

// The writer fails after half the bytes, yet the file under its own name stays whole, with Save
// and with Save As over the same path alike. The error names the path that was being written.
TEST_F(FileCommands, FailedWriteLeavesTheOldFileAsItWas) {
    const QString path = Loaded();
    HalfWayWriter failing;
    Dialog().SetFileWriter(failing);
    Edit(0, ColorChannel::Red, "3");

    Save();
    EXPECT_EQ(prompts_.shown, ShownList({DiskFull(path)}));
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_EQ(Contents(path), ThreeUniforms);

    prompts_.shown.clear();
    SaveAs(path);
    EXPECT_EQ(prompts_.shown, ShownList({SaveAsDialog, DiskFull(path)}));
    EXPECT_EQ(Contents(path), ThreeUniforms);

    prompts_.shown.clear();
    const QString other = PathOf(QStringLiteral("other.txt"));
    // A new path must not become the current one when its write fails, and the folder listing
    // shows that the half-written file has been removed.
    SaveAs(other);
    EXPECT_EQ(prompts_.shown, ShownList({SaveAsDialog, DiskFull(other)}));
    EXPECT_EQ(Dialog().CurrentPath(), path);
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_EQ(FolderListing(), QStringList({"loaded.txt"}));
}

TEST_F(FileCommands, SaveAsWritesAndBecomesTheCurrentFile) {
    Edit(7, ColorChannel::Blue, "1");
    const QString path = PathOf(QStringLiteral("new.txt"));
    SaveAs(path);
    EXPECT_EQ(prompts_.shown, ShownList({SaveAsDialog}));
    EXPECT_EQ(Dialog().CurrentPath(), path);
    EXPECT_FALSE(Dialog().IsModified());
    const QByteArray zeros =
        "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";
    // There is no loaded text to keep, so all 192 uniforms are written in the full form with CR
    // LF. Blue 1 in column 7 is the last digit of the first line.
    QByteArray expected =
        "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000001\r\n";
    for (int entry = 1; entry < 192; ++entry) expected += zeros;
    EXPECT_EQ(Contents(path), expected);

    // Over an existing file, and the next Save goes there.
    const QString existing =
        MakeFile(QStringLiteral("existing.txt"), ThreeUniforms + ThreeUniforms);
    // The old file held six uniforms and comments; none of that may remain, so Save As replaces
    // the whole content.
    SaveAs(existing);
    EXPECT_EQ(Contents(existing), expected);
    Edit(7, ColorChannel::Blue, "2");
    Save();
    // A written line is 80 bytes: eight values of 8, seven separators of 2, and CR LF. The last
    // ten of them are the eighth value and the line end.
    EXPECT_EQ(Contents(existing).left(80).right(10), "0x000002\r\n");
    EXPECT_EQ(Contents(path), expected);
}

TEST_F(FileCommands, SaveAsThatCannotStartKeepsThePath) {
    const QString loaded = Loaded();
    Edit(0, ColorChannel::Red, "3");
    QDir(folder_.path()).mkdir(QStringLiteral("folder"));
    // One path lies in a folder that does not exist, the other is itself a folder. Neither can be
    // opened for writing, so the earlier path and the edits stay.
    for (const QString& path :
         {PathOf(QStringLiteral("no such folder/x.txt")), PathOf(QStringLiteral("folder"))}) {
        prompts_.shown.clear();
        SaveAs(path);
        EXPECT_EQ(prompts_.shown, ShownList({SaveAsDialog, UnableToOpen})) << path.toStdString();
        EXPECT_EQ(Dialog().CurrentPath(), loaded);
        EXPECT_TRUE(Dialog().IsModified());
    }
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("folder"))).isDir());
}

TEST_F(FileCommands, CancelledSaveAsChangesNothing) {
    Edit(0, ColorChannel::Red, "3");
    // An empty path is what the scripted dialog returns for Cancel: no error is shown and no path
    // is set.
    SaveAs(QString());
    EXPECT_EQ(prompts_.shown, ShownList({SaveAsDialog}));
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_TRUE(Dialog().CurrentPath().isEmpty());
}

// Writing is stable: what Save has written reads back as the same values and is written again
// without a difference.
TEST_F(FileCommands, OpenEditSaveAndReopenGiveTheSameBytes) {
    const QString path = Loaded();
    SelectEntry(2);
    Edit(0, ColorChannel::Red, "-31");
    Edit(0, ColorChannel::Green, "31");
    Save();
    const QByteArray saved = Contents(path);
    // Piece 3 is uniform 2, as the comment is piece 0. Red -31 is 0xE1 and green 31 is 0x1F. The
    // 0x80 beside them is outside the range for typing but was not edited, so it is kept.
    EXPECT_EQ(saved.split('\n').value(3).left(28), "0xE11F00, 0x000080, 0x000000");
    Open(path);
    Save();
    EXPECT_EQ(Contents(path), saved);
}

// The File menu's items as shown, "-" for a separator.
QStringList ShownFileMenu(CVantrelDlg& dialog) {
    // Relies on File being the first menu of the bar. Hidden actions are skipped, so an unused
    // place for a recent file does not show up in the result.
    QMenu* file = dialog.findChild<QMenuBar*>()->actions().first()->menu();
    QStringList items;
    for (QAction* action : file->actions()) {
        if (action->isVisible())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

QAction* RecentFileCommand(CVantrelDlg& dialog, int number) {
    return dialog.findChild<QAction*>(QStringLiteral("recentFile%1").arg(number));
}

// Without recent files neither their items nor their separator is shown. The newest comes first,
// and opening a.txt again moves it to the top instead of listing it twice.
TEST_F(FileCommands, RecentFilesFollowTheOtherFileItemsBeforeExit) {
    const QStringList commands = {"&Open...",
                                  "&Save",
                                  "Sa&ve As...",
                                  "-",
                                  "&Export Palette...",
                                  "&Import Palette...",
                                  "-",
                                  "Compare &With...",
                                  "Compare With &Disk",
                                  "&Merge...",
                                  "-"};
    EXPECT_EQ(ShownFileMenu(Dialog()), commands + QStringList({"E&xit"}));
    const QString a = MakeFile(QStringLiteral("a.txt"), ThreeUniforms);
    const QString b = MakeFile(QStringLiteral("b & c.txt"), ThreeUniforms);
    Open(a);
    Open(b);
    SaveAs(PathOf(QStringLiteral("saved.txt")));
    Open(a);
    // A single & in a menu text marks the access key, so the one in the file name is doubled to be
    // shown as it is.
    EXPECT_EQ(ShownFileMenu(Dialog()),
              commands + QStringList({"&1 a.txt", "&2 saved.txt", "&3 b && c.txt", "-", "E&xit"}));
    EXPECT_EQ(RecentFileCommand(Dialog(), 1)->statusTip(), QDir::toNativeSeparators(a));
    EXPECT_EQ(RecentFileCommand(Dialog(), 3)->statusTip(), QDir::toNativeSeparators(b));

    // Eight at most, kept for the next window.
    for (int i = 0; i < 9; ++i) Open(MakeFile(QStringLiteral("%1.txt").arg(i), "1\n"));
    // The new window is built before the old one is destroyed, so the list must already have been
    // stored by then and cannot wait for the old window's destructor.
    dialog_ = std::make_unique<CVantrelDlg>();
    const QStringList items = ShownFileMenu(Dialog());
    EXPECT_EQ(items.mid(commands.size(), 9),
              QStringList({"&1 8.txt", "&2 7.txt", "&3 6.txt", "&4 5.txt", "&5 4.txt", "&6 3.txt",
                           "&7 2.txt", "&8 1.txt", "-"}));
    EXPECT_EQ(items.last(), "E&xit");
}

// After both are opened the list is b, a, so number 2 is a.txt. A recent file goes through the
// same question as Open, but without the file dialog.
TEST_F(FileCommands, RecentFileOpensAfterTheQuestionAndLeavesTheListWhenItNoLongerOpens) {
    const QString a = MakeFile(QStringLiteral("a.txt"), ThreeUniforms);
    const QString b = MakeFile(QStringLiteral("b.txt"), "1,2,3,4,5,6,7,8\n");
    Open(a);
    Open(b);
    Edit(0, ColorChannel::Red, "5");
    prompts_.shown.clear();
    prompts_.answers = {false};
    RecentFileCommand(Dialog(), 2)->trigger();
    EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion}));
    EXPECT_EQ(Dialog().CurrentPath(), b);

    prompts_.answers = {true};
    RecentFileCommand(Dialog(), 2)->trigger();
    EXPECT_EQ(Dialog().CurrentPath(), a);
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    EXPECT_FALSE(Dialog().IsModified());

    prompts_.shown.clear();
    ASSERT_TRUE(QFile::remove(b));
    // Opening a.txt put it first, so number 2 is now the deleted b.txt. The failed open reports
    // the error, keeps the current file and takes the entry off the list.
    RecentFileCommand(Dialog(), 2)->trigger();
    EXPECT_EQ(prompts_.shown, ShownList({UnableToOpen}));
    EXPECT_EQ(Dialog().CurrentPath(), a);
    EXPECT_EQ(RecentFiles(), QStringList({a}));
}

// Sends the drag events to the native window, so that Qt itself finds the widget under the point.
// A field that took the drop for its own text would thus be noticed.
class Dropping : public FileCommands {
protected:
    // A file dragged from another program and dropped at a point of a widget, through the
    // window as the platform delivers it.
    void Drop(QWidget* onto, const QList<QUrl>& urls, bool* accepted = nullptr) {
        QMimeData data;
        data.setUrls(urls);
        // The events carry positions within the window, so the centre of the target widget is
        // mapped to it.
        const QPointF at = onto->mapTo(&Dialog(), onto->rect().center());
        QWindow* window = Dialog().windowHandle();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        if (accepted) *accepted = enter.isAccepted();
        // A drag refused on entering is never dropped, so the sequence ends here, as it would on
        // the desktop.
        if (!enter.isAccepted()) return;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        QApplication::processEvents();
    }
};

// A drop opens the file without a file dialog but asks about unsaved edits as Open does, and the
// file joins the recent files. Fields and the list are used as targets to show that the place does
// not matter.
TEST_F(Dropping, AFileDroppedAnywhereOpensAsOpenWould) {
    const QString a = MakeFile(QStringLiteral("a.txt"), ThreeUniforms);
    Drop(Field(1, ColorChannel::Red), {QUrl::fromLocalFile(a)});
    EXPECT_EQ(prompts_.shown, ShownList({}));
    EXPECT_EQ(Dialog().CurrentPath(), a);
    EXPECT_EQ(Field(1, ColorChannel::Red)->text(), "-31");
    EXPECT_EQ(RecentFiles(), QStringList({a}));

    Edit(1, ColorChannel::Red, "7");
    const QString b = MakeFile(QStringLiteral("b.txt"), "1,2,3,4,5,6,7,8\n");
    prompts_.answers = {false};
    Drop(IndexList(), {QUrl::fromLocalFile(b)});
    EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion}));
    EXPECT_EQ(Dialog().CurrentPath(), a);

    prompts_.shown.clear();
    // The No above kept the edit, so the question comes again here, and once more after the
    // missing file, because a failed load keeps the edit too.
    prompts_.answers = {true};
    Drop(Field(0, ColorChannel::Red), {QUrl::fromLocalFile(PathOf(QStringLiteral("missing.txt")))});
    EXPECT_EQ(prompts_.shown, ShownList({LoadQuestion, UnableToOpen}));
    EXPECT_EQ(Dialog().CurrentPath(), a);

    prompts_.answers = {true};
    Drop(Field(0, ColorChannel::Red), {QUrl::fromLocalFile(b)});
    EXPECT_EQ(Dialog().CurrentPath(), b);
    EXPECT_EQ(Offset(0, 0, ColorChannel::Blue), 1);
}

// Two files at once, or an address that is not a local file, are refused as soon as the drag
// enters, so no question and no error message follows.
TEST_F(Dropping, OnlyOneLocalFileIsTaken) {
    const QString a = MakeFile(QStringLiteral("a.txt"), ThreeUniforms);
    const QString b = MakeFile(QStringLiteral("b.txt"), ThreeUniforms);
    for (const QList<QUrl>& urls :
         {QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)},
          QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.txt"))}}) {
        // Starts as true, so the check passes only if the refused event has really set it.
        bool accepted = true;
        Drop(Field(0, ColorChannel::Red), urls, &accepted);
        EXPECT_FALSE(accepted);
    }
    EXPECT_TRUE(Dialog().CurrentPath().isEmpty());
    EXPECT_EQ(prompts_.shown, ShownList({}));
}

// Changes the open file behind the window's back, then waits for the reload question. Tests cover
// both that it comes and that it does not, and the second can only be shown by waiting for a
// while.
class ChangedOnDisk : public FileCommands {
protected:
    static Shown ReloadQuestion(const QString& path, bool modified) {
        return {Kind::Question, QDir::toNativeSeparators(path) +
                                    " was changed by another program. Reload it?" +
                                    (modified ? " Your unsaved changes will be lost." : "")};
    }

    // Waits for the question; a short wait where none is due.
    ShownList ShownAfterWaiting(bool due) {
        // Looks for a question only: a logged file dialog or message does not end the wait.
        const auto asked = [this] {
            return std::any_of(prompts_.shown.begin(), prompts_.shown.end(),
                               [](const Shown& shown) { return shown.kind == Kind::Question; });
        };
        // qWaitFor runs the event loop and returns as soon as the question is there, so the 5
        // seconds are spent only on failure. Where none is due, the full 300 ms pass. The result
        // is dropped because callers compare the log, which also holds what came before.
        static_cast<void>(QTest::qWaitFor(asked, due ? 5000 : 300));
        return prompts_.shown;
    }

    // Changes the file in place: it stays the same file, emptied and filled again. The bytes are
    // flushed when the QFile goes out of scope.
    void WriteOver(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // As many programs save: a new file renamed over the old one.
    void ReplaceByRename(const QString& path, const QByteArray& bytes) {
        // The temporary file lies beside the target, so the rename stays within one file system
        // and swaps the file in one go.
        const QString temporary = path + ".new";
        WriteOver(temporary, bytes);
        ASSERT_TRUE(RenameOver(temporary, path));
    }
};

TEST_F(ChangedOnDisk, AnotherProgramsChangeAsksAndYesReloads) {
    const QString path = Loaded();
    prompts_.answers = {true};
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)}));
    EXPECT_EQ(ListItems(), QStringList({"0"}));
    EXPECT_EQ(Field(0, ColorChannel::Blue)->text(), "1");

    // Replaced by a rename, twice: the watch follows the new file each time.
    for (const char* bytes : {"2,2,2,2,2,2,2,2\n", "3,3,3,3,3,3,3,3\n"}) {
        prompts_.shown.clear();
        prompts_.answers = {true};
        ReplaceByRename(path, bytes);
        EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)})) << bytes;
        EXPECT_EQ(Field(0, ColorChannel::Blue)->text(), QString(QChar(bytes[0]))) << bytes;
    }
}

// The session follows the document: Save As moves the watch and the top of the recent files to
// the new file, with nothing re-armed by hand.
TEST_F(ChangedOnDisk, SaveAsWatchesTheNewFileAndLeavesTheOldOne) {
    const QString old = Loaded();
    const QString saved = PathOf(QStringLiteral("saved as.txt"));
    // The edit is saved with the Save As, so the later question is the one without the warning
    // about unsaved changes.
    Edit(0, ColorChannel::Red, "-4");
    SaveAs(saved);
    prompts_.shown.clear();
    EXPECT_EQ(RecentFiles().value(0), saved);

    // The old file is no longer the window's file, so a change to it must go unnoticed.
    WriteOver(old, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));

    prompts_.answers = {true};
    WriteOver(saved, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(saved, false)}));
    EXPECT_EQ(Field(0, ColorChannel::Blue)->text(), "1");
}

// A No keeps edits and table, and the content that was turned down is remembered. Only bytes that
// differ from it are worth a new question.
TEST_F(ChangedOnDisk, NoKeepsTheEditsAndAsksAgainOnlyForTheNextChange) {
    const QString path = Loaded();
    Edit(0, ColorChannel::Red, "-4");
    prompts_.answers = {false};
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, true)}));
    EXPECT_EQ(Offset(0, 0, ColorChannel::Red), -4);
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    EXPECT_TRUE(Dialog().IsModified());

    // The same bytes written again are no change.
    prompts_.shown.clear();
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));

    prompts_.answers = {false};
    WriteOver(path, "9,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, true)}));
}

// A deleted file has nothing to reload; made again with other bytes, it is a change.
TEST_F(ChangedOnDisk, TruncatedAsksDeletedWaitsForTheNewFile) {
    const QString path = Loaded();
    prompts_.answers = {false};
    // An empty file is a change like any other and can be reloaded, so it asks; the No keeps the
    // three uniforms.
    WriteOver(path, "");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)}));

    prompts_.shown.clear();
    // While the file is missing no question comes and the table stays. The watch has to outlast
    // the deletion, or the file written below would not be noticed.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));

    prompts_.answers = {true};
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)}));
    EXPECT_EQ(ListItems(), QStringList({"0"}));
}

// The question never pops up over a menu: it comes once the menu has closed.
TEST_F(ChangedOnDisk, TheQuestionWaitsForAnOpenMenu) {
    const QString path = Loaded();
    auto* file =
        Dialog().findChild<QMenuBar*>(QStringLiteral("menuBar"))->actions().first()->menu();
    file->popup(Dialog().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    // The change has already happened, but an open menu holds the question back. It must be kept
    // and not dropped, as nothing else changes the file before the menu closes.
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));

    prompts_.answers = {true};
    file->hide();
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)}));
}

// Only the user's own lines changed: nothing of the table to reload, and Save keeps them as
// they are now.
TEST_F(ChangedOnDisk, ACommentOnlyChangeIsTakenWithoutAsking) {
    const QString path = Loaded();
    Edit(0, ColorChannel::Red, "-4");
    // Cutting 17 bytes removes the old first line with its LF. The three data lines are the same,
    // so only the text around the table differs.
    ReplaceByRename(path, "# edited elsewhere\r\n" + ThreeUniforms.mid(17) + "# and added\n");
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));
    EXPECT_TRUE(Dialog().IsModified());
    Save();
    // The save puts the edit into the text as it now stands on disk: the new comments are in the
    // result, and the first uniform is rewritten with red -4 as 0xFC. A save from the text read at
    // first would undo the other program's change.
    QByteArray expected = "# edited elsewhere\r\n" + ThreeUniforms.mid(17) + "# and added\n";
    expected.replace("0x00001f, 0xe1e1e1, 0, 0xa0000, 0, 0, 0, 0x7f000001\n",
                     "0xFC001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, 0x000000, "
                     "0x7F000001\n");
    EXPECT_EQ(Contents(path), expected);
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));
}

// Saving changes the watched file as well, so the window has to recognise its own bytes. Save,
// Save As and a Save to the new path are done in a row, with one wait for all of them.
TEST_F(ChangedOnDisk, TheEditorsOwnSavesNeverAsk) {
    const QString path = Loaded();
    Edit(0, ColorChannel::Red, "-4");
    Save();
    Edit(0, ColorChannel::Red, "-5");
    SaveAs(PathOf(QStringLiteral("other.txt")));
    Edit(0, ColorChannel::Red, "-6");
    Save();
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({SaveAsDialog}));
    // The comment of the loaded file went along to the new one, so the first value again starts at
    // byte 17. Red -6 is 0xFA.
    EXPECT_EQ(Contents(PathOf(QStringLiteral("other.txt"))).mid(17, 10), "0xFA001F, ");
    // Only the file of the window is watched.
    WriteOver(path, "1\n");
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({SaveAsDialog}));
}

// The main window is modal: only its own windows, such as the overview, or another program's
// take the activation from it.
TEST_F(ChangedOnDisk, TheQuestionWaitsUntilTheWindowIsActive) {
    const QString path = Loaded();
    Command("view.overview")->trigger();
    // Checked before use, because the rest needs a second window of the program that can take the
    // activation.
    QWidget* other = Dialog().Overview();
    ASSERT_TRUE(other);
    QApplication::setActiveWindow(other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    WriteOver(path, "1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(ShownAfterWaiting(false), ShownList({}));

    prompts_.answers = {true};
    // Nothing is written to the file again: becoming active is what brings up the question that
    // was held back.
    QApplication::setActiveWindow(&Dialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
    EXPECT_EQ(ShownAfterWaiting(true), ShownList({ReloadQuestion(path, false)}));
    EXPECT_EQ(ListItems(), QStringList({"0"}));
}

// Every question whose Yes throws edits away, as the real boxes show it: a key pressed once too
// often, Enter, or Escape, answers No and keeps the work.
class QuestionsKeepTheWork : public ChangedOnDisk {
protected:
    // Call this before the action that asks, since a modal box does not return to the test until
    // it is closed. The key goes to whatever modal window opens, but only a message box sets
    // asked_.
    void AnswerTheQuestionWith(Qt::Key key) {
        WhenModalOpens([this, key](QWidget* modal) {
            asked_ = qobject_cast<QMessageBox*>(modal) != nullptr;
            if (asked_) text_ = static_cast<QMessageBox*>(modal)->text();
            QTest::keyClick(modal, key);
        });
    }

    bool asked_ = false;
    QString text_;
    // The real prompts, used in place of the scripted ones, so that the default and the Escape
    // button of the actual boxes are tested.
    QtUserPrompts boxes_;
};

TEST_F(QuestionsKeepTheWork, EnterAndEscapeAtEachQuestionKeepTheEdits) {
    // Goes into the bytes written for the reload question, so that each write differs from the
    // last; content that was already turned down would not ask again.
    int rewrites = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> askers = {
        {"Enter in the field just typed",
         [this] {
             // Types the value that is already stored, so the check for -4 at the end of each
             // round holds here as well.
             Type(0, ColorChannel::Red, "-4");
             Press(Qt::Key_Return);
         }},
        {"File > Exit",
         [this] {
             Command("file.exit")->trigger();
             QApplication::processEvents();
         }},
        {"File > Open", [this] { Command("file.open")->trigger(); }},
        {"a recent file", [this] { RecentFileCommand(Dialog(), 1)->trigger(); }},
        {"the reload question",
         [this, &rewrites] {
             WriteOver(Dialog().CurrentPath(), QByteArray::number(++rewrites) + ",2,3\n");
             // The other commands ask while they run, but a change on disk is noticed later, so
             // this one has to run the event loop until the box has appeared.
             static_cast<void>(QTest::qWaitFor([this] { return asked_; }, 5000));
         }},
    };
    // Loading goes through the scripted file dialog and therefore comes before the switch to the
    // real prompts.
    const QString path = Loaded();
    Edit(0, ColorChannel::Red, "-4");
    Dialog().SetUserPrompts(boxes_);
    // Five ways to a question times two keys give ten rounds on one window. This works because No
    // changes nothing, so each round leaves the edit, the path and the open window for the next.
    for (const auto& [name, ask] : askers) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(name) + (key == Qt::Key_Return ? ", Enter" : ", Escape"));
            // The offscreen platform gives the window the activation back only when told.
            QApplication::setActiveWindow(&Dialog());
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
            // Reset and hook are set before ask(), as the box is opened and answered during that
            // call.
            asked_ = false;
            AnswerTheQuestionWith(key);
            ask();
            QApplication::processEvents();
            EXPECT_TRUE(asked_);
            EXPECT_TRUE(text_.contains("unsaved changes")) << text_.toStdString();
            EXPECT_TRUE(Dialog().isVisible());
            EXPECT_TRUE(Dialog().IsModified());
            EXPECT_EQ(Dialog().CurrentPath(), path);
            EXPECT_EQ(Offset(0, 0, ColorChannel::Red), -4);
        }
    }
    // boxes_ belongs to this class and is destroyed before the members of the base fixtures, the
    // window among them, so the window is given the scripted prompts again first.
    Dialog().SetUserPrompts(prompts_);
}
}  // namespace
}  // namespace vantrel
