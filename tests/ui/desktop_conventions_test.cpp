// SPDX-License-Identifier: MIT
// Tests of the editor's desktop manners: standard keys, window menu, placement, screen readers.

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

#include "document/editor_state.h"
#include "platform/window_placement.h"
#include "ui_test_support.h"
#include "windows/figure_window.h"
#include "windows/overview_window.h"

namespace vantrel {
namespace {

// Three uniforms, each with its own body.
const QByteArray ThreeUniforms =
    "0, 0x0A0000, 0, 0, 0, 0, 0, 0\r\n"
    "0, 0x000A00, 0, 0, 0, 0, 0, 0\r\n"
    "0, 0x00000A, 0x010203, 0, 0, 0, 0, 0\r\n";

// Gives each test a main window with the three-uniform table open from a real file. The second
// value of a row is the Body and the third the Legs, so uniform 0 has a Body of red 10 (0x0A0000),
// uniform 1 of green 10 and uniform 2 of blue 10, with Legs of red 1, green 2, blue 3. The tests
// tell by these numbers which uniform a window shows.
class DesktopConventions : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("three.txt"));
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ThreeUniforms);
        // QFile buffers its writes, so the file must be closed before Open reads it by its path.
        file.close();
        ASSERT_TRUE(Dialog().Files().Open(path_));
    }

    QWidget* ActiveWindow() { return QApplication::activeWindow(); }

    // A child window counts as active with its owner; the focus moves only once it is really so.
    bool BecomesActive(QWidget* window) {
        // Handles events while it waits and returns false if the time runs out, so callers assert
        // on it before they look at the focus.
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    QTemporaryDir folder_;
    QString path_;
};

TEST_F(DesktopConventions, FileCommandsHaveTheStandardKeys) {
    EXPECT_EQ(Command("file.open")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Command("file.save")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Command("file.saveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(Command("file.exit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The keys work from a field, and take its typed value first, as the menu does.
    Type(1, ColorChannel::Red, "7");
    // Answers are queued before the key, since the prompts come up while it is handled. The typed
    // 7 makes the document modified, so a question comes first; the answer true lets the command
    // go on to the file dialog, where the empty path picks no file and the table stays open.
    prompts_.answers.push_back(true);
    prompts_.openPaths.push_back(QString());
    Press(Qt::Key_O, Qt::ControlModifier);
    // Nothing but the command has taken the typed text by now, so a 7 in the document shows that
    // the shortcut took it.
    EXPECT_EQ(Offset(0, 1, ColorChannel::Red), 7);
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[0].kind, ScriptedPrompts::Kind::Question);
    EXPECT_EQ(prompts_.shown[1].kind, ScriptedPrompts::Kind::OpenDialog);
    // Emptied here so that the count of one further down also proves that Ctrl+S asked nothing.
    prompts_.shown.clear();

    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Dialog().IsModified());
    QFile saved(path_);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The Body of uniform 0 was 0x0A0000; the typed red 7 takes the place of the 10 and gives
    // 0x070000.
    EXPECT_TRUE(saved.readAll().startsWith("0x000000, 0x070000"));

    prompts_.saveAsPaths.push_back(QString());
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].kind, ScriptedPrompts::Kind::SaveAsDialog);

    // No answer is queued for this key: the document was saved above and the Save As dialog
    // changed nothing.
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(DesktopConventions, HelpMenuOpensAbout) {
    QMenu* help = nullptr;
    for (QAction* menu : Dialog().findChild<QMenuBar*>()->actions())
        if (menu->text() == "&Help") help = menu->menu();
    ASSERT_NE(help, nullptr);
    QAction* about = Command(QStringLiteral("help.about"));
    ASSERT_TRUE(help->actions().contains(about));
    // Has to be set up before trigger(), which does not return while the modal box is open. The
    // check of the title runs inside the open box, and closing it lets the test go on.
    WhenModalOpens([](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "About Vantrel");
        box->close();
    });
    about->trigger();
}

