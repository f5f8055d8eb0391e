// SPDX-License-Identifier: MIT
// Tests of Compare With and Merge in the editor.

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/vantrel_dlg.h"
#include "palette_file.h"
#include "platform/file_names.h"
#include "table_file.h"
#include "ui_test_support.h"
#include "windows/merge_window.h"
#include "windows/overview_models.h"
#include "windows/overview_window.h"

namespace vantrel {
namespace {

using Kind = ScriptedPrompts::Kind;

constexpr ColorChannel R = ColorChannel::Red;
constexpr int Body = 1;
constexpr int Head = 3;

// Four uniforms; the others below change some of their words.
const QByteArray FourUniforms =
    "0, 0x000000, 0x000000, 0x000000, 0, 0, 0, 0\r\n"
    "0, 0x0A0000, 0x000A00, 0x00000A, 0, 0, 0, 0\r\n"
    "0, 0x000000, 0x000000, 0x010000, 0, 0, 0, 0\r\n"
    "0, 0xE1E1E1, 0x1F1F1F, 0x151515, 0, 0, 0, 0\r\n";

UniformTable TableOf(const QByteArray& text) {
    std::istringstream input(text.toStdString());
    UniformTable table;
    ReadUniformTable(input, table);
    return table;
}

QByteArray TextOf(const UniformTable& table) {
    std::ostringstream output;
    WriteUniformTable(table, output);
    return QByteArray::fromStdString(output.str());
}

// Takes the table by value, so the caller's copy stays as it was and calls can be nested to change
// several words. A word packs the red, green and blue offsets, one byte each: 0x0A0000 is red +10.
UniformTable WithWord(UniformTable table, int entry, int column, PartColor word) {
    table.entries[entry][column] = word;
    return table;
}

// Drives the editor as a user would. A test queues in prompts_ the paths and answers that the
// dialogs will give, triggers a command by its id, then checks the table, the undo steps, the
// marks and the list of prompts shown. The queue must be filled before the trigger, since the
// command uses it while it runs. Each test starts with four.txt open.
class ModCommands : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        MainWindowTest::SetUp();
        // Parsed from the same bytes as the file, not taken from the editor, so a later comparison
        // with it can show that the editor's table is untouched.
        opened_ = TableOf(FourUniforms);
        ASSERT_TRUE(Dialog().Files().Open(Write(QStringLiteral("four.txt"), FourUniforms)));
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file object closes the file as the function returns, so the bytes are written out
        // before the caller hands on the path. A second call with the same name overwrites the
        // first file.
        return file.fileName();
    }

    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The list shows a mark as bold type, the fields through their accessible description, so the
    // two helpers check separate signs of the same difference. FieldMarked speaks of the selected
    // uniform only, so SelectEntry has to come first.
    bool ListMarked(int entry) {
        return IndexList()->itemData(entry, Qt::FontRole).value<QFont>().bold();
    }
    bool FieldMarked(int column, ColorChannel channel) {
        return Field(column, channel)->accessibleDescription() == "changed";
    }
    int UndoSteps() { return Dialog().Document().History().count(); }

    QTemporaryDir folder_;
    UniformTable opened_;
};

TEST_F(ModCommands, ExportWritesThePaletteFormatItsSuffixNames) {
    // The upper-case .PAL shows that case is ignored, and .txt that a suffix naming no palette
    // format falls back to the GIMP format. Import is stricter and refuses a .txt.
    const struct {
        const char* name;
        PaletteFormat format;
    } cases[] = {{"colours.gpl", PaletteFormat::Gimp},
                 {"colours.hex", PaletteFormat::Hex},
                 {"colours.PAL", PaletteFormat::Jasc},
                 {"colours.ase", PaletteFormat::SwatchExchange},
                 {"colours.txt", PaletteFormat::Gimp}};
    for (const auto& each : cases) {
        const QString path = folder_.filePath(QString::fromLatin1(each.name));
        prompts_.exportPaths.push_back(path);
        Command("file.exportPalette")->trigger();
        EXPECT_EQ(Read(path).toStdString(), PaletteBytes(opened_, each.format, "colours"))
            << each.name;
    }
    EXPECT_FALSE(Dialog().IsModified());
}

