// SPDX-License-Identifier: MIT
// Tests of the main window: its controls, menus and swatches.

#include "app/vantrel_dlg.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>
#include <iterator>

#include "ui_test_support.h"
#include "windows/about_dlg.h"

namespace vantrel {
namespace {

using MainWindow = MainWindowTest;

// Fixes the starting state that the later tests build on: entry 0 selected, zero in every field,
// the focus on the index list, and Save and Save As disabled until a field's value has been taken.
TEST_F(MainWindow, StartsWithTheEmptyTableOnEntryZero) {
    EXPECT_EQ(Dialog().windowTitle(), "Brannock -- Uniform Color Editor");
    ASSERT_EQ(IndexList()->count(), 192);
    // The samples take in both ends of the range and the steps from one to two to three digits, so
    // padding or an offset such as counting from 1 would show.
    for (int entry : {0, 1, 9, 10, 100, 191})
        EXPECT_EQ(IndexList()->itemText(entry), QString::number(entry));
    EXPECT_EQ(IndexList()->currentIndex(), 0);
    for (QLineEdit* field : Fields()) {
        EXPECT_EQ(field->text(), "0") << field->objectName().toStdString();
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    }
    EXPECT_EQ(Focused(), IndexList());
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_EQ(Dialog().CurrentEntry(), 0);
    EXPECT_TRUE(Command("file.open")->isEnabled());
    EXPECT_FALSE(Command("file.save")->isEnabled());
    EXPECT_FALSE(Command("file.saveAs")->isEnabled());
    EXPECT_TRUE(Command("file.exit")->isEnabled());
}

// Each menu in its place on the bar, with the items it starts with ("-" a separator) and its
// last. File keeps the original four in their order, Exit last, and what came later sits
// behind a separator after Save As.
TEST_F(MainWindow, MenusKeepTheirPlacesAndOrder) {
    const struct {
        const char* title;
        QStringList first;
        const char* last;
    } expected[] = {
        {"&File", {"&Open...", "&Save", "Sa&ve As...", "-", "&Export Palette..."}, "E&xit"},
        {"&Edit",
         {"&Undo", "&Redo", "-", "Set Part Co&lour...", "Re&vert Uniform", "-", "&Copy Uniform",
          "&Paste Uniform", "-", "Make &Distinct"},
         "Make &Distinct"},
        {"&View", {"&Overview"}, "Colour &Vision"},
        {"&Help", {"&About Vantrel..."}, "&About Vantrel..."},
    };
    const QList<QAction*> menus = Dialog().findChild<QMenuBar*>()->actions();
    // A fatal check, because the loop indexes expected by the menu's position and a fifth menu
    // would read past its end.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->text(), expected[i].title);
        QStringList items;
        // Hidden actions are skipped, so the lists above describe what the user sees, not every
        // action the menu owns.
        for (QAction* action : menus[i]->menu()->actions())
            if (action->isVisible())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Only the leading items and the last one are compared. Items may be added between them
        // without touching this test, but not ahead of or among the listed ones, nor after the
        // last.
        EXPECT_EQ(items.mid(0, expected[i].first.size()), expected[i].first) << expected[i].title;
        EXPECT_EQ(items.last(), expected[i].last) << expected[i].title;
    }
}

// What every command that reads or changes the table does with a value being typed: it takes
// the value first, and a refused value stops it before it shows or changes anything.
struct GatedCommand {
    const char* name;
    // Used only by the test where the value is accepted. In the refusal test the command must stop
    // before any prompt, so that one runs without a script.
    std::function<void(ScriptedPrompts&)> script;  // answers that end the command at once
    ScriptedPrompts::Kind shows;
};

// GoogleTest finds this by argument lookup and prints the command's name on a failure; without it
// the parameter would appear as a dump of bytes.
void PrintTo(const GatedCommand& command, std::ostream* out) { *out << command.name; }

class CommandGate : public MainWindowTest, public ::testing::WithParamInterface<GatedCommand> {};

// The typed 4 is still uncommitted when the command is triggered. The command must store it in
// entry 0 before it shows its own first prompt, so both the offset and the prompt kind are
// checked.
TEST_P(CommandGate, TakesTheTypedValueFirst) {
    Type(1, ColorChannel::Green, "4");
    GetParam().script(prompts_);
    Command(GetParam().name)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Offset(0, 1, ColorChannel::Green), 4);
    // Fatal because front() on an empty vector is undefined.
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.front().kind, GetParam().shows);
}