TEST_F(DesktopConventions, KeysOpenTheWindowMenuWhereTheFocusIs) {
    QMenu* menu = Dialog().findChild<QMenu*>(QStringLiteral("systemMenu"));
    ASSERT_TRUE(menu);
    for (const QKeySequence& key :
         {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu),
          QKeySequence(Qt::ALT | Qt::Key_Space)}) {
        // Set anew for each key, because the menu of the round before may have left the focus
        // elsewhere.
        Field(2, ColorChannel::Red)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(Focused(), key);
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << key.toString().toStdString();
        // The menu must open at the lower edge of the focused field, give or take two pixels. Both
        // heights are compared in screen coordinates, since the menu is a window of its own and
        // the field's position is relative to its parent.
        EXPECT_LE(qAbs(menu->pos().y() -
                       Field(2, ColorChannel::Red)
                           ->mapToGlobal(QPoint(0, Field(2, ColorChannel::Red)->height()))
                           .y()),
                  2);
        // Closed before the next round, or isVisible() could pass because of the previous key.
        menu->close();
        QApplication::processEvents();
    }
}

TEST_F(DesktopConventions, OverviewStartsInItsListAndEnterGoesOnInTheEditor) {
    Command("view.overview")->trigger();
    OverviewWindow* overview = Dialog().Overview();
    // Focus is looked up in the active window, so the checks below mean nothing until the overview
    // is active.
    ASSERT_TRUE(BecomesActive(overview));
    EXPECT_EQ(Focused(), overview->UniformList());

    // The list starts at uniform 0, so two steps down reach uniform 2. Enter then does three
    // things that are checked apart: it makes that uniform current, activates the main window and
    // puts the focus on its index list.
    QTest::keyClick(overview->UniformList(), Qt::Key_Down);
    QTest::keyClick(overview->UniformList(), Qt::Key_Down);
    QTest::keyClick(overview->UniformList(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Dialog().CurrentEntry(), 2);
    EXPECT_EQ(ActiveWindow(), &Dialog());
    EXPECT_EQ(Focused(), IndexList());
}

TEST_F(DesktopConventions, EnterOnAUniformTheEditorRefusesKeepsTheFocusOnTheValue) {
    Command("view.overview")->trigger();
    OverviewWindow* overview = Dialog().Overview();
    // The overview has just opened, so the main window is made active again for the typing to
    // reach its field.
    QApplication::setActiveWindow(&Dialog());
    // 99 is a value the editor refuses. It stays in the field as typed text until something makes
    // the editor take it, here Enter in the overview.
    Type(1, ColorChannel::Red, "99");
    QApplication::setActiveWindow(overview);
    overview->UniformList()->setFocus(Qt::OtherFocusReason);
    // Row 1 differs from the current uniform 0, so Enter really asks for a change. The editor must
    // first take the 99, refuses it with one beep, stays on uniform 0 and returns the focus to the
    // field to be corrected.
    overview->UniformList()->setCurrentIndex(overview->UniformList()->model()->index(1, 0));
    QTest::keyClick(overview->UniformList(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Dialog().CurrentEntry(), 0);
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Focused(), Field(1, ColorChannel::Red));
}

TEST_F(DesktopConventions, FigureWorksFromTheKeyboard) {
    // Pinned before the window opens: figure0 then shows the current uniform 0 and figure1 the
    // pinned uniform 2.
    Dialog().State().SetPinnedEntries({2});
    Command("view.figure")->trigger();
    FigureWindow* figure = Dialog().Figure();
    ASSERT_TRUE(BecomesActive(figure));
    QWidget* first = figure->findChild<QWidget*>(QStringLiteral("figure0"));
    QWidget* second = figure->findChild<QWidget*>(QStringLiteral("figure1"));
    EXPECT_EQ(Focused(), first);
    auto* part = figure->findChild<QLabel*>(QStringLiteral("figurePart"));
    EXPECT_EQ(part->text(), "Body: red 10, green 0, blue 0");

    // Left and right change the figure and keep the part: the footer still names the Body, now
    // with the blue 10 of uniform 2.
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_EQ(Focused(), second);
    EXPECT_EQ(part->text(), "Body: red 0, green 0, blue 10");
    // Up and down change the part within a figure. One step from the Body leads to the Legs, whose
    // 0x010203 in uniform 2 reads as 1, 2, 3.
    QTest::keyClick(second, Qt::Key_Down);
    EXPECT_EQ(part->text(), "Legs: red 1, green 2, blue 3");
    QTest::keyClick(second, Qt::Key_Right);
    EXPECT_EQ(Focused(), first) << "Right from the last figure comes round to the first";
    // Going up passes the first part and comes round to the last one, Part 7.
    QTest::keyClick(first, Qt::Key_Up);
    QTest::keyClick(first, Qt::Key_Up);
    EXPECT_EQ(part->text(), "Part 7: red 0, green 0, blue 0");

    // Enter carries the chosen part over to the main window: column 7, at its red field.
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), Field(7, ColorChannel::Red));
}