// A picture has a row for each uniform: a table without one is not exported as a black row.
TEST_F(ModCommands, AnEmptyTableIsNoPicture) {
    ASSERT_TRUE(Dialog().Files().Open(Write(QStringLiteral("empty.txt"), "# no uniform yet\n")));
    prompts_.shown.clear();
    const QString path = folder_.filePath(QStringLiteral("empty.png"));
    prompts_.exportPaths.push_back(path);
    Command("file.exportPalette")->trigger();
    EXPECT_EQ(prompts_.shown,
              (std::vector<ScriptedPrompts::Shown>{
                  {ScriptedPrompts::Kind::ExportDialog, QString()},
                  {ScriptedPrompts::Kind::Message,
                   "The table holds no uniform, and a picture needs a row for at least one. "
                   "Nothing was exported."}}));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A file name is bytes, and not always UTF-8: the palette is read by the bytes it was given.
TEST_F(ModCommands, ImportReadsAPaletteWhoseNameIsNoUtf8) {
    const std::string palette = "000000\n#EF9C9C\n";
    // The byte 0xFF never occurs in UTF-8, so a path converted through UTF-8 on its way would name
    // another file and the import would fail.
    const QByteArray name = QFile::encodeName(folder_.path()) + "/mod \xE9\xFF.hex";
    std::ofstream(name.toStdString(), std::ios::binary) << palette;
    prompts_.importPaths.push_back(DecodeFileName(name));
    Command("file.importPalette")->trigger();

    ASSERT_FALSE(prompts_.shown.empty());
    // A message would mean a failed import or a colour that cannot be shown exactly. Both colours
    // can be: #EF9C9C is Body's grey of 156 with red raised ten levels, from 19 to 29, which is
    // drawn as 239.
    EXPECT_NE(prompts_.shown.back().kind, Kind::Message)
        << prompts_.shown.back().text.toStdString();
    EXPECT_EQ(Dialog().Table(),
              ImportColors(opened_, ReadPalette(palette, PaletteFormat::Hex)).table);
    EXPECT_EQ(UndoSteps(), 1);
    std::remove(name.constData());  // a name QTemporaryDir cannot spell
}

TEST_F(ModCommands, ImportIsOneStepThatMarksWhatChangedAndReportsInexactColors) {
    // Uniform 0's Body and Head, #123456 being out of reach of five bits a channel.
    const QByteArray palette = "000000\n#EF9C9C\n000000\n123456\n";
    const PaletteImport expected =
        ImportColors(opened_, ReadPalette(palette.toStdString(), PaletteFormat::Hex));
    // The message checked below speaks of one colour. In #123456 red is 18, but levels 2 and 3 are
    // drawn as 16 and 24, so Head has to be painted in a nearby colour.
    ASSERT_EQ(expected.inexact.size(), 1u);
    SelectEntry(0);
    prompts_.importPaths.push_back(Write(QStringLiteral("mod.hex"), palette));
    Command("file.importPalette")->trigger();

    EXPECT_EQ(Dialog().Table(), expected.table);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_TRUE(ListMarked(0));
    // The palette's four colours reach only the first four parts of uniform 0, so uniform 1 stays
    // unmarked. Part 0 stays unmarked too, because the black given for it is what it already
    // shows.
    EXPECT_FALSE(ListMarked(1));
    EXPECT_TRUE(FieldMarked(Body, R));
    EXPECT_FALSE(FieldMarked(0, R));
    EXPECT_EQ(Field(Body, R)->text(), QString::number(Offset(0, Body, R)));
    ASSERT_EQ(prompts_.shown.back().kind, Kind::Message);
    EXPECT_EQ(prompts_.shown.back().text,
              QStringLiteral("One colour of the palette cannot be shown exactly:\n"
                             "Uniform 0 Head: #123456 is painted as %1")
                  .arg(QColor(expected.inexact[0].painted.red, expected.inexact[0].painted.green,
                              expected.inexact[0].painted.blue)
                           .name()
                           .toUpper()));

    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), opened_);
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_FALSE(ListMarked(0));
}

