// SPDX-License-Identifier: MIT
// Tests of the Overview window and its look-alike page.

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <filesystem>

#include "app/vantrel_dlg.h"
#include "document/editor_state.h"
#include "gimp_palette.h"
#include "look_alike.h"
#include "platform/editor_words.h"
#include "separation.h"
#include "ui_test_support.h"
#include "widgets/color_view.h"
#include "windows/figure_window.h"
#include "windows/overview_models.h"
#include "windows/overview_window.h"
#include "windows/separate_dialog.h"

namespace vantrel {
namespace {

// Drives the main dialog as a user would, with a small table of four uniforms opened from a
// temporary file, and checks what the windows around it then show. An edit, a command or a change
// of vision goes in through the main window; the result is read back from the list and pair
// models, from painted pixels, from the figure window, or from the table and its undo history.
// Tests that read the uniform list open the overview first, since the list helpers go through that
// window. Prompts and export paths are scripted ahead of the command that uses them. The
// separation tests answer a modal dialog from a callback, and judge its solver by measuring the
// pairs anew.
constexpr ColorChannel R = ColorChannel::Red;
constexpr ColorChannel G = ColorChannel::Green;

// Four uniforms: 0 and 2 alike but for the head, 3 far from all.
const QByteArray FourUniforms =
    "0, 0x000000, 0x000000, 0x000000, 0, 0, 0, 0\r\n"
    "0, 0x0A0000, 0x000A00, 0x00000A, 0, 0, 0, 0\r\n"
    "0, 0x000000, 0x000000, 0x010000, 0, 0, 0, 0\r\n"
    "0, 0xE1E1E1, 0x1F1F1F, 0x151515, 0, 0, 0, 0\r\n";

// Fixture that starts a test with the four uniforms open and nothing edited. Its helpers read the
// overview through the dialog that owns it, so they hold no window pointers of their own.
class Overview : public MainWindowTest {
protected:
    // The assertions here are fatal: if the folder or the file cannot be made, the test body does
    // not run against some other table.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        QFile file(folder_.filePath(QStringLiteral("four.txt")));
        // Opened without QIODevice::Text, so the \r\n line ends reach the disk unchanged. The
        // export test later compares the file with FourUniforms byte for byte.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FourUniforms);
        // Closing flushes what QFile has buffered. It has to come before the table is opened by
        // name, or the dialog could read a file that is still empty.
        file.close();
        ASSERT_TRUE(Dialog().Files().Open(file.fileName()));
    }

    // Opens the overview, and comes back to the main window as a user does to edit there.
    OverviewWindow* OpenOverview() {
        // Goes through the menu command rather than calling the window, so the command's wiring is
        // covered too. The window is found as a child of the dialog, and the result is null if
        // none was made.
        Command("view.overview")->trigger();
        QApplication::processEvents();
        QApplication::setActiveWindow(&Dialog());
        // An EXPECT and not an ASSERT: the fatal form returns without a value, which a function
        // returning a pointer cannot do. The wait matters because typing and key presses that
        // follow are meant for the main window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
        return Dialog().findChild<OverviewWindow*>();
    }

    // The tests call this after OpenOverview; it asks the dialog for its overview and does not
    // create one.
    QListView* List() { return Dialog().Overview()->UniformList(); }

    // In coordinates of the list's viewport, which is what both the mouse clicks and the grabbed
    // image use.
    QRect RowRect(int row) { return List()->visualRect(List()->model()->index(row, 0)); }

    // The colour of a swatch in a row of the overview, as painted.
    QColor RowSwatch(int row, int column) {
        // A fresh grab on every call, so the colour is what the list paints now, after whatever
        // edit or undo came before.
        const QImage image = List()->viewport()->grab().toImage();
        const QRect rect = RowRect(row);
        // The model tells which colours to expect and in what order, the image whether they are
        // really painted. A swatch counts only if both agree.
        const QVariantList colors =
            List()->model()->index(row, 0).data(UniformListModel::PartColorsRole).toList();
        // Find the swatch by walking right from the row's text: squares of one colour each.
        const int y = rect.center().y();
        // Index of the last swatch recognised; -1 means none yet, so the first colour looked for
        // is colors[0]. For column 1 the walk must pass swatch 0 and then meet the colour of
        // swatch 1.
        int found = -1;
        QColor previous;
        for (int x = rect.left() + 20; x < rect.right(); ++x) {
            const QColor here = image.pixelColor(x, y);
            // The second condition keeps one wide swatch from being counted at each of its pixels.
            // Two neighbours of the same colour, such as black beside black, count as two because
            // a pixel of another colour between them changes previous.
            if (here == colors.value(found + 1).value<QColor>() && here != previous) {
                if (++found == column) return here;
            }
            previous = here;
        }
        // An invalid colour equals no real one, so a swatch that was not painted fails the
        // caller's comparison.
        return QColor();
    }