TEST_F(DesktopConventions, FigureFooterFollowsAnotherFileOpenedInTheMainWindow) {
    Command("view.figure")->trigger();
    FigureWindow* figure = Dialog().Figure();
    ASSERT_TRUE(BecomesActive(figure));
    auto* part = figure->findChild<QLabel*>(QStringLiteral("figurePart"));
    EXPECT_EQ(part->text(), "Body: red 10, green 0, blue 0");

    // The figure window stays open behind the main window, and the same footer label is read again
    // after the file is opened.
    QApplication::setActiveWindow(&Dialog());
    ASSERT_TRUE(BecomesActive(&Dialog()));
    const QString other = folder_.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0, 0x1F0305, 0, 0, 0, 0, 0, 0\r\n");
    file.close();
    // Nothing was modified, so only a path is queued and no answer to a question. The new Body
    // 0x1F0305 reads as red 31, green 3, blue 5.
    prompts_.openPaths = {other};
    Command("file.open")->trigger();
    EXPECT_EQ(Dialog().CurrentPath(), other);
    EXPECT_EQ(part->text(), "Body: red 31, green 3, blue 5");
}

TEST_F(DesktopConventions, WindowsComeBackWhereTheyWereAfterARestart) {
    Command("view.overview")->trigger();
    OverviewWindow* overview = Dialog().Overview();
    const QRect screen = overview->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(overview->frameGeometry())) << "wholly on its screen";
    // Place and size are both changed from what the window opened with, so that a default
    // placement would not pass for a remembered one.
    const QPoint moved = screen.topLeft() + QPoint(30, 40);
    overview->move(moved);
    overview->resize(overview->size() + QSize(40, 30));
    const QSize size = overview->size();
    Dialog().close();

    // A second dialog plays the restarted program. It shares no window with the first, so the
    // overview's place and size can only come from what was stored outside the first dialog.
    CVantrelDlg again;
    again.SetUserPrompts(prompts_);
    again.show();
    again.findChild<QAction*>(QStringLiteral("view.overview"))->trigger();
    // pos() includes the window frame and size() does not, just as move() and resize() set them
    // above.
    EXPECT_EQ(again.Overview()->pos(), moved);
    EXPECT_EQ(again.Overview()->size(), size);
}