TEST_P(CommandGate, ARefusedValueStopsIt) {
    // 40 lies outside the accepted range of -31 to 31. The refusal gives one beep, leaves the
    // stored offset at 0 and puts the focus back in the same field, with no prompt at all.
    Type(1, ColorChannel::Green, "40");
    Command(GetParam().name)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(beeps_, 1);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(Offset(0, 1, ColorChannel::Green), 0);
    EXPECT_EQ(Focused(), Field(1, ColorChannel::Green));
    EXPECT_FALSE(Dialog().IsModified());
}

using Kind = ScriptedPrompts::Kind;
// Open expects a question rather than a file dialog: taking the typed 4 has just made the table
// modified, so the command first asks about the unsaved edits. The other commands go straight to
// their own dialog or message.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandGate,
    ::testing::Values(
        GatedCommand{"file.open", [](ScriptedPrompts& p) { p.answers = {false}; }, Kind::Question},
        GatedCommand{"file.exportPalette", [](ScriptedPrompts& p) { p.exportPaths = {QString()}; },
                     Kind::ExportDialog},
        GatedCommand{"file.importPalette", [](ScriptedPrompts& p) { p.importPaths = {QString()}; },
                     Kind::ImportDialog},
        GatedCommand{"file.compareWith", [](ScriptedPrompts& p) { p.tablePaths = {QString()}; },
                     Kind::TableDialog},
        GatedCommand{"file.merge", [](ScriptedPrompts& p) { p.tablePaths = {QString()}; },
                     Kind::TableDialog},
        GatedCommand{"edit.setPartColor", [](ScriptedPrompts& p) { p.colors = {std::nullopt}; },
                     Kind::ColorDialog},
        GatedCommand{"edit.pasteUniform",
                     [](ScriptedPrompts&) { QGuiApplication::clipboard()->setText(QString()); },
                     Kind::Message}),
    [](const ::testing::TestParamInfo<GatedCommand>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the dot
        // is taken out: "file.open" becomes "fileopen".
        QString name = QString::fromLatin1(info.param.name);
        name.remove('.');
        return name.toStdString();
    });

TEST_F(MainWindow, CannotBeResized) {
    // Equal minimum and maximum sizes leave the user nothing to drag; the flags below also rule
    // out minimizing and maximizing from the title bar.
    EXPECT_EQ(Dialog().minimumSize(), Dialog().maximumSize());
    const Qt::WindowFlags flags = Dialog().windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// One full cycle is 25 stops: 8 columns of 3 colour fields, plus the index list. The walk starts
// on the index list, so going forward it is also the last stop.
TEST_F(MainWindow, TabRunsDownEachColumnAndBack) {
    QStringList forward;
    for (int step = 0; step < 25; ++step) {
        Press(Qt::Key_Tab);
        forward << Focused()->objectName();
    }
    QStringList expected;
    for (QLineEdit* field : Fields()) expected << field->objectName();
    expected << IndexList()->objectName();
    EXPECT_EQ(forward, expected);

    QStringList backward;
    for (int step = 0; step < 25; ++step) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so both are sent.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << Focused()->objectName();
    }
    // Reversing puts the index list first, but the backward walk starts there and reaches it again
    // only at the end. It is therefore moved from the front to the back.
    std::reverse(expected.begin(), expected.end());
    expected.removeFirst();
    expected << IndexList()->objectName();
    EXPECT_EQ(backward, expected);
    // Walking through all the fields without typing must not count as an edit.
    EXPECT_FALSE(Dialog().IsModified());
}

TEST_F(MainWindow, IndexMnemonicMovesToTheFirstField) {
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Focused(), Field(0, ColorChannel::Red));
}