    // Removed with the fixture, along with the exported files and the hard link that a test puts
    // in it. GoogleTest makes a new fixture for each test, so nothing carries over.
    QTemporaryDir folder_;
};

// Checks text, order and check mark in one comparison: a checked action gets a star after its
// text. The ampersands belong to the expected text, so losing a keyboard mnemonic fails too.
TEST_F(Overview, ColorVisionMenuListsEveryVisionWithNormalChecked) {
    QStringList visions;
    for (QAction* action :
         Dialog().findChild<QMenu*>(QStringLiteral("colourVisionMenu"))->actions())
        visions << action->text() + (action->isChecked() ? "*" : "");
    EXPECT_EQ(visions, QStringList({"&Normal*", "&Protanopia", "&Deuteranopia", "&Tritanopia"}));
}

TEST_F(Overview, ListsEveryUniformWithItsSwatchesAndFollowsEdits) {
    OverviewWindow* overview = OpenOverview();
    ASSERT_TRUE(overview);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(overview->windowTitle(), "Uniforms");
    EXPECT_EQ(List()->model()->rowCount(), 4);
    // Channels run from 0 to 31 and are painted on 0 to 255: 31 becomes 255, 29 becomes 239 and 19
    // becomes 156. The body starts from 19 here, so uniform 1's red offset of 10 gives 29, and an
    // offset of -31 would give -12 and is held at 0.
    EXPECT_EQ(RowSwatch(3, 1), QColor(0, 0, 0)) << "Body of uniform 3: 19 - 31, clamped";
    EXPECT_EQ(RowSwatch(1, 1), QColor(239, 156, 156)) << "Body of uniform 1: red 29";

    // The edit is made in the main window and committed by Tab; the list has to repaint without
    // being told by the test. 19 - 19 = 0 takes the red to 0 and leaves green and blue at 156.
    SelectEntry(1);
    Type(1, ColorChannel::Red, "-19");
    Press(Qt::Key_Tab);
    EXPECT_EQ(RowSwatch(1, 1), QColor(0, 156, 156));
    EXPECT_TRUE(List()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(List()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    // Undo has to reach the overview by the same path as an edit, so the swatch must return to
    // exactly its first colour.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowSwatch(1, 1), QColor(239, 156, 156)) << "and undo";
}

TEST_F(Overview, ClickOrEnterChoosesAndTheListFollowsTheMainWindow) {
    OpenOverview();
    // A click both moves the list and chooses the uniform, so the dialog's current entry and the
    // main window's index list must agree on 2.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(2).center());
    EXPECT_EQ(Dialog().CurrentEntry(), 2);
    EXPECT_EQ(IndexList()->currentIndex(), 2);

    // Arrow keys move the highlight from 2 to 1 while the dialog stays on 2. Return is what makes
    // the highlighted uniform current, so a keyboard user can browse without losing the place in
    // the main window.
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(Dialog().CurrentEntry(), 2) << "moving alone chooses nothing";
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(Dialog().CurrentEntry(), 1);

    // The other direction: a choice in the main window moves the list's highlight.
    SelectEntry(3);
    EXPECT_EQ(List()->currentIndex().row(), 3);
}

TEST_F(Overview, ChoosingCommitsTheTypedValueFirstAndARefusedOneStaysPut) {
    OpenOverview();
    // No Tab follows, so the value is still only typed when the list is clicked. It must be stored
    // in uniform 0, which was current while typing, and not in uniform 3, which the click chooses.
    Type(1, ColorChannel::Green, "5");
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(3).center());
    EXPECT_EQ(Offset(0, 1, G), 5);
    EXPECT_EQ(Dialog().CurrentEntry(), 3);

    Type(1, ColorChannel::Green, "50");
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(0).center());
    // One beep over the whole test shows that 50 was refused and that 5 was accepted without a
    // sound. The refusal also cancels the move, so the bad value stays with the uniform it was
    // typed for.
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Dialog().CurrentEntry(), 3);
    EXPECT_EQ(List()->currentIndex().row(), 3) << "the list stays on the uniform being edited";
}