TEST_F(DesktopConventions, SwatchFramesStandOutFromLightAndDarkPalettes) {
    Type(0, ColorChannel::Red, "31");
    Type(0, ColorChannel::Green, "31");
    Type(0, ColorChannel::Blue, "31");
    Press(Qt::Key_Tab);  // part 0 white
    QWidget* swatch = Dialog().findChild<QWidget*>(QStringLiteral("swatch0"));
    // Grabs the dialog anew on each call, so it sees the current palette and values. The pixel
    // diagonally outside the swatch's corner belongs to the frame, the corner pixel itself to the
    // colour inside. Widget coordinates serve as image coordinates, which holds at a device pixel
    // ratio of 1.
    const auto frameAndInside = [&] {
        const QImage image = Dialog().grab().toImage();
        const QPoint corner = swatch->mapTo(&Dialog(), QPoint(0, 0));
        return std::make_pair(image.pixelColor(corner - QPoint(1, 1)), image.pixelColor(corner));
    };
    // Takes the two hardest cases, a white swatch on a white window and a black one on black,
    // where only the frame marks the swatch's edge.
    for (const QColor& window : {QColor(Qt::white), QColor(Qt::black)}) {
        QPalette palette = Dialog().palette();
        palette.setColor(QPalette::Window, window);
        Dialog().setPalette(palette);
        if (window == Qt::black) {
            Type(0, ColorChannel::Red, "-31");
            Type(0, ColorChannel::Green, "-31");
            Type(0, ColorChannel::Blue, "-31");
            Press(Qt::Key_Tab);  // part 0 black
        }
        const auto [frame, inside] = frameAndInside();
        // Lightness runs from 0 to 255. Against white the frame must be darker than 155, against
        // black lighter than 100.
        EXPECT_GT(qAbs(frame.lightness() - window.lightness()), 100) << window.name().toStdString();
        EXPECT_GT(qAbs(frame.lightness() - inside.lightness()), 100) << window.name().toStdString();
    }
}

// Names and roles as a screen reader reads them are checked through AT-SPI
// (xvfb_screen_reader_test); here, what only the process sees: the texts of rows and figures.
TEST_F(DesktopConventions, RowsAndFiguresAreNamedByTheirUniform) {
    Type(1, ColorChannel::Red, "3");
    Press(Qt::Key_Tab);
    // All eight parts are spelled out, even those that are zero, and the closing "changed" is
    // there because of the typed red 3.
    const QString expected =
        "Part 0: red 0, green 0, blue 0; Body: red 3, green 0, blue 0; Legs: red 0, green 0, "
        "blue 0; Head: red 0, green 0, blue 0; Belt: red 0, green 0, blue 0; Boots: red 0, green "
        "0, blue 0; Weapon: red 0, green 0, blue 0; Part 7: red 0, green 0, blue 0; changed";
    EXPECT_EQ(IndexList()->itemData(0, Qt::AccessibleTextRole).toString(), "Uniform 0");
    EXPECT_EQ(IndexList()->itemData(0, Qt::AccessibleDescriptionRole).toString(), expected);

    Command("view.overview")->trigger();
    // The overview has a list of its own, and its rows must read the same as those of the index
    // list.
    const QModelIndex row = Dialog().Overview()->UniformList()->model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(), "Uniform 0");
    EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole).toString(), expected);

    Dialog().State().SetPinnedEntries({2});
    Command("view.figure")->trigger();
    EXPECT_EQ(Dialog().Figure()->findChild<QWidget*>(QStringLiteral("figure1"))->accessibleName(),
              "Uniform 2");
    EXPECT_EQ(
        Dialog().Figure()->findChild<QWidget*>(QStringLiteral("figure1"))->accessibleDescription(),
        "pinned");

    // Comparing visions gives the figures another meaning: figure1 no longer shows the pinned
    // uniform 2 but the current uniform 0 as seen with protanopia.
    Dialog().Figure()->SetComparesVisions(true);
    EXPECT_EQ(Dialog().Figure()->findChild<QWidget*>(QStringLiteral("figure1"))->accessibleName(),
              "Uniform 0, protanopia");

    Command(VisionCommandName(ColorVision::Protanopia))->trigger();
    EXPECT_EQ(Dialog().findChild<QWidget*>(QStringLiteral("swatchStrip"))->accessibleDescription(),
              "Seen with protanopia");
}

}  // namespace
}  // namespace vantrel