// Fields show only the selected entry, so leaving entry 5 for 4 must show zeros and coming back
// must show -7 and 31 again. Loading those texts into the fields must not be taken for typing,
// which the comparison with the saved copy of the table checks.
TEST_F(MainWindow, SelectingAnEntryShowsItsOffsetsAndChangesNothing) {
    SelectEntry(5);
    Type(1, ColorChannel::Red, "-7");
    Press(Qt::Key_Tab);
    Type(7, ColorChannel::Blue, "31");
    Press(Qt::Key_Tab);
    // Fatal, since without real edits in the table the comparisons below would prove little.
    ASSERT_TRUE(Dialog().IsModified());
    const UniformTable edited = Dialog().Table();

    SelectEntry(4);
    EXPECT_EQ(Dialog().CurrentEntry(), 4);
    EXPECT_EQ(Field(1, ColorChannel::Red)->text(), "0");
    EXPECT_EQ(Field(7, ColorChannel::Blue)->text(), "0");
    SelectEntry(5);
    EXPECT_EQ(Field(1, ColorChannel::Red)->text(), "-7");
    EXPECT_EQ(Field(7, ColorChannel::Blue)->text(), "31");
    EXPECT_EQ(Dialog().Table(), edited);
}

TEST_F(MainWindow, SelectingAloneNeitherMarksNorEnablesSave) {
    SelectEntry(3);
    SelectEntry(150);
    EXPECT_EQ(Dialog().CurrentEntry(), 150);
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_FALSE(Command("file.save")->isEnabled());
    EXPECT_FALSE(Command("file.saveAs")->isEnabled());
}

// One typed text and its outcome. A refused case leaves the table as it was, so its stored value
// is not used.
struct CommitCase {
    const char* name;
    const char* text;
    bool accepted;
    int stored;  // when accepted
};

class CommitTest : public MainWindowTest, public ::testing::WithParamInterface<CommitCase> {};

// Types into a field of entry 2, leaves it with Tab and checks every visible effect: the beep, the
// modified flag, Save and Save As, the stored offset, the field's text and where the focus ends
// up.
TEST_P(CommitTest, ChecksTheWholeValueWhenTheFocusLeaves) {
    const CommitCase& c = GetParam();
    SelectEntry(2);
    Type(1, ColorChannel::Green, QString::fromLatin1(c.text));  // "Body", green
    Press(Qt::Key_Tab);

    EXPECT_EQ(beeps_, c.accepted ? 0 : 1);
    // A value that reads as the one stored changes nothing, but is still a taken value.
    EXPECT_EQ(Dialog().IsModified(), c.accepted && c.stored != 0);
    // Save follows acceptance, not change. "abc" is taken as 0, which equals the stored 0, so the
    // table stays unmodified and yet Save is enabled.
    EXPECT_EQ(Command("file.save")->isEnabled(), c.accepted);
    EXPECT_EQ(Command("file.saveAs")->isEnabled(), c.accepted);
    EXPECT_EQ(Offset(2, 1, ColorChannel::Green), c.accepted ? c.stored : 0);
    // An accepted text stays as typed and is not rewritten from the number: "5x" is stored as 5
    // but still reads "5x". A refused text gives way to the earlier "0".
    EXPECT_EQ(Field(1, ColorChannel::Green)->text(),
              c.accepted ? QString::fromLatin1(c.text) : QString("0"));
    EXPECT_EQ(Focused(), c.accepted ? Field(1, ColorChannel::Blue) : Field(1, ColorChannel::Green));
    UniformTable expected;
    // Starting from an empty table and setting one offset gives the whole expected table, so a
    // write to a wrong entry, column or channel would also fail.
    if (c.accepted) SetPartOffset(expected, 2, 1, ColorChannel::Green, c.stored);
    EXPECT_EQ(Dialog().Table(), expected) << "nothing else changes";
}