TEST_F(Overview, LookAlikesAreOrderedAndFollowEditsPartsAndVision) {
    OverviewWindow* overview = OpenOverview();
    QTableView* pairs = overview->LookAlikeList();
    constexpr int Distance = LookAlikeModel::DistanceColumn;
    // Reads the model anew on each call, since the order of the pairs changes with edits.
    const auto firstPair = [&] { return pairs->model()->index(0, 0).data().toString(); };
    // Four uniforms make 4 * 3 / 2 = 6 pairs, each listed once with the lower number first.
    EXPECT_EQ(pairs->model()->rowCount(), 6);
    EXPECT_EQ(firstPair(), "0 and 2");
    // Takes the pair names along with the distances, so a change of order shows up as well as a
    // change of value.
    const auto distances = [&] {
        QStringList all;
        for (int row = 0; row < pairs->model()->rowCount(); ++row)
            all << pairs->model()->index(row, 0).data().toString() + " " +
                       pairs->model()->index(row, Distance).data().toString();
        return all;
    };
    auto* measuredFor = overview->findChild<QComboBox*>(QStringLiteral("measuredFor"));
    ASSERT_TRUE(measuredFor);
    EXPECT_EQ(measuredFor->currentText(), "Everyone");
    const QStringList everyone = distances();
    Dialog().SetVision(ColorVision::Protanopia);
    EXPECT_EQ(distances(), everyone) << "everyone does not hang on the view";
    Dialog().SetVision(ColorVision::Normal);
    // Up goes to the entry above "Everyone" in the combo box, and the change has to reach the
    // editor state, which the model and the Make distinct command share.
    measuredFor->setFocus();
    QTest::keyClick(measuredFor, Qt::Key_Up);  // to the vision of the view
    EXPECT_EQ(measuredFor->currentText(), "Normal (as viewed)");
    EXPECT_FALSE(Dialog().State().MeasuresForEveryone());
    const QStringList normal = distances();
    // Now the distances do depend on the view's vision, and going back to Normal must give the
    // same list again, order included.
    Dialog().SetVision(ColorVision::Protanopia);
    EXPECT_NE(distances(), normal);
    Dialog().SetVision(ColorVision::Normal);
    EXPECT_EQ(distances(), normal);
    // Compares the cell with the measure itself at the cell's two decimals, so the model cannot
    // show a plausible number taken from another pair.
    EXPECT_EQ(pairs->model()->index(0, Distance).data().toString(),
              QString::number(
                  LookAlikeMeasure(Dialog().Table(), ColorVision::Normal).Distance(0, 2), 'f', 2));

    SelectEntry(1);
    // Sets all nine offsets of Body, Legs and Head to 0, each committed by Tab. Uniform 0 has
    // zeros there, so the two become equal and their distance is 0.00.
    for (int column = 1; column <= 3; ++column) {
        for (int channel = 0; channel < 3; ++channel) {
            Type(column, static_cast<ColorChannel>(channel), "0");
            Press(Qt::Key_Tab);
        }
    }
    EXPECT_EQ(firstPair(), "0 and 1") << "uniform 1 is now the same as 0";
    EXPECT_EQ(pairs->model()->index(0, Distance).data().toString(), "0.00");

    // Uniforms 0 and 2 differ only in the head, so without it they are at 0.00 too, as are 1 and
    // 2. Among these equal distances "0 and 2" must still come second, after "0 and 1", so ties
    // have a fixed order.
    overview->findChild<QCheckBox*>(QStringLiteral("part3"))->click();  // without the head
    EXPECT_EQ(pairs->model()->index(1, 0).data().toString(), "0 and 2");
    EXPECT_EQ(pairs->model()->index(1, Distance).data().toString(), "0.00");
}

TEST_F(Overview, PinsComeFromTheListAndFromAChosenPair) {
    OverviewWindow* overview = OpenOverview();
    QApplication::setActiveWindow(overview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(overview));
    List()->setFocus();
    // Down moves the highlight from uniform 0 to 1 without choosing it. P then pins the
    // highlighted row, not the uniform current in the main window.
    QTest::keyClick(List(), Qt::Key_Down);
    QTest::keyClick(List(), Qt::Key_P);
    EXPECT_EQ(Dialog().PinnedEntries(), std::vector<int>({1}));

    QTableView* pairs = overview->LookAlikeList();
    pairs->setFocus();
    pairs->setCurrentIndex(pairs->model()->index(0, 0));
    // Choosing a pair replaces the pins rather than adding to them: 1 was pinned before and is
    // gone, leaving 0 and 2.
    QTest::keyClick(pairs, Qt::Key_Return);
    EXPECT_EQ(Dialog().PinnedEntries(), std::vector<int>({0, 2}));
}