TEST_F(ModCommands, ABadPaletteSaysWhereAndChangesNothing) {
    const QByteArray ase = PaletteBytes(opened_, PaletteFormat::SwatchExchange, "x").c_str();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"broken.gpl", "GIMP Palett\n0 0 0\n", "Nothing was imported from broken.gpl: line 1: "},
        {"range.pal", "JASC-PAL\n0100\n2\n0 0 0\n0 256 0\n",
         "Nothing was imported from range.pal: line 5: "},
        {"short.ase", ase.left(ase.size() - 5), "Nothing was imported from short.ase: byte "},
        {"many.hex", QByteArray("000000\n").repeated(4 * 8 + 1),
         "Nothing was imported from many.hex: the palette has 33 colours"},
        {"colours.txt", "000000\n",
         "colours.txt is not a palette: its name must end in .gpl, .hex, .pal or .ase."},
    };
    for (const auto& each : cases) {
        prompts_.importPaths.push_back(Write(QString::fromLatin1(each.name), each.bytes));
        Command("file.importPalette")->trigger();
        ASSERT_EQ(prompts_.shown.back().kind, Kind::Message) << each.name;
        EXPECT_TRUE(prompts_.shown.back().text.startsWith(QString::fromLatin1(each.says)))
            << prompts_.shown.back().text.toStdString();
        EXPECT_EQ(Dialog().Table(), opened_) << each.name;
        EXPECT_EQ(UndoSteps(), 0) << each.name;
    }
    // A folder with an accepted suffix passes the check of the name and fails only when it is
    // opened, which gives the general message and not one about a palette's content.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder.gpl")));
    prompts_.importPaths.push_back(folder_.filePath(QStringLiteral("folder.gpl")));
    Command("file.importPalette")->trigger();
    EXPECT_EQ(prompts_.shown.back().text, "Error: Unable to open file.");
}