// Reading skips leading blanks, takes a sign and stops at the first character that is not a digit,
// so "0x1F" gives 0 and text without digits gives 0. The range is checked on the full value: 65541
// is 65536 + 5 and 65505 is 65536 - 31, which would pass as 5 and -31 if cut to 16 bits first. The
// runs of nines do not fit in 32 bits and must be refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommitTest,
    ::testing::Values(
        CommitCase{"Max", "31", true, 31}, CommitCase{"Min", "-31", true, -31},
        CommitCase{"PlusSign", "+5", true, 5}, CommitCase{"TrailingText", "5x", true, 5},
        CommitCase{"LeadingBlank", " 07", true, 7}, CommitCase{"Empty", "", true, 0},
        CommitCase{"Letters", "abc", true, 0}, CommitCase{"LoneMinus", "-", true, 0},
        CommitCase{"HexPrefix", "0x1F", true, 0}, CommitCase{"AboveMax", "32", false, 0},
        CommitCase{"BelowMin", "-32", false, 0}, CommitCase{"LowBitsFive", "65541", false, 0},
        CommitCase{"LowBitsMinus31", "65505", false, 0},
        CommitCase{"ElevenNines", "99999999999", false, 0},
        CommitCase{"MinusElevenNines", "-99999999999", false, 0}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

// The beep count adds up over the test: one for 40 on the way forward, one for -40 on the way
// back, and none for -4, which finally lets the focus move on.
TEST_F(MainWindow, RefusedValueKeepsTheFocusUntilFixed) {
    Type(2, ColorChannel::Blue, "40");
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Field(2, ColorChannel::Blue));
    EXPECT_EQ(Field(2, ColorChannel::Blue)->text(), "0");
    EXPECT_EQ(beeps_, 1);

    Type(2, ColorChannel::Blue, "-40");
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Field(2, ColorChannel::Blue));
    EXPECT_EQ(beeps_, 2);

    Type(2, ColorChannel::Blue, "-4");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Field(3, ColorChannel::Red));
    EXPECT_EQ(Offset(0, 2, ColorChannel::Blue), -4);
    EXPECT_EQ(beeps_, 2);
}

// What comes back after a refusal is the accepted text, "+9" with its sign, not the stored number
// 9 written out again.
TEST_F(MainWindow, RefusedValueUndoesToTheLastAcceptedText) {
    Type(0, ColorChannel::Green, "+9");
    Press(Qt::Key_Tab);
    Type(0, ColorChannel::Green, "99");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Field(0, ColorChannel::Green)->text(), "+9");
    EXPECT_EQ(Offset(0, 0, ColorChannel::Green), 9);
}

// Retyping the text already shown is no commit at all, so Save stays disabled. That differs from a
// new text which merely reads as the stored number, such as "abc" for 0, which does enable it.
TEST_F(MainWindow, UntouchedFieldsCommitNothing) {
    Press(Qt::Key_Tab);
    Type(0, ColorChannel::Red, "0");  // the same text as shown
    // 25 tabs make one full cycle, so each field loses the focus once.
    for (int step = 0; step < 25; ++step) Press(Qt::Key_Tab);
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_FALSE(Command("file.save")->isEnabled());
    EXPECT_EQ(beeps_, 0);
}

// The pending 17 belongs to entry 5. If the commit came after the selection changed, it would land
// in entry 7 instead.
TEST_F(MainWindow, CommitGoesToTheEntrySelectedWhenTheFocusLeft) {
    SelectEntry(5);
    Type(2, ColorChannel::Red, "17");
    // A click on the index list takes the focus, and commits, before the list changes.
    QTest::mouseClick(IndexList(), Qt::LeftButton);
    QApplication::processEvents();
    // The click dropped the list open, so it is closed before another entry is selected.
    IndexList()->hidePopup();
    SelectEntry(7);
    EXPECT_EQ(Offset(5, 2, ColorChannel::Red), 17);
    EXPECT_EQ(Offset(7, 2, ColorChannel::Red), 0);
    EXPECT_EQ(Field(2, ColorChannel::Red)->text(), "0");
}

// Leaving by Alt+N or by clicking another field must commit just as Tab does.
TEST_F(MainWindow, MnemonicAndClickCommitToo) {
    Type(6, ColorChannel::Red, "-3");
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Offset(0, 6, ColorChannel::Red), -3);
    EXPECT_EQ(Focused(), Field(0, ColorChannel::Red));

    Type(0, ColorChannel::Red, "4");
    QTest::mouseClick(Field(7, ColorChannel::Green), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Offset(0, 0, ColorChannel::Red), 4);
}