TEST_F(Overview, VisionChangesHowColorsAreShownNeverTheTable) {
    // A copy taken before the vision changes. The later comparison covers every value of the
    // table, where checking the modified flag alone would miss a change that failed to set it.
    const UniformTable before = Dialog().Table();
    QLabel* note = Dialog().findChild<QLabel*>(QStringLiteral("visionNote"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isVisible());
    SelectEntry(1);  // Body red 29, green and blue 19
    const QColor normal = SwatchColor(1);

    Command(VisionCommandName(ColorVision::Protanopia))->trigger();
    EXPECT_EQ(Dialog().Vision(), ColorVision::Protanopia);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Seen with protanopia");
    // The expected colour is worked out from the unconverted 239, 156, 156. The swatch must
    // therefore be converted once from the table's colour, not from one already converted.
    EXPECT_EQ(SwatchColor(1), ShownColor({239, 156, 156}, ColorVision::Protanopia));
    EXPECT_NE(SwatchColor(1), normal);
    EXPECT_EQ(Dialog().windowTitle(), "Brannock -- Uniform Color Editor");
    EXPECT_EQ(Dialog().Table(), before);
    EXPECT_FALSE(Dialog().IsModified());

    OpenOverview();
    // The role carries colours as the vision shows them, so whatever paints the list must not
    // convert them again. Index 1 is the Body.
    EXPECT_EQ(List()->model()->index(1, 0).data(UniformListModel::PartColorsRole).toList()[1],
              QVariant(ShownColor({239, 156, 156}, ColorVision::Protanopia)));

    Command(VisionCommandName(ColorVision::Normal))->trigger();
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(SwatchColor(1), normal);
}

TEST_F(Overview, ExportWritesAGimpPaletteOrAPicture) {
    const QString gpl = folder_.filePath(QStringLiteral("colours.gpl"));
    // Queued before the command runs, since the export asks for its path while the command is
    // being handled. Each export below queues its own path.
    prompts_.exportPaths.push_back(gpl);
    Command("file.exportPalette")->trigger();
    QFile written(gpl);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file name's ending picks the format, and its base name, "colours", becomes the palette's
    // name.
    EXPECT_EQ(written.readAll().toStdString(), GimpPalette(Dialog().Table(), "colours"));

    const QString png = folder_.filePath(QStringLiteral("colours.png"));
    prompts_.exportPaths.push_back(png);
    Command("file.exportPalette")->trigger();
    const QImage image(png);
    // One square of 16 by 16 pixels for each colour: 8 part columns across, 4 uniforms down.
    // Uniform 1's Body is column 1, row 1, so its middle is at 16 + 8 in both directions.
    ASSERT_EQ(image.size(), QSize(8 * 16, 4 * 16));
    EXPECT_EQ(image.pixelColor(16 + 8, 16 + 8), QColor(239, 156, 156)) << "uniform 1, Body";
    EXPECT_EQ(image.pixelColor(3 * 16 + 8, 3 * 16 + 8), QColor(255, 255, 255)) << "uniform 3, Head";
    EXPECT_FALSE(Dialog().IsModified());

    // A folder cannot be opened as a file to write, which brings out the save error without
    // touching permissions.
    prompts_.exportPaths.push_back(folder_.path());
    Command("file.exportPalette")->trigger();
    EXPECT_EQ(prompts_.shown.back().text, "Error: Unable to save file.");

    // The open table, by its name or by another link to it, is never replaced by a palette.
    const QString table = folder_.filePath(QStringLiteral("four.txt"));
    const QString link = folder_.filePath(QStringLiteral("link.gpl"));
    // A hard link is a second name for the same file, so comparing paths would not notice it. Its
    // .gpl ending also makes it look like an ordinary palette name.
    std::filesystem::create_hard_link(table.toStdString(), link.toStdString());
    // Leaves an unsaved edit, so the checks after the loop can tell a refused export from a save:
    // the file must still hold the first bytes and the document must still be modified.
    Type(0, ColorChannel::Red, QStringLiteral("5"));
    for (const QString& path : {table, link}) {
        prompts_.exportPaths.push_back(path);
        Command("file.exportPalette")->trigger();
        EXPECT_EQ(prompts_.shown.back().text,
                  "The palette would replace the open table. Choose another file.");
    }
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), FourUniforms);
    file.close();
    EXPECT_TRUE(Dialog().IsModified());

    // Where another program removed the table's file, a palette in its place would be taken
    // for the table by a reload or the next Open.
    ASSERT_TRUE(QFile::remove(table));
    // With the file gone there is nothing on disk to compare identity with, so the refusal has to
    // come from the name. The last check makes sure that no file was created on the way to
    // refusing.
    prompts_.exportPaths.push_back(table);
    Command("file.exportPalette")->trigger();
    EXPECT_EQ(prompts_.shown.back().text,
              "The palette would replace the open table. Choose another file.");
    EXPECT_FALSE(QFileInfo::exists(table));
}

// A pixel of the colour whose neighbours all have it too, so it lies inside a shape.
std::optional<QPoint> Inside(const QImage& image, const QColor& color) {
    // Starts at 1 and stops one short of the far edge, so every pixel has eight neighbours and
    // none lies outside the image. An image under 3 by 3 pixels gives no result.
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < image.width(); ++x) {
            bool inside = true;
            // Both loops stop at the first pixel of another colour. Blended pixels along a smooth
            // edge are rejected this way, and so is a line one or two pixels wide.
            for (int dy = -1; dy <= 1 && inside; ++dy)
                for (int dx = -1; dx <= 1 && inside; ++dx)
                    inside = image.pixelColor(x + dx, y + dy) == color;
            // Rows are scanned from the top, so where several shapes share the colour the highest
            // one is returned.
            if (inside) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

TEST_F(Overview, FigureShowsTheCurrentUniformAndThePinsAndAClickFocusesThePart) {
    // The settings are redirected before the figure window opens, since QSettings::setPath affects
    // only objects made after it. INI settings for the user scope then go to the temporary folder.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Command("view.figure")->trigger();
    FigureWindow* figure = Dialog().Figure();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->isVisible());
    // An invisible label counts as empty, whatever text it still holds from an earlier uniform.
    const auto number = [&](int i) {
        auto* label = figure->findChild<QLabel*>(QStringLiteral("figureNumber%1").arg(i));
        return label->isVisible() ? label->text() : QString();
    };
    EXPECT_EQ(number(0), "0");
    EXPECT_EQ(number(1), "");

    QApplication::setActiveWindow(&Dialog());
    SelectEntry(2);
    EXPECT_EQ(number(0), "2");
    OpenOverview();
    QTableView* pairs = Dialog().Overview()->LookAlikeList();
    // A click on the first pair pins 0 and 2, as Return does. Uniform 2 is already current and
    // comes first, so 0 is the only pin left to draw and the third place stays empty.
    QTest::mouseClick(pairs->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pairs->visualRect(pairs->model()->index(0, 0)).center());
    // The current uniform, pinned too, is drawn once.
    EXPECT_EQ(QStringList({number(0), number(1), number(2)}), QStringList({"2", "0", ""}));

    // Uniform 3's head is white (10 + 21, clamped): a click on it goes to the head's red field.
    QApplication::setActiveWindow(&Dialog());
    SelectEntry(3);
    QWidget* view = figure->findChild<QWidget*>(QStringLiteral("figure0"));
    // The point is looked for in the painted figure, so the test does not hang on the drawing's
    // layout. Since the search runs from the top, white further down does not get in the way.
    const std::optional<QPoint> head = Inside(view->grab().toImage(), QColor(255, 255, 255));
    ASSERT_TRUE(head);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, *head);
    // Focus moves between windows through events, so they are run before the focused widget is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(Focused(), Field(3, R));
}