TEST_F(ModCommands, CompareWithMarksAgainstTheOtherFileUntilCompareWithDisk) {
    // The other file differs in one word: Body of uniform 1 has red at 31 where the open table has
    // 10. The marks checked below follow from that word.
    const UniformTable other = WithWord(opened_, 1, Body, 0x1F0000);
    const QString otherPath = Write(QStringLiteral("other.txt"), TextOf(other));
    Command("view.overview")->trigger();
    QApplication::processEvents();
    QApplication::setActiveWindow(&Dialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
    OverviewWindow* overview = Dialog().Overview();
    ASSERT_TRUE(overview);
    QAbstractItemModel* rows = overview->UniformList()->model();
    EXPECT_FALSE(Command("file.compareWithDisk")->isEnabled());

    prompts_.tablePaths.push_back(otherPath);
    Command("file.compareWith")->trigger();
    EXPECT_EQ(prompts_.shown.back(), (ScriptedPrompts::Shown{Kind::TableDialog, "Compare With"}));
    SelectEntry(1);
    EXPECT_TRUE(ListMarked(1));
    EXPECT_FALSE(ListMarked(0));
    EXPECT_TRUE(FieldMarked(Body, R));
    EXPECT_FALSE(FieldMarked(Head, R));
    EXPECT_FALSE(Dialog().IsModified()) << "the table is still as on disk";
    // Revert goes by the file on disk and not by the compared one, so a uniform marked only by the
    // comparison has nothing to revert.
    EXPECT_FALSE(Command("edit.revertUniform")->isEnabled());
    EXPECT_TRUE(Command("file.compareWithDisk")->isEnabled());
    EXPECT_EQ(overview->windowTitle(), "Uniforms compared with other.txt");
    EXPECT_TRUE(rows->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    // The list has one entry for each part, indexed by column, and an entry is a valid colour only
    // where the two tables differ. Body's red is 19 + 31 = 50, clamped to 31 and drawn as 255,
    // beside the unchanged 156. A uniform without differences has no list at all.
    const QVariantList compared =
        rows->index(1, 0).data(UniformListModel::ComparedColorsRole).toList();
    ASSERT_EQ(compared.size(), PartColumnCount);
    EXPECT_EQ(compared[Body].value<QColor>(), QColor(255, 156, 156)) << "the other file's Body";
    EXPECT_FALSE(compared[Head].value<QColor>().isValid());
    EXPECT_EQ(rows->index(1, 0).data(Qt::ToolTipRole).toString(), "In other.txt: Body #FF9C9C");
    EXPECT_TRUE(rows->index(0, 0).data(UniformListModel::ComparedColorsRole).isNull());

    // Typing the other file's value takes the mark away, though the table now differs from disk.
    Type(Body, ColorChannel::Red, "31");
    // Tab leaves the field, which commits the typed value; the marks are then worked out again
    // from the new table.
    Press(Qt::Key_Tab);
    EXPECT_FALSE(ListMarked(1));
    EXPECT_FALSE(FieldMarked(Body, R));
    EXPECT_TRUE(Dialog().IsModified());

    Command("file.compareWithDisk")->trigger();
    // Against the disk the typed 31 differs from the saved 10, so the word that just lost its mark
    // gets it back.
    EXPECT_TRUE(ListMarked(1));
    EXPECT_TRUE(FieldMarked(Body, R));
    EXPECT_EQ(overview->windowTitle(), "Uniforms");
    EXPECT_TRUE(rows->index(1, 0).data(UniformListModel::ComparedColorsRole).isNull());
    EXPECT_FALSE(Command("file.compareWithDisk")->isEnabled());

    // Another file opened ends a comparison too.
    prompts_.tablePaths.push_back(otherPath);
    Command("file.compareWith")->trigger();
    prompts_.answers.push_back(true);
    prompts_.openPaths.push_back(otherPath);
    Command("file.open")->trigger();
    EXPECT_EQ(overview->windowTitle(), "Uniforms");
    // The file just opened is now the one compared with, so its own uniform 1 has nothing to mark.
    EXPECT_FALSE(ListMarked(1));

    prompts_.tablePaths.push_back(folder_.filePath(QStringLiteral("missing.txt")));
    Command("file.compareWith")->trigger();
    EXPECT_EQ(prompts_.shown.back().text, "Error: Unable to open file.");
    EXPECT_FALSE(Command("file.compareWithDisk")->isEnabled());
}

// The uniforms a shorter file lacks are no grey uniforms of its own.
TEST_F(ModCommands, CompareWithAShorterFileMarksTheMissingUniformsAbsent) {
    // Keeps the first line with its line break, so the file holds uniform 0 only.
    const QString shorter =
        Write(QStringLiteral("shorter.txt"), FourUniforms.left(FourUniforms.indexOf('\n') + 1));
    Command("view.overview")->trigger();
    QApplication::processEvents();
    QAbstractItemModel* rows = Dialog().Overview()->UniformList()->model();
    prompts_.tablePaths.push_back(shorter);
    Command("file.compareWith")->trigger();
    EXPECT_FALSE(rows->index(0, 0).data(UniformListModel::ComparedAbsentRole).toBool());
    EXPECT_FALSE(ListMarked(0));
    for (const int entry : {1, 2, 3}) {
        const QModelIndex row = rows->index(entry, 0);
        EXPECT_TRUE(row.data(UniformListModel::ComparedAbsentRole).toBool()) << entry;
        // Absence is a state of its own: with a list of colours the row could be taken for a
        // comparison with a uniform that is there.
        EXPECT_TRUE(row.data(UniformListModel::ComparedColorsRole).isNull()) << entry;
        EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), "Not in shorter.txt") << entry;
        EXPECT_TRUE(ListMarked(entry)) << entry;
    }
    SelectEntry(2);
    EXPECT_TRUE(FieldMarked(0, R)) << "even where the uniform holds zeros";

    Command("file.compareWithDisk")->trigger();
    EXPECT_FALSE(rows->index(2, 0).data(UniformListModel::ComparedAbsentRole).toBool());
    EXPECT_FALSE(ListMarked(2));
}

// Adds the way through the merge command. It asks for the base first, in a dialog for one file,
// then for the mods in a dialog for several. The merged table enters the editor as one undo step.
// Words that two mods change differently open a MergeWindow, whose choices become further steps in
// the same history.
class Merging : public ModCommands {
protected:
    // Merges the base with the mods through the File menu's dialogs.
    void Merge(const UniformTable& base, const std::vector<UniformTable>& mods) {
        prompts_.tablePaths.push_back(Write(QStringLiteral("base.txt"), TextOf(base)));
        QStringList paths;
        // The files are numbered from 1 in the order given. The order matters, because the first
        // mod wins a conflict until the user chooses, and the names turn up in column headers and
        // messages.
        for (std::size_t n = 0; n < mods.size(); ++n)
            paths << Write(QStringLiteral("mod%1.txt").arg(n + 1), TextOf(mods[n]));
        prompts_.tablePathLists.push_back(paths);
        Command("file.merge")->trigger();
        QApplication::processEvents();
    }