// A menu takes the keyboard only for a while, so opening one must leave the typed 6 waiting. The
// commands that need the value take it themselves when they are triggered.
TEST_F(MainWindow, OpeningTheMenuDoesNotCommit) {
    Type(3, ColorChannel::Red, "6");
    QMenuBar* menuBar = Dialog().findChild<QMenuBar*>();
    QMenu* file = menuBar->actions()[0]->menu();
    QTest::keyClick(Field(3, ColorChannel::Red), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(Offset(0, 3, ColorChannel::Red), 0);
    EXPECT_FALSE(Dialog().IsModified());
    // Closed here so that no open popup is left holding the input when the test ends.
    file->hide();
    QApplication::processEvents();
}

// 5-bit levels shown as 8-bit: the swatch colours of the base greys, worked out by hand.
constexpr int BaseGrey[PartColumnCount] = {0, 156, 165, 82, 49, 0, 82, 0};

// With all offsets at 0 a swatch shows its base level alone. A level of 0 to 31 is scaled to 0 to
// 255: level 6 gives 49, level 10 gives 82 and level 19 gives 156.
TEST_F(MainWindow, SwatchesStartAsTheBaseGreys) {
    for (int column = 0; column < PartColumnCount; ++column) {
        const int grey = BaseGrey[column];
        EXPECT_EQ(SwatchColor(column), QColor(grey, grey, grey)) << column;
    }
}

TEST_F(MainWindow, SwatchesAreWholeAndFortyTwoPixelsApart) {
    QWidget* strip = Dialog().findChild<QWidget*>(QStringLiteral("swatchStrip"));
    // Eight squares of 32 pixels with their left edges 42 apart need 7 * 42 + 32 = 326 pixels.
    EXPECT_GE(strip->width(), 326);
    EXPECT_GE(strip->height(), 32);
    // The strip must lie wholly inside its parent, or the parent would clip the outer swatches.
    EXPECT_TRUE(strip->parentWidget()->rect().contains(strip->geometry()));
    // Column 7 has base level 0, so 31 takes red to the top level, 255, while green and blue stay
    // 0. That sets the last square apart from the other black ones.
    Type(7, ColorChannel::Red, "31");  // column 7 white-ish red
    Press(Qt::Key_Tab);
    const QImage image = Dialog().grab().toImage();
    // The image is of the whole dialog, so the first swatch's corner is converted to dialog
    // coordinates before pixels are looked up. Pixels and widget coordinates agree at a device
    // pixel ratio of 1.
    const QPoint origin =
        Dialog().findChild<QWidget*>(QStringLiteral("swatch0"))->mapTo(&Dialog(), QPoint(0, 0));
    for (int column = 0; column < PartColumnCount; ++column) {
        const QColor expected = column == 7
                                    ? QColor(255, 0, 0)
                                    : QColor(BaseGrey[column], BaseGrey[column], BaseGrey[column]);
        // Offsets 0 and 31 are the outermost pixels of a 32-pixel square. Testing all four corners
        // catches a swatch that is cut off, shifted or drawn with a border.
        for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            EXPECT_EQ(image.pixelColor(origin + QPoint(42 * column, 0) + corner), expected)
                << column;
    }
}

TEST_F(MainWindow, RepaintShowsTheFieldsAsTheyStand) {
    Type(1, ColorChannel::Red, "-40");  // "Body" red, still being typed
    // Painting reads the field, not the table, and limits the sum instead of refusing it: base
    // level 19 with -40 falls below 0 and shows as 0. Green and blue keep the base 156, and
    // nothing is stored.
    EXPECT_EQ(SwatchColor(1), QColor(0, 156, 156));
    EXPECT_EQ(Offset(0, 1, ColorChannel::Red), 0);

    // The new text replaces -40 before the focus leaves, so the out-of-range value is never put to
    // the commit check. 19 + 12 is 31, the top level, shown as 255.
    Type(1, ColorChannel::Red, "12");
    Press(Qt::Key_Tab);
    EXPECT_EQ(SwatchColor(1), QColor(255, 156, 156));
}

// Columns with a name use it, as "Body" and "Belt" do; columns 0 and 7 fall back to "Part" and the
// column number.
TEST_F(MainWindow, SwatchesAndFieldsAreNamed) {
    EXPECT_EQ(Field(0, ColorChannel::Red)->accessibleName(), "Part 0 red offset");
    EXPECT_EQ(Field(1, ColorChannel::Green)->accessibleName(), "Body green offset");
    EXPECT_EQ(Field(7, ColorChannel::Blue)->accessibleName(), "Part 7 blue offset");
    Type(4, ColorChannel::Red, "-10");
    Press(Qt::Key_Tab);
    // Grabbing forces a repaint, so the swatch has been drawn with the new offset before its texts
    // are read.
    Dialog().grab();
    QWidget* belt = Dialog().findChild<QWidget*>(QStringLiteral("swatch4"));
    // The tip gives 5-bit levels, not 8-bit colours or offsets. Belt's base level is 6, so red is
    // 6 - 10, held at 0, and the other two stay 6.
    EXPECT_EQ(belt->toolTip(), "Belt: red 0, green 6, blue 6");
    EXPECT_EQ(belt->accessibleName(), belt->toolTip());
}

// One way of ending the dialog and the result code it must leave. The four tests below run against
// each way, so all of them must follow the same rules about unsaved edits and typed values.
struct EndingCase {
    const char* name;
    std::function<void(MainWindowTest&)> act;
    int result;
};

class EndingTest : public MainWindowTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    void End() {
        GetParam().act(*this);
        // Lets events queued by the action run before the test looks at the window.
        QApplication::processEvents();
    }
    void MakeModified() {
        Type(3, ColorChannel::Green, "5");
        Press(Qt::Key_Tab);
        // A fatal failure here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(Dialog().IsModified());
    }
};