// Every pair's distance by the look-alike measure, which the solver does not use.
double SmallestDistanceFrom(const UniformTable& table, int entry, MeasuredVision vision) {
    const LookAlikeMeasure measure(table, vision);
    // Larger than any distance expected here, and returned as it is when the table has no other
    // uniform. The entry itself is skipped, as a uniform compared with itself would hide the real
    // nearest one.
    double smallest = 1e9;
    for (int other = 0; other < table.entryCount; ++other)
        if (other != entry) smallest = std::min(smallest, measure.Distance(entry, other));
    return smallest;
}

// Which entries and columns differ.
std::vector<std::pair<int, int>> Differences(const UniformTable& a, const UniformTable& b) {
    std::vector<std::pair<int, int>> differences;
    // Both tables must have the same number of entries, for only a's count is used. A part is
    // reported once however many of its channels changed, ordered by entry and then column; equal
    // tables give an empty list.
    for (int entry = 0; entry < a.entryCount; ++entry)
        for (int column = 0; column < PartColumnCount; ++column)
            if (a.entries[entry][column] != b.entries[entry][column])
                differences.emplace_back(entry, column);
    return differences;
}

TEST_F(Overview, MakeDistinctMovesTheCurrentUniformsComparedPartsInOneStep) {
    // The Overview was never opened: the measure is the state's, Body, Legs and Head for
    // everyone, at least 10 apart.
    const UniformTable before = Dialog().Table();
    SelectEntry(2);
    // Checks the premise: if uniform 2 were already 10 away from the rest, the command would have
    // nothing to do and the checks below would prove little.
    ASSERT_LT(SmallestDistanceFrom(before, 2, MeasuredVision::Everyone()), 10);
    const int steps = Dialog().Document().History().count();
    Command(QStringLiteral("edit.makeDistinct"))->trigger();
    const UniformTable after = Dialog().Table();
    // The solver may move only what it was asked to: uniform 2, in columns 1 to 3, which are Body,
    // Legs and Head.
    for (const auto& [entry, column] : Differences(before, after)) {
        EXPECT_EQ(entry, 2);
        EXPECT_TRUE(column >= 1 && column <= 3) << "column " << column;
    }
    EXPECT_FALSE(Differences(before, after).empty());
    EXPECT_GE(SmallestDistanceFrom(after, 2, MeasuredVision::Everyone()), 10);
    // However many parts and channels moved, the history grows by one step, so the single undo
    // below must restore the whole table.
    EXPECT_EQ(Dialog().Document().History().count(), steps + 1);
    EXPECT_EQ(Dialog().Document().History().undoText(), "Make uniform 2 distinct");
    // The edit fields must be refreshed after the command, or the next commit could write an old
    // value back over the new one.
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(Field(column, R)->text(), QString::number(Offset(2, column, R)));
    EXPECT_TRUE(prompts_.shown.empty());

    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), before);
}

TEST_F(Overview, MakeDistinctOffersTheBestWhenTheTargetCannotBeReached) {
    // A target of 90 cannot be met here, so the command has to ask whether to take the best it
    // found.
    Dialog().State().SetTarget(90);
    SelectEntry(2);
    const UniformTable before = Dialog().Table();
    const double nearest = SmallestDistanceFrom(before, 2, MeasuredVision::Everyone());
    // One answer for each run of the command: No to the first, Yes to the second.
    prompts_.answers = {false, true};
    Command("edit.makeDistinct")->trigger();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].kind, ScriptedPrompts::Kind::Question);
    EXPECT_TRUE(prompts_.shown[0].text.startsWith(
        "Uniform 2 cannot be brought 90.00 from every other uniform."))
        << prompts_.shown[0].text.toStdString();
    EXPECT_EQ(Dialog().Table(), before) << "No keeps the table";

    Command("edit.makeDistinct")->trigger();
    // Yes must bring a real gain, not just any change. The history count of 1 also shows that the
    // run answered with No left no empty step behind.
    EXPECT_GT(SmallestDistanceFrom(Dialog().Table(), 2, MeasuredVision::Everyone()), nearest);
    EXPECT_EQ(Dialog().Document().History().count(), 1);
}