    // Null when the merge had no conflicts or was refused.
    MergeWindow* Window() { return Dialog().findChild<MergeWindow*>(); }
};

TEST_F(Merging, WithoutConflictsTheMergedTableReplacesTheTableInOneStep) {
    // The base has two uniforms where the open table has four, so a count of 2 afterwards shows
    // that the merge replaces the open table and does not mix with it. The mods change different
    // words, so nothing conflicts.
    const UniformTable base = TableOf("1,2,3,4,5,6,7,8\n0,0,0,0,0,0,0,0\n");
    const UniformTable first = WithWord(WithWord(base, 0, Body, 0x0A0000), 1, Head, 0x000A00);
    const UniformTable second = WithWord(base, 0, Head, 0x00000A);
    Merge(base, {first, second});
    UniformTable expected = WithWord(first, 0, Head, 0x00000A);
    // Besides the comparison with MergeTables, uniform 0 is checked against a result put together
    // by hand, so the test does not rest on MergeTables alone.
    EXPECT_EQ(Dialog().Table(), MergeTables(base, {first, second}).table);
    EXPECT_EQ(Dialog().Table().entryCount, 2);
    EXPECT_EQ(Dialog().Table().entries[0], expected.entries[0]);
    EXPECT_EQ(IndexList()->count(), 2);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(Window());
    EXPECT_EQ(prompts_.shown[0],
              (ScriptedPrompts::Shown{Kind::TableDialog, "Merge: Choose the Base"}));
    EXPECT_EQ(prompts_.shown[1],
              (ScriptedPrompts::Shown{Kind::TablesDialog, "Merge: Choose the Mods"}));

    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), opened_);
    EXPECT_EQ(IndexList()->count(), 4);
    Command("edit.redo")->trigger();
    EXPECT_EQ(IndexList()->count(), 2);
}

TEST_F(Merging, ConflictsAreListedAndEachChoiceIsOneStep) {
    const UniformTable base = opened_;
    // Both mods change Body and Head of uniform 2, each to other words, which makes two conflicts,
    // one row each, with Body first. The rest equals the base, so taking the second mod for this
    // one uniform later makes the whole table equal to second.
    const UniformTable first = WithWord(WithWord(base, 2, Body, 0x0A0000), 2, Head, 0x0A0000);
    const UniformTable second = WithWord(WithWord(base, 2, Body, 0x000A00), 2, Head, 0x00000A);
    Merge(base, {first, second});
    MergeWindow* window = Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Dialog().Table(), first) << "the first mod wins until the user chooses";
    QTableView* view = window->ConflictView();
    EXPECT_FALSE(view->accessibleName().isEmpty());
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 2);
    const int second_ = MergeConflictModel::FirstModColumn + 1;
    // The column after the last mod names the table whose word the editor now holds. It follows
    // undo as well: mod1.txt, mod2.txt, mod1.txt again, and base once the merge itself is undone.
    const int held = second_ + 1;
    EXPECT_EQ(model->headerData(second_, Qt::Horizontal).toString(), "mod2.txt");
    EXPECT_EQ(model->index(0, MergeConflictModel::UniformColumn).data().toInt(), 2);
    EXPECT_EQ(model->index(0, MergeConflictModel::PartColumn).data().toString(), "Body");
    EXPECT_EQ(model->index(0, MergeConflictModel::BaseColumn).data().toString(), "0x000000");
    EXPECT_EQ(model->index(0, second_).data().toString(), "0x000A00");
    EXPECT_EQ(model->index(0, second_).data(MergeConflictModel::SwatchColorRole).value<QColor>(),
              QColor(156, 239, 156));
    EXPECT_EQ(model->index(0, held).data().toString(), "mod1.txt");
    const int steps = UndoSteps();

    // Enter on a word takes it for its part.
    view->setCurrentIndex(model->index(0, second_));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(Dialog().Table(), WithWord(first, 2, Body, 0x000A00));
    EXPECT_EQ(model->index(0, held).data().toString(), "mod2.txt");
    EXPECT_EQ(UndoSteps(), steps + 1);

    // The second mod for the whole uniform, then undo each choice.
    view->setCurrentIndex(model->index(1, second_));
    // The current cell is in the Head row, yet the button takes the second mod for each conflict
    // of uniform 2, in one step. Body already holds that word from the choice before.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("useForUniform")),
                      Qt::LeftButton);
    EXPECT_EQ(Dialog().Table(), second);
    EXPECT_EQ(UndoSteps(), steps + 2);
    Command("edit.undo")->trigger();
    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), first);
    EXPECT_EQ(model->index(0, held).data().toString(), "mod1.txt");
    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), opened_);
    EXPECT_EQ(model->index(0, held).data().toString(), "base");
}