const ScriptedPrompts::Shown ExitQuestion{
    ScriptedPrompts::Kind::Question, "You have unsaved changes. Are you sure you want to exit?"};

// With nothing to lose no question is asked. The result still tells the paths apart: both Enter
// keys accept, the others reject.
TEST_P(EndingTest, EndsAtOnceWithoutEdits) {
    End();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Dialog().result(), GetParam().result);
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_P(EndingTest, AsksFirstWithUnsavedEditsAndNoKeepsTheWindow) {
    MakeModified();
    prompts_.answers = {false};
    End();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_TRUE(Dialog().IsModified());
    // Comparing the whole list also proves that the question was asked just once.
    EXPECT_EQ(prompts_.shown, std::vector<ScriptedPrompts::Shown>({ExitQuestion}));

    // The same action is repeated with Yes, which shows that an earlier No leaves the dialog able
    // to close later.
    prompts_.answers = {true};
    End();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Dialog().result(), GetParam().result);
}

// The 7 has not been committed when the ending starts. Taking it first makes the table modified,
// and that is what brings up the question; closing without taking it would lose the value
// silently.
TEST_P(EndingTest, CommitsTheValueBeingTypedFirst) {
    Type(3, ColorChannel::Green, "7");
    prompts_.answers = {false};
    End();
    EXPECT_EQ(Offset(0, 3, ColorChannel::Green), 7);
    EXPECT_EQ(prompts_.shown, std::vector<ScriptedPrompts::Shown>({ExitQuestion}));
    EXPECT_TRUE(Dialog().isVisible());
}

// The refusal comes before the question. The user gets a beep and the field back, and the window
// stays open without asking anything.
TEST_P(EndingTest, RefusedValueBeingTypedKeepsTheWindow) {
    Type(3, ColorChannel::Green, "77");
    End();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Field(3, ColorChannel::Green)->text(), "0");
    EXPECT_EQ(Focused(), Field(3, ColorChannel::Green));
    EXPECT_TRUE(prompts_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EndingTest,
    ::testing::Values(
        EndingCase{"Enter", [](MainWindowTest& t) { QTest::keyClick(t.Focused(), Qt::Key_Return); },
                   QDialog::Accepted},
        EndingCase{"KeypadEnter",
                   [](MainWindowTest& t) {
                       // The keypad's Enter is a separate key code in Qt, sent with the keypad
                       // modifier, so it needs a case besides Return.
                       QTest::keyClick(t.Focused(), Qt::Key_Enter, Qt::KeypadModifier);
                   },
                   QDialog::Accepted},
        EndingCase{"Escape",
                   [](MainWindowTest& t) { QTest::keyClick(t.Focused(), Qt::Key_Escape); },
                   QDialog::Rejected},
        EndingCase{"CloseBox", [](MainWindowTest& t) { t.Dialog().close(); }, QDialog::Rejected},
        EndingCase{
            "AltF4",
            [](MainWindowTest& t) { QTest::keyClick(t.Focused(), Qt::Key_F4, Qt::AltModifier); },
            QDialog::Rejected},
        EndingCase{"SystemMenuClose",
                   [](MainWindowTest& t) { t.Command("window.close")->trigger(); },
                   QDialog::Rejected},
        EndingCase{"FileExit",
                   [](MainWindowTest& t) {
                       t.Command("file.exit")->trigger();
                       QApplication::processEvents();
                   },
                   QDialog::Rejected}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// While the list is down, Escape and Enter belong to it. If they also reached the dialog, choosing
// an entry would close the window.
TEST_F(MainWindow, EnterAndEscapeOnlyCloseTheDroppedList) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        IndexList()->setFocus();
        IndexList()->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(IndexList()->view()->isVisible());
        // Sent to the popup's view, not to the combo box, because the open popup is what receives
        // the keys.
        QTest::keyClick(IndexList()->view(), key);
        QApplication::processEvents();
        EXPECT_FALSE(IndexList()->view()->isVisible());
        EXPECT_TRUE(Dialog().isVisible()) << key;
    }
}