TEST_F(Overview, LookAlikeRowsShowBothUniformsPartsTheVisionAndMarkPairsBelowTheTarget) {
    OverviewWindow* overview = OpenOverview();
    QTableView* pairs = overview->LookAlikeList();
    QAbstractItemModel* model = pairs->model();
    const LookAlikeMeasure measure(Dialog().Table(), MeasuredVision::Everyone());
    ASSERT_EQ(model->index(0, 0).data().toString(), "0 and 2");
    // Measured for everyone, a pair's distance is taken for the vision that sees the two closest,
    // and the vision column names it.
    const ColorVision closest = measure.ClosestVision(0, 2);
    EXPECT_EQ(model->index(0, LookAlikeModel::VisionColumn).data().toString(), VisionName(closest));
    EXPECT_FALSE(pairs->isColumnHidden(LookAlikeModel::VisionColumn));

    // Row "0 and 3": uniform 3's body, legs and head beside uniform 0's black ones.
    int row = 0;
    while (model->index(row, 0).data().toString() != "0 and 3") ++row;
    const ColorVision vision = measure.ClosestVision(0, 3);
    const auto shown0 = ShownPartColors(Dialog().Table(), 0, vision);
    const auto shown3 = ShownPartColors(Dialog().Table(), 3, vision);
    const QVariantList colors = model->index(row, LookAlikeModel::SwatchColumn)
                                    .data(LookAlikeModel::SwatchColorsRole)
                                    .toList();
    // Six colours: columns 1 to 3 of the lower uniform, then the same three of the higher. They
    // are converted for the pair's own closest vision, not for the vision of the view.
    EXPECT_EQ(colors,
              QVariantList({shown0[1], shown0[2], shown0[3], shown3[1], shown3[2], shown3[3]}));
    EXPECT_EQ(model->index(row, LookAlikeModel::SwatchColumn).data(Qt::AccessibleTextRole),
              "Body, Legs, Head of uniforms 0 and 3");
    // The look-alike page has to be the one showing before the cell's rectangle and its picture
    // are taken.
    overview->findChild<QTabWidget*>()->setCurrentIndex(1);
    QApplication::processEvents();
    const QRect cell = pairs->visualRect(model->index(row, LookAlikeModel::SwatchColumn));
    const QImage image = pairs->viewport()->grab(cell).toImage();
    for (const QColor& color : {shown0[1], shown3[1], shown3[3]}) {
        EXPECT_TRUE(Inside(image, color)) << color.name().toStdString();
    }

    // 0 and 2 are close, 0 and 3 far: only the first is marked, for the eye and the ear.
    const auto marked = [&](int r) {
        return model->index(r, LookAlikeModel::DistanceColumn)
            .data(LookAlikeModel::BelowTargetRole)
            .toBool();
    };
    // The same fact must come through three ways: the role, an icon in the distance cell, and the
    // description that a screen reader reads and the tooltip repeats.
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(model->index(0, LookAlikeModel::DistanceColumn).data(Qt::DecorationRole).isNull());
    const QString described = model->index(0, 0).data(Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(described.startsWith("Closer than the target of 10.00"));
    // The swatches are painted as the pair's closest vision sees them, and the row says which.
    const QString closestFor =
        model->index(0, LookAlikeModel::VisionColumn).data().toString().toLower();
    EXPECT_TRUE(described.endsWith("\nPainted as seen with " + closestFor))
        << described.toStdString();
    EXPECT_EQ(model->index(0, LookAlikeModel::SwatchColumn).data(Qt::ToolTipRole).toString(),
              described);
    EXPECT_FALSE(marked(row));
    auto* target = overview->findChild<QDoubleSpinBox*>(QStringLiteral("lookAlikeTarget"));
    target->setFocus();
    target->selectAll();
    // Applied while it is typed, with no Enter or Tab. No distance lies below 0, so a target of 0
    // unmarks every pair, even the closest.
    QTest::keyClicks(target, "0");
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(Dialog().State().Target(), 0);

    // Measured for the view: the vision column goes, the setting stays for the next start.
    auto* measuredFor = overview->findChild<QComboBox*>(QStringLiteral("measuredFor"));
    measuredFor->setFocus();
    QTest::keyClick(measuredFor, Qt::Key_Up);
    EXPECT_TRUE(pairs->isColumnHidden(LookAlikeModel::VisionColumn));
    // A second state built while the dialog is still open. It can know the new values only if they
    // were stored when they changed, not when the editor closes.
    EditorState restarted;
    EXPECT_FALSE(restarted.MeasuresForEveryone());
    EXPECT_EQ(restarted.Target(), 0);
}

// Adds to the overview fixture a way to run checks inside a modal dialog, which holds up the code
// that opened it until it closes.
class SeparateAll : public Overview {
protected:
    // Opens Separate All from the look-alike page; answer runs on the dialog.
    void RunSeparateAll(const std::function<void(SeparateDialog&)>& answer) {
        OverviewWindow* overview = OpenOverview();
        overview->findChild<QTabWidget*>()->setCurrentIndex(1);
        bool answered = false;
        // Has to be set before the button is clicked, because the click does not return while the
        // dialog is open. The captured locals stay valid for the same reason.
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<SeparateDialog*>(modal);
            // A fatal check inside a lambda leaves only that lambda, not the test, which is why
            // the dialog may still be open afterwards.
            ASSERT_TRUE(dialog);
            answered = true;
            answer(*dialog);
            // A check that failed half way left it open: the test fails rather than waits.
            if (dialog->isVisible()) dialog->reject();
        });
        overview->findChild<QPushButton*>(QStringLiteral("separateAll"))->click();
        // Without this, a button that opened nothing would let the test pass with none of its
        // checks run.
        EXPECT_TRUE(answered);
    }
};