TEST_F(Merging, UndoingTheMergeStopsItsConflictWindowUntilRedo) {
    const UniformTable base = opened_;
    const UniformTable first = WithWord(base, 2, Body, 0x0A0000);
    const UniformTable second = WithWord(base, 2, Body, 0x000A00);
    Merge(base, {first, second});
    // A QPointer turns null when its window is deleted, which the last check of this test allows
    // for.
    QPointer<MergeWindow> window = Window();
    ASSERT_TRUE(window);
    auto* usePart = window->findChild<QPushButton*>(QStringLiteral("useForPart"));
    auto* undone = window->findChild<QLabel*>(QStringLiteral("mergeUndone"));
    QTableView* view = window->ConflictView();
    view->setCurrentIndex(view->model()->index(0, MergeConflictModel::FirstModColumn + 1));
    EXPECT_TRUE(usePart->isEnabled());
    EXPECT_FALSE(undone->isVisible());

    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), opened_);
    EXPECT_FALSE(usePart->isEnabled());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(undone->isVisible());
    QTest::mouseClick(usePart, Qt::LeftButton);
    // A click on a disabled button does nothing, so the method is also called directly to show
    // that it refuses by itself. A choice accepted here would be a new step and would discard the
    // redo of the merge.
    window->UseForPart();
    EXPECT_EQ(Dialog().Table(), opened_) << "no choice goes into the un-merged table";
    EXPECT_TRUE(Command("edit.redo")->isEnabled()) << "Redo still brings the merge back";

    Command("edit.redo")->trigger();
    EXPECT_EQ(Dialog().Table(), first);
    EXPECT_TRUE(usePart->isEnabled());
    EXPECT_FALSE(undone->isVisible());
    // The cell chosen before the undo is still current after the redo, so the button needs no new
    // selection.
    QTest::mouseClick(usePart, Qt::LeftButton);
    EXPECT_EQ(Dialog().Table(), second);

    // A new edit in place of the undone merge ends it for good.
    Command("edit.undo")->trigger();
    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), opened_);
    // The new step takes the place of the undone merge in the history, so redo can no longer bring
    // the merge back and its window has no more use. The check accepts a window that is hidden as
    // well as one already deleted.
    Dialog().Document().SetOffset(0, Body, R, 3);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(Merging, AnEmptyModIsRefusedWithNothingChanged) {
    // One mod without a uniform refuses the whole merge. The first mod is good, but its change to
    // uniform 1 must not reach the table either.
    Merge(opened_, {WithWord(opened_, 1, Body, 0x1F0000), TableOf("# no data line\r\n")});
    EXPECT_EQ(
        prompts_.shown.back(),
        (ScriptedPrompts::Shown{Kind::Message, "mod2.txt holds no uniform. Nothing was merged."}));
    EXPECT_EQ(Dialog().Table(), opened_);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(Window());
}

TEST_F(Merging, AModThatLacksUniformsIsNamedAndTheyAreKept) {
    const UniformTable shorter = TableOf("1,2,3,4,5,6,7,9\r\n");
    Merge(opened_, {shorter});
    EXPECT_EQ(prompts_.shown.back(),
              (ScriptedPrompts::Shown{Kind::Message,
                                      "mod1.txt lacks uniforms 1-3 of the base; the merged table "
                                      "keeps them from the other tables."}));
    EXPECT_EQ(Dialog().Table().entryCount, opened_.entryCount);
    // Uniform 0 is the only one the mod holds, so the loop starts at 1. A uniform that the mod
    // lacks counts as not changed, not as set to zeros.
    for (int entry = 1; entry < opened_.entryCount; ++entry)
        EXPECT_EQ(Dialog().Table().entries[entry], opened_.entries[entry]) << entry;
}