TEST_F(MainWindow, SystemMenuOpensOnTheBackgroundAndHoldsAbout) {
    QMenu* menu = Dialog().findChild<QMenu*>(QStringLiteral("systemMenu"));
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "&Close");
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "&About Vantrel...");

    QWidget* client = Dialog().findChild<QWidget*>(QStringLiteral("clientArea"));
    // A point two pixels in from the bottom left corner of the client area, chosen to hit bare
    // background and not a control.
    const QPoint background(2, client->height() - 2);
    // The click goes to the native window handle, so Qt itself works out which widget lies under
    // the point, as it does for a real click.
    QTest::mouseClick(Dialog().windowHandle(), Qt::RightButton, Qt::NoModifier,
                      client->mapTo(&Dialog(), background));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    // Closed before Alt+Space is pressed; otherwise the second visibility check would pass on the
    // menu left from the click.
    menu->hide();

    Press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QApplication::processEvents();
}

TEST_F(MainWindow, AboutBoxIsModalOverTheWindowAndLeavesItUnchanged) {
    Type(1, ColorChannel::Blue, "8");
    QRect aboutGeometry;
    // Starts as true, the failing value, so the test cannot pass if the callback never runs.
    bool mainTakesInput = true;
    // Set up before the command is triggered, because the checks after the trigger read what this
    // callback records. The Return it sends is also what closes the box. It holds references to
    // locals, so it must run before the test returns.
    WhenModalOpens([&](QWidget* modal) {
        aboutGeometry = modal->frameGeometry();
        mainTakesInput =
            !QApplication::activeModalWidget() || QApplication::activeModalWidget() == &Dialog();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Command("help.about")->trigger();
    EXPECT_FALSE(mainTakesInput);
    // The centres are whole pixels, so a small tolerance allows for rounding when the sizes are
    // odd or even.
    EXPECT_LE((aboutGeometry.center() - Dialog().frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(Field(1, ColorChannel::Blue)->text(), "8");
    EXPECT_EQ(Offset(0, 1, ColorChannel::Blue), 0) << "opening another window does not commit";
    EXPECT_TRUE(Dialog().isVisible());
}

// Turning the wheel over the list while a value is pending must neither change the entry nor
// commit the value. Were the entry to change, the 7 would no longer clearly belong to entry 0.
TEST_F(MainWindow, WheelOverTheListLeavesATypedValueWaiting) {
    Type(1, ColorChannel::Red, "7");
    const QPointF centre = QRectF(IndexList()->rect()).center();
    // An angle delta of -120 is one ordinary notch downwards, which would normally move a combo
    // box to its next item.
    QWheelEvent wheel(centre, IndexList()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(IndexList(), &wheel);
    QApplication::processEvents();
    EXPECT_EQ(IndexList()->currentIndex(), 0);
    // Leaving the field afterwards still commits normally, which shows that the wheel did not
    // discard the typed value.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Offset(0, 1, ColorChannel::Red), 7);
    EXPECT_TRUE(Dialog().IsModified());
}

}  // namespace
}  // namespace vantrel