TEST_F(SeparateAll, CancelWhileItRunsChangesNothing) {
    const UniformTable before = Dialog().Table();
    RunSeparateAll([](SeparateDialog& dialog) {
        auto* target = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("separateTarget"));
        target->setValue(100);  // out of reach: it runs its whole budget unless cancelled
        // Set before the start, and ten times the usual, so the search is still going when Cancel
        // is pressed.
        dialog.SetBudget(DefaultSeparationBudget * 10);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                          Qt::LeftButton);
        auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("separateProgress"));
        // The window answers while the search runs.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 20000);
        EXPECT_TRUE(dialog.IsRunning());
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(Dialog().Table(), before);
    EXPECT_EQ(Dialog().Document().History().count(), 0);
}

TEST_F(SeparateAll, ApplyMakesOneStepThatKeepsTheListedUniforms) {
    const UniformTable before = Dialog().Table();
    QString shown;
    RunSeparateAll([&](SeparateDialog& dialog) {
        // A range, so both ends are kept. Uniforms 0 and 1 already stand more than 10 apart, so
        // keeping them does not put the target out of reach.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("separateKept")), "0-1");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                          Qt::LeftButton);
        QPushButton* apply = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), 30000);
        // Read before Apply is pressed, while the label still belongs to an open dialog.
        shown = dialog.findChild<QLabel*>(QStringLiteral("separateResult"))->text();
        // A screen reader reads the result on its label and hears it where the focus goes.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("separateResult"))->accessibleName(),
                  shown);
        EXPECT_EQ(apply->accessibleDescription(), shown);
        QTest::mouseClick(apply, Qt::LeftButton);
    });
    const UniformTable after = Dialog().Table();
    EXPECT_TRUE(shown.startsWith("Smallest distance ")) << shown.toStdString();
    for (const auto& [entry, column] : Differences(before, after)) {
        EXPECT_GE(entry, 2) << "0 and 1 were kept";
        EXPECT_TRUE(column >= 1 && column <= 3) << "column " << column;
    }
    const LookAlikeMeasure measure(after, MeasuredVision::Everyone());
    // Every pair is measured from the table itself rather than trusting the result text, the kept
    // pair 0 and 1 included.
    for (int first = 0; first < after.entryCount; ++first)
        for (int second = first + 1; second < after.entryCount; ++second)
            EXPECT_GE(measure.Distance(first, second), 10) << first << " and " << second;
    EXPECT_EQ(Dialog().Document().History().count(), 1);
    EXPECT_TRUE(Dialog().Document().History().undoText().startsWith("Separate "));
    Command("edit.undo")->trigger();
    EXPECT_EQ(Dialog().Table(), before);
}

// The kept pair that stands close cannot change: it is named, and every other pair is parted.
TEST_F(SeparateAll, KeptUniformsThatStandCloseAreNamedAndTheRestParted) {
    QString shown;
    RunSeparateAll([&](SeparateDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("separateKept")), "0,2");
        // 1 stands 18.94 from 0 for everyone.
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("separateTarget"))->setValue(20);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                          Qt::LeftButton);
        QPushButton* apply = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), 30000);
        shown = dialog.findChild<QLabel*>(QStringLiteral("separateResult"))->text();
        QTest::mouseClick(apply, Qt::LeftButton);
    });
    EXPECT_TRUE(shown.contains(" 0 and 2 are both kept and stay ")) << shown.toStdString();
    // The kept pair is reported on its own and does not count as a missed target, because the
    // pairs that could be changed did reach 20.
    EXPECT_FALSE(shown.contains("not reached")) << shown.toStdString();
    const UniformTable after = Dialog().Table();
    const LookAlikeMeasure measure(after, MeasuredVision::Everyone());
    for (int first = 0; first < after.entryCount; ++first) {
        for (int second = first + 1; second < after.entryCount; ++second) {
            // Leaves out the one pair in which both uniforms were kept.
            if (!(first == 0 && second == 2)) {
                EXPECT_GE(measure.Distance(first, second), 20) << first << " and " << second;
            }
        }
    }
}

// After a search: the bar full, the whole result shown and read first, Apply reachable by key.
TEST_F(SeparateAll, TheFinishedSearchIsShownWholeAndReadFirst) {
    RunSeparateAll([](SeparateDialog& dialog) {
        // Small enough to use up soon: with a target out of reach, it is the budget that ends the
        // search.
        dialog.SetBudget(200'000);
        auto* target = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("separateTarget"));
        target->setValue(100);  // out of reach: the longest text
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsRunning(), 30000);
        QApplication::processEvents();
        QTest::qWait(150);  // past the progress poll's interval
        auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("separateProgress"));
        EXPECT_EQ(progress->value(), progress->maximum());
        auto* result = dialog.findChild<QLabel*>(QStringLiteral("separateResult"));
        EXPECT_TRUE(result->text().contains("was not reached")) << result->text().toStdString();
        // A wrapped label needs more height as its text grows. Being at least heightForWidth tall
        // means no line is cut off, and the next check that the label lies wholly inside the
        // dialog.
        EXPECT_GE(result->height(), result->heightForWidth(result->width()));
        EXPECT_TRUE(
            dialog.rect().contains(QRect(result->mapTo(&dialog, QPoint()), result->size())));
        // Focus on the result makes a screen reader read it first; the accessible name checked
        // below must be the full text.
        EXPECT_EQ(QApplication::focusWidget(), result);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(result);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text(QAccessible::Name), result->text());
        QPushButton* apply = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        EXPECT_EQ(apply->text(), "&Apply");
        dialog.reject();
    });
}