// A mark makes the first line a data line: Open, Compare With and Merge each name it, once.
TEST_F(Merging, AByteOrderMarkIsNamedInOneWarning) {
    const QString marked =
        Write(QStringLiteral("marked.txt"), "\xEF\xBB\xBF# mod\r\n" + FourUniforms);
    const QString plain = Write(QStringLiteral("plain.txt"), FourUniforms);
    const ScriptedPrompts::Shown warning{
        Kind::Message,
        "A byte-order mark starts marked.txt. It is read as ordinary text: the first line may be "
        "taken for a uniform, and every uniform after it moves down by one. Save the file without "
        "the mark."};
    prompts_.openPaths.push_back(marked);
    Command("file.open")->trigger();
    // The warning refuses nothing: the file is still opened here, and still compared with below.
    EXPECT_EQ(Dialog().CurrentPath(), marked);
    EXPECT_EQ(prompts_.shown,
              (std::vector<ScriptedPrompts::Shown>{{Kind::OpenDialog, {}}, warning}));

    prompts_.shown.clear();
    prompts_.tablePaths.push_back(marked);
    Command("file.compareWith")->trigger();
    EXPECT_EQ(prompts_.shown.back(), warning);
    EXPECT_EQ(Dialog().Document().ComparedPath(), marked);

    prompts_.shown.clear();
    prompts_.tablePaths.push_back(plain);
    // The marked file is listed twice with another between, so the warning must be held back for
    // any repeat, not just for a neighbour. The three prompts counted below are two dialogs and
    // one warning.
    prompts_.tablePathLists.push_back({marked, plain, marked});
    Command("file.merge")->trigger();
    ASSERT_EQ(prompts_.shown.size(), 3u);
    EXPECT_EQ(prompts_.shown.back(), warning);

    prompts_.shown.clear();
    prompts_.tablePaths.push_back(plain);
    Command("file.compareWith")->trigger();
    EXPECT_EQ(prompts_.shown.back().kind, Kind::TableDialog) << "no mark, no warning";
}

TEST_F(Merging, AChoiceTakesTheValueBeingTypedInTheEditorFirst) {
    const UniformTable first = WithWord(opened_, 2, Body, 0x0A0000);
    const UniformTable second = WithWord(opened_, 2, Body, 0x000A00);
    Merge(opened_, {first, second});
    MergeWindow* window = Window();
    ASSERT_TRUE(window);
    window->ConflictView()->setCurrentIndex(
        window->Conflicts().index(0, MergeConflictModel::FirstModColumn + 1));
    // A value is being typed in the editor when the user turns to the conflicts.
    QApplication::setActiveWindow(&Dialog());
    // 40 is beyond the largest offset, 31, and is only typed, not yet committed. The choice
    // commits it first; the field refuses it with a beep, and the choice is then dropped too.
    Type(0, ColorChannel::Red, "40");
    window->UseForPart();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Dialog().Table(), first) << "a refused value stops the choice";

    Type(0, ColorChannel::Red, "5");
    window->UseForPart();
    EXPECT_EQ(Offset(0, 0, ColorChannel::Red), 5);
    // Only uniform 2 is compared, because the 5 now held by uniform 0 makes the whole table differ
    // from second.
    EXPECT_EQ(Dialog().Table().entries[2], second.entries[2]);
}

TEST_F(Merging, AnUnreadableModChangesNothing) {
    prompts_.tablePaths.push_back(Write(QStringLiteral("base.txt"), FourUniforms));
    // The base file serves as a first mod that can be read, and the folder itself as one that
    // cannot, so the merge must give up after a good mod and still change nothing.
    prompts_.tablePathLists.push_back(
        {folder_.filePath(QStringLiteral("base.txt")), folder_.path()});
    Command("file.merge")->trigger();
    EXPECT_EQ(prompts_.shown.back().text, "Error: Unable to open file.");
    EXPECT_EQ(UndoSteps(), 0);
    // An empty path stands for a cancelled dialog, so the last prompt shown is still the one for
    // the base.
    prompts_.tablePaths.push_back(QString());
    Command("file.merge")->trigger();
    EXPECT_EQ(prompts_.shown.back().kind, Kind::TableDialog) << "cancelled: no mods asked";
}

}  // namespace
}  // namespace vantrel