// The uniforms to change, each ticked; unticking one keeps it and searches again, and Apply
// applies what is listed then.
TEST_F(SeparateAll, UntickingAUniformKeepsItAndSearchesAgain) {
    const UniformTable before = Dialog().Table();
    // Stays -1 if the callback leaves early, and is checked before it is used as an index.
    int unticked = -1;
    RunSeparateAll([&](SeparateDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                          Qt::LeftButton);
        // Finished when the result is shown: the search may not have begun when the click returns.
        auto* result = dialog.findChild<QLabel*>(QStringLiteral("separateResult"));
        QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith("Smallest distance"), 30000);
        auto* changes = dialog.findChild<QTreeWidget*>(QStringLiteral("separateChanges"));
        // A copy, because the search started by unticking gives the dialog a new result while this
        // one is still needed.
        const SeparationResult first = dialog.Result();
        ASSERT_FALSE(first.changed.empty());
        ASSERT_EQ(changes->topLevelItemCount(), static_cast<int>(first.changed.size()));
        for (int row = 0; row < changes->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = changes->topLevelItem(row);
            // Row n of the list stands for changed[n], so the two must keep the same order.
            const int entry = first.changed[static_cast<std::size_t>(row)];
            EXPECT_EQ(item->text(0), QString::number(entry));
            EXPECT_EQ(item->checkState(0), Qt::Checked);
            // Old and new colours of each changed part, as the main window paints them.
            const QVariantList colors = item->data(1, LookAlikeModel::SwatchColorsRole).toList();
            const auto old = ShownPartColors(before, entry, ColorVision::Normal);
            const auto now = ShownPartColors(first.table, entry, ColorVision::Normal);
            QVariantList expected;
            QVariantList after;
            // Unchanged parts are skipped. If Body and Head changed, the row holds old Body, old
            // Head, new Body, new Head: all the old colours first, then the new ones.
            for (int column = 1; column <= 3; ++column) {
                if (before.entries[entry][column] == first.table.entries[entry][column]) continue;
                expected << old[column];
                after << now[column];
            }
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(colors, expected + after) << entry;
            EXPECT_FALSE(item->data(0, Qt::AccessibleDescriptionRole).toString().isEmpty());
        }
        // By keyboard: to the list, the first uniform, Space.
        changes->setFocus(Qt::TabFocusReason);
        // Space acts on the current item, so focus on the list alone is not enough.
        changes->setCurrentItem(changes->topLevelItem(0));
        unticked = first.changed.front();
        QTest::keyClick(changes, Qt::Key_Space);
        // Unticking writes the uniform into the kept field, so the list and the field cannot
        // disagree about what is kept.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("separateKept"))->text(),
                  QString::number(unticked));
        QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith("Smallest distance"), 30000);
        QApplication::processEvents();
        const SeparationResult second = dialog.Result();
        // The second search must leave the kept uniform out, even though the first chose to change
        // it.
        EXPECT_EQ(std::count(second.changed.begin(), second.changed.end(), unticked), 0);
        EXPECT_EQ(changes->topLevelItemCount(), static_cast<int>(second.changed.size()));
        EXPECT_TRUE(result->text().contains(QString::number(second.after, 'f', 2)))
            << result->text().toStdString();
        QPushButton* apply = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        // With one uniform fixed there may be nothing left to change, and then Apply is disabled.
        // Both outcomes are allowed, and either way the dialog is closed.
        EXPECT_EQ(apply->isEnabled(), !second.changed.empty());
        if (apply->isEnabled())
            QTest::mouseClick(apply, Qt::LeftButton);
        else
            dialog.reject();
    });
    ASSERT_GE(unticked, 0);
    EXPECT_EQ(Dialog().Table().entries[unticked], before.entries[unticked]);
    // Follows from the two ways out: no step if nothing was applied, one if something was.
    EXPECT_EQ(Dialog().Document().History().count(), Dialog().Table() == before ? 0 : 1);
}

TEST_F(SeparateAll, AKeptListThatIsNotOneIsNamedAndNothingRuns) {
    RunSeparateAll([](SeparateDialog& dialog) {
        auto* kept = dialog.findChild<QLineEdit*>(QStringLiteral("separateKept"));
        auto* message = dialog.findChild<QLabel*>(QStringLiteral("separateResult"));
        // One case for each kind of mistake: a range with its ends swapped, a number past the last
        // uniform (four uniforms end at 3), and text that is no number at all. The dialog stays
        // open between them, so a message must replace the one before it.
        for (const auto& [text, expected] : std::vector<std::pair<QString, QString>>{
                 {"3-1", "The range 3-1 runs backwards."},
                 {"2,9", "There is no uniform 9; the table has uniforms 0 to 3."},
                 {"a", "List the uniforms to keep as numbers and ranges, like 0-15,40."}}) {
            kept->setText(text);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("separateStart")),
                              Qt::LeftButton);
            EXPECT_FALSE(dialog.IsRunning());
            EXPECT_EQ(message->text(), expected);
        }
        dialog.reject();
    });
}

}  // namespace
}  // namespace vantrel
