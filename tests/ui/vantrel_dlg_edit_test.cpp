// SPDX-License-Identifier: MIT
// Tests of editing in the main window: fields, undo, colours, copy and paste.

#include <QAbstractItemView>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "app/vantrel_dlg.h"
#include "platform/qt_user_prompts.h"
#include "resources/resources.h"
#include "ui_test_support.h"
#include "widgets/offset_editor.h"

namespace vantrel {
namespace {

// Short names for the channel half of a field's address. The tests name a field by column and
// channel, as in Field(2, G), and read the stored value with the entry in front, as in Offset(3,
// 2, B).
constexpr ColorChannel R = ColorChannel::Red;
constexpr ColorChannel G = ColorChannel::Green;
constexpr ColorChannel B = ColorChannel::Blue;

// Two states have to be told apart throughout: text that is only typed sits in the field, while a
// committed value is in the table and has an undo step. Commit leads to the second state, Type
// alone to the first.
class Editing : public MainWindowTest {
protected:
    // The Tab moves the focus out of the field, and leaving the field is what commits the text. A
    // test that needs the value still pending calls Type without it.
    void Commit(int column, ColorChannel channel, const QString& text) {
        Type(column, channel, text);
        Press(Qt::Key_Tab);
    }
    // QLineEdit selects its whole text when it gets the focus by Tab, but not by mouse, so the
    // mouse reason leaves the text unselected. Queued events run before the test goes on.
    void FocusField(int column, ColorChannel channel) {
        Field(column, channel)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    QString UndoText() { return Command("edit.undo")->text(); }
    QString RedoText() { return Command("edit.redo")->text(); }
    // The event goes straight to the widget, focused or not, so a field that must ignore the wheel
    // has to do so itself. Qt counts wheel angles in eighths of a degree: a delta of 120 is 15
    // degrees, one notch of a common mouse.
    void Wheel(QWidget* widget, int delta) {
        const QPointF position = QRectF(widget->rect()).center();
        QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        QApplication::processEvents();
    }
    // A changed value shows as bold type and as an accessible description. Both must agree, so a
    // field carrying only one of them fails here, whichever answer the calling test expects.
    bool Marked(int column, ColorChannel channel) {
        QLineEdit* field = Field(column, channel);
        const bool described = field->accessibleDescription() == "changed";
        EXPECT_EQ(field->font().bold(), described) << field->objectName().toStdString();
        return described;
    }
    // An entry without a font of its own gives an invalid QVariant, which converts to a default
    // QFont, so an unmarked entry needs no special case here.
    bool ListItemBold(int entry) {
        return IndexList()->itemData(entry, Qt::FontRole).value<QFont>().bold();
    }
};

TEST_F(Editing, EditCommandsAreGrayedAtFirstAndHaveTheirKeys) {
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
    EXPECT_FALSE(Command("edit.redo")->isEnabled());
    // Revert depends on the current uniform differing from the file, which a new window's cannot;
    // picking a colour needs no earlier edit and is therefore available at once.
    EXPECT_FALSE(Command("edit.revertUniform")->isEnabled());
    EXPECT_TRUE(Command("edit.setPartColor")->isEnabled());
    EXPECT_EQ(Command("edit.undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The lists are compared in order, so Ctrl+Y must stay first: Qt shows the first shortcut of
    // an action beside its menu item.
    EXPECT_EQ(Command("edit.redo")->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_EQ(Command("edit.copyUniform")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(Command("edit.pasteUniform")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
}

// The modified flag must follow a comparison with the file's values and not merely record that an
// edit took place: -7 sets it, and the undo back to 0 clears it although a redo step remains.
TEST_F(Editing, UndoBackToTheFileClearsTheFlagAndNothingAsks) {
    SelectEntry(57);
    Commit(1, R, "-7");
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_EQ(UndoText(), "&Undo Body red of uniform 57");

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(57, 1, R), 0);
    EXPECT_EQ(Field(1, R)->text(), "0");
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_EQ(RedoText(), "&Redo Body red of uniform 57");
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
    EXPECT_TRUE(Command("file.saveAs")->isEnabled()) << "Save commands keep their rules";

    // Escape closes the window, which would ask about unsaved edits if the flag were still set.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Dialog().isVisible()) << "no question once undone to clean";
    EXPECT_TRUE(prompts_.shown.empty());
}

// The second commit restores the value through a new edit and not through undo. The flag clears,
// yet the history still offers a step, so the two must be kept independently of each other.
TEST_F(Editing, PuttingAValueBackByHandClearsTheFlag) {
    Commit(3, G, "9");
    Commit(3, G, "0");
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_EQ(UndoText(), "&Undo Head green of uniform 0");
}

// A step remembers which uniform and field it touched. Undo and redo go back there, so the user
// sees the value change even when another uniform was on show.
TEST_F(Editing, UndoAndRedoSelectTheUniformAndFocusTheField) {
    SelectEntry(3);
    Commit(2, B, "5");
    SelectEntry(9);
    // Selecting an entry leaves the focus in the index list, so the Ctrl+Z below reaches the
    // table's undo and not the typing undo of a field.
    ASSERT_EQ(Focused(), IndexList());

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Dialog().CurrentEntry(), 3);
    EXPECT_EQ(IndexList()->currentIndex(), 3);
    EXPECT_EQ(Focused(), Field(2, B));
    EXPECT_EQ(Offset(3, 2, B), 0);

    // Moves away once more, so that redo has to find uniform 3 and its field by itself and cannot
    // pass by staying where undo ended.
    SelectEntry(150);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Dialog().CurrentEntry(), 3);
    EXPECT_EQ(Focused(), Field(2, B));
    EXPECT_EQ(Field(2, B)->text(), "5");
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Offset(3, 2, B), 5) << "Ctrl+Shift+Z redoes too";
}

// Ctrl+Z has two meanings in a field. While there is uncommitted typing it belongs to the line
// edit; once that is gone, the same key in the same field goes on to the table's history.
TEST_F(Editing, CtrlZUndoesTypingFirstThenTheTable) {
    Commit(1, R, "4");
    Type(4, ColorChannel::Red, "12");  // "Head" red, not committed
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field(4, R)->text(), "0") << "the typing is undone";
    EXPECT_EQ(Offset(0, 1, R), 4) << "the table is not";
    EXPECT_EQ(Focused(), Field(4, R));

    // Nothing typed is left in column 4, so this press undoes the committed 4 in column 1 and
    // moves the focus to that field.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(0, 1, R), 0);
    EXPECT_EQ(Focused(), Field(1, R));
}

TEST_F(Editing, SelectingAnotherUniformIsNoStep) {
    SelectEntry(4);
    SelectEntry(0);
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
}

// Up and Down step by 1, Page Up and Page Down by 8. The path is 1, then 9, 17, 25, then 33 held
// at the limit 31, where Up has no effect; Down gives 30 and Page Down 22. Reaching the limit is
// no input error, hence no beep.
TEST_F(Editing, NudgesStepAndClampWithoutBeeping) {
    FocusField(1, G);
    Press(Qt::Key_Up);
    EXPECT_EQ(Offset(0, 1, G), 1);
    EXPECT_EQ(Field(1, G)->text(), "1");
    EXPECT_TRUE(Dialog().IsModified());
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Offset(0, 1, G), 25);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Offset(0, 1, G), 31);
    Press(Qt::Key_Up);
    EXPECT_EQ(Offset(0, 1, G), 31);
    Press(Qt::Key_Down);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Offset(0, 1, G), 22);
    EXPECT_EQ(beeps_, 0);
    EXPECT_TRUE(Command("file.save")->isEnabled());
    EXPECT_EQ(Focused(), Field(1, G));
}

// Nudges merge into one undo step for as long as the field keeps the focus. Four presses give -4,
// Tab ends the burst, and the press after coming back gives -5 as a step of its own, so undo goes
// to -4 first and then to 0.
TEST_F(Editing, ABurstOfNudgesIsOneStepUntilTheFocusLeaves) {
    FocusField(5, B);
    for (int i = 0; i < 4; ++i) Press(Qt::Key_Down);
    Press(Qt::Key_Tab);
    FocusField(5, B);
    Press(Qt::Key_Down);
    EXPECT_EQ(Offset(0, 5, B), -5);

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(0, 5, B), -4);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(0, 5, B), 0);
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
}

TEST_F(Editing, NudgedBackToTheStartLeavesNoStep) {
    // An unrelated step goes in first, so that the undo text can show what lies on top. Had the up
    // and down pair left an empty step, the text would name column 5 instead.
    Commit(0, R, "3");
    FocusField(5, B);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_EQ(UndoText(), "&Undo Part 0 red of uniform 0");
}

// A nudge starts from the text in the field. The typed 9 is committed, then raised to 10, which
// makes two steps. Text that is refused ends the action before the nudge.
TEST_F(Editing, NudgeCommitsTypedTextFirstAndRefusedTextStopsIt) {
    Type(2, ColorChannel::Green, "9");  // "Legs" green
    Press(Qt::Key_Up);
    EXPECT_EQ(Offset(0, 2, G), 10);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(0, 2, G), 9) << "the commit and the nudge are two steps";

    // 40 is above the limit of 31: one beep, the field goes back to 9, and the Up has no effect,
    // or the result would be 10.
    Type(2, ColorChannel::Green, "40");
    Press(Qt::Key_Up);
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Field(2, G)->text(), "9");
    EXPECT_EQ(Offset(0, 2, G), 9);
}

// Two notches up and one down leave 1. The wheel over another field must neither change its value
// nor take the focus, so that scrolling across the window cannot edit by accident.
TEST_F(Editing, TheWheelNudgesOnlyTheFocusedField) {
    FocusField(3, R);
    Wheel(Field(3, R), 120);
    Wheel(Field(3, R), 120);
    Wheel(Field(3, R), -120);
    EXPECT_EQ(Offset(0, 3, R), 1);
    Wheel(Field(6, R), 120);
    EXPECT_EQ(Offset(0, 6, R), 0);
    EXPECT_EQ(Focused(), Field(3, R));
}

TEST_F(Editing, ChangedFieldsAndUniformsAreMarkedUntilUndone) {
    SelectEntry(2);
    Commit(6, G, "-3");
    EXPECT_TRUE(Marked(6, G));
    EXPECT_FALSE(Marked(6, R));
    EXPECT_TRUE(ListItemBold(2));
    EXPECT_FALSE(ListItemBold(1));
    // The fields are reused for whichever uniform is selected, so the mark has to be worked out
    // again on selection: column 6 is unmarked for uniform 1 and marked again for uniform 2.
    SelectEntry(1);
    EXPECT_FALSE(Marked(6, G));
    SelectEntry(2);
    EXPECT_TRUE(Marked(6, G));
    EXPECT_NE(Field(6, G)->palette().color(QPalette::Base),
              Field(6, R)->palette().color(QPalette::Base));

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Marked(6, G));
    EXPECT_FALSE(ListItemBold(2));
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Marked(6, G));
}

TEST_F(Editing, SaveAndOpenClearTheMarksAndOpenTheHistory) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.txt"));
    Commit(1, B, "8");
    // The scripted answers are queued before the command is triggered, because the command asks
    // for them while it runs.
    prompts_.saveAsPaths.push_back(path);
    Command("file.saveAs")->trigger();
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_FALSE(Marked(1, B));
    EXPECT_FALSE(ListItemBold(0));
    EXPECT_TRUE(Command("edit.undo")->isEnabled()) << "Save keeps the history";

    // Saving moves the point of comparison to the value 8. Undoing to 0 therefore makes the table
    // differ from the file, and the field is marked although 0 was its first value.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Dialog().IsModified()) << "now the table differs from the saved file";
    EXPECT_TRUE(Marked(1, B));

    // The undo above left unsaved changes, so Open asks first and takes this answer before it asks
    // for a path. Loading brings back the 8 and empties the history in both directions.
    prompts_.answers.push_back(true);
    prompts_.openPaths.push_back(path);
    Command("file.open")->trigger();
    EXPECT_EQ(Offset(0, 1, B), 8);
    EXPECT_FALSE(Marked(1, B));
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
    EXPECT_FALSE(Command("edit.redo")->isEnabled());
}

// Whether Revert is available depends on the selected uniform alone: uniform 8 is untouched and
// grays it while uniform 7 still has edits. Two edited fields go back in a single step, and one
// undo restores both.
TEST_F(Editing, RevertPutsTheUniformBackAsOneStep) {
    SelectEntry(7);
    EXPECT_FALSE(Command("edit.revertUniform")->isEnabled());
    Commit(2, R, "3");
    Commit(4, B, "-9");
    ASSERT_TRUE(Command("edit.revertUniform")->isEnabled());
    SelectEntry(8);
    EXPECT_FALSE(Command("edit.revertUniform")->isEnabled());
    SelectEntry(7);

    Command("edit.revertUniform")->trigger();
    EXPECT_EQ(Field(2, R)->text(), "0");
    EXPECT_EQ(Field(4, B)->text(), "0");
    EXPECT_FALSE(Dialog().IsModified());
    EXPECT_FALSE(Command("edit.revertUniform")->isEnabled());
    EXPECT_EQ(UndoText(), "&Undo Revert uniform 7");

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(7, 2, R), 3);
    EXPECT_EQ(Offset(7, 4, B), -9);
}

TEST_F(Editing, RevertTakesTheValueBeingTypedFirst) {
    Commit(1, R, "2");
    // No Tab follows, so the 6 is still pending when Revert runs. Afterwards neither field may
    // hold an edit, and the pending text must not make the table modified again.
    Type(1, ColorChannel::Green, "6");  // "Body" green
    Command("edit.revertUniform")->trigger();
    EXPECT_EQ(Offset(0, 1, G), 0);
    EXPECT_EQ(Offset(0, 1, R), 0);
    EXPECT_FALSE(Dialog().IsModified());
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

TEST_F(Editing, CopyPutsTheWrittenLineOnTheClipboardByMenuAndKeys) {
    SelectEntry(5);
    Commit(1, R, "-3");
    Commit(7, B, "31");
    // Each value is two hex digits per channel, red first, with negative offsets in two's
    // complement: -3 in red is 0xFD0000, and 31 in blue is 0x00001F.
    const QString line =
        "0x000000, 0xFD0000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x00001F";
    // Emptied first, so that text left by an earlier copy cannot make the check pass.
    SetClipboardText(QString());
    Command("edit.copyUniform")->trigger();
    EXPECT_EQ(ClipboardText(), line);

    SetClipboardText(QString());
    // Puts the focus back in the index list, where Ctrl+C copies the whole uniform; in a field the
    // same keys copy the selected text.
    SelectEntry(5);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), line) << "Ctrl+C in the index list";

    // In a field, Ctrl+Shift+C takes the value being typed first.
    Type(0, ColorChannel::Red, "-1");
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ClipboardText(),
              "0xFF0000, 0xFD0000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x00001F");
    EXPECT_EQ(Offset(5, 0, R), -1);
}

// Inside a field the plain copy and paste keys act on its text. Pasted text counts as typing: the
// field shows -4, but the table keeps 0 and there is no undo step until it is committed.
TEST_F(Editing, CtrlCAndCtrlVInAFieldStayTheFieldsOwn) {
    SelectEntry(3);
    Type(0, ColorChannel::Green, "12");
    Field(0, G)->selectAll();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "12");

    SetClipboardText("-4");
    Field(0, G)->selectAll();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Field(0, G)->text(), "-4");
    EXPECT_EQ(Offset(3, 0, G), 0) << "typed, not yet taken";
    EXPECT_FALSE(Command("edit.undo")->isEnabled());
}

// Uniform 191 is the last one, so pasting three data lines from 190 on leaves one over, and that
// is reported. The comment line takes no uniform. The edit of uniform 189 beforehand is there to
// show that a single undo stops short of it.
TEST_F(Editing, PasteFillsUniformsFromTheCurrentOneInOneStep) {
    SelectEntry(189);
    Commit(2, G, "4");
    SelectEntry(190);
    // A comment, LF and CR LF line ends, and a third line with no uniform left to take it.
    SetClipboardText(
        "0x1F1400, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x7F000001\n"
        "# the next one\r\n"
        "1 2 3 4 5 6 7 0xFFFFFFFF\r\n"
        "8,8,8,8,8,8,8,8");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompts_.shown,
              (std::vector<ScriptedPrompts::Shown>{
                  {ScriptedPrompts::Kind::Message,
                   "2 of the 3 uniforms on the clipboard were pasted; 1 did not fit after the "
                   "last uniform."}}));
    prompts_.shown.clear();
    EXPECT_EQ(Dialog().CurrentEntry(), 190);
    // Values are stored in full 32 bits, so the top byte of 0x7F000001 survives although no field
    // shows it. In 0x1F1400 red is 0x1F, or 31, and green is 0x14, or 20.
    EXPECT_EQ(Dialog().Table().entries[190][0], 0x1F1400);
    EXPECT_EQ(Dialog().Table().entries[190][7], 0x7F000001);
    EXPECT_EQ(Dialog().Table().entries[191][3], 4);
    EXPECT_EQ(Dialog().Table().entries[191][7], static_cast<PartColor>(0xFFFFFFFFu));
    EXPECT_EQ(Field(0, R)->text(), "31");
    EXPECT_EQ(Field(0, G)->text(), "20");
    EXPECT_TRUE(Marked(0, R));
    EXPECT_TRUE(ListItemBold(191));
    EXPECT_EQ(UndoText(), "&Undo Paste uniforms 190 to 191");

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Offset(190, 0, R), 0);
    EXPECT_EQ(Dialog().Table().entries[191][3], 0);
    EXPECT_EQ(Offset(189, 2, G), 4) << "one step only";
    EXPECT_EQ(Focused(), Field(0, R));

    // By the menu, from a field, into one uniform.
    SetClipboardText("1, 2, 3, 4, 5, 6, 7, 8\r\n");
    FocusField(4, B);
    Command("edit.pasteUniform")->trigger();
    EXPECT_EQ(Dialog().Table().entries[190][0], 1);
    EXPECT_EQ(Dialog().Table().entries[191][0], 0);
    EXPECT_EQ(UndoText(), "&Undo Paste uniform 190");
}

TEST_F(Editing, PasteRefusesTheWholeClipboardForOneBadLine) {
    SelectEntry(10);
    Commit(0, R, "5");
    const UniformTable before = Dialog().Table();
    const struct {
        const char* clipboard;
        const char* message;
    } cases[] = {
        {"1,2,3,4,5,6,7,8\n1,2,3\n", "line 2 of the clipboard holds 3 values, not eight"},
        {"1,2,3,4,5,6,7,8\n\n1,2,3,4,5,6,7,8", "line 2 of the clipboard holds 0 values, not eight"},
        {"1,2,3,4,5,6,7,8,9", "line 1 of the clipboard holds more than eight values"},
        {"1,2,3,4,5,6,7,8z", "value 8 on line 1 of the clipboard has text after its digits"},
        {"# big\n1,2,3,4,5,6,7,100000000",
         "value 8 on line 2 of the clipboard does not fit in 32 bits"},
        {"1,2,zz,4,5,6,7,8", "value 3 on line 1 of the clipboard is not a number"},
        {"", "the clipboard holds no uniform"},
        {"# only a comment\n", "the clipboard holds no uniform"},
    };
    for (const auto& c : cases) {
        prompts_.shown.clear();
        SetClipboardText(QString::fromLatin1(c.clipboard));
        // Returns the focus to the index list; in a field, Ctrl+V would paste into the text
        // instead.
        SelectEntry(10);
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(prompts_.shown, std::vector<ScriptedPrompts::Shown>(
                                      {{ScriptedPrompts::Kind::Message,
                                        QStringLiteral("Nothing was pasted: %1.").arg(c.message)}}))
            << c.clipboard;
        EXPECT_EQ(Dialog().Table(), before) << c.clipboard;
        EXPECT_EQ(UndoText().toStdString(), "&Undo Part 0 red of uniform 10") << c.clipboard;
    }
}

TEST_F(Editing, ColorPickStoresTheNearestOffsetsAsOneStep) {
    SelectEntry(12);
    FocusField(3, B);
    // Offsets are the picked level less the part's base: 31 - 10 = 21, 0 - 10 = -10 and 8 - 10 =
    // -2. All three channels change in one step, whichever channel's field had the focus.
    prompts_.colors.push_back(QColor(255, 0, 66));  // levels 31, 0, 8 on a base of 10
    Command("edit.setPartColor")->trigger();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].kind, ScriptedPrompts::Kind::ColorDialog);
    EXPECT_EQ(prompts_.shown[0].text, QColor(82, 82, 82).name()) << "starts at the swatch";
    EXPECT_EQ(Offset(12, 3, R), 21);
    EXPECT_EQ(Offset(12, 3, G), -10);
    EXPECT_EQ(Offset(12, 3, B), -2);
    EXPECT_EQ(SwatchColor(3), QColor(255, 0, 66));
    EXPECT_EQ(UndoText(), "&Undo Head colour of uniform 12");

    // Leaves uniform 12, so that the undo has to select it again. The focus goes to the part's red
    // field, though the pick began in blue.
    SelectEntry(0);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Dialog().CurrentEntry(), 12);
    EXPECT_EQ(GetPartOffsets(Dialog().Table(), 12, 3), PartOffsets{});
    EXPECT_EQ(Focused(), Field(3, R));
}

TEST_F(Editing, DoubleClickOnASwatchPicksThatPartAndCancelChangesNothing) {
    QWidget* belt = Dialog().findChild<QWidget*>(QStringLiteral("swatch4"));
    // An empty optional stands for Cancel. The dialog is still shown, starting from the swatch's
    // colour, and the table must stay equal to a new one.
    prompts_.colors.push_back(std::nullopt);
    QTest::mouseDClick(belt, Qt::LeftButton, Qt::NoModifier, belt->rect().center());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QColor(49, 49, 49).name());
    EXPECT_EQ(Dialog().Table(), UniformTable());
    EXPECT_EQ(SwatchColor(4), QColor(49, 49, 49));
    EXPECT_FALSE(Command("edit.undo")->isEnabled());

    // Black is level 0 on a base of 6, hence -6 in all three channels.
    prompts_.colors.push_back(QColor(0, 0, 0));
    QTest::mouseDClick(belt, Qt::LeftButton, Qt::NoModifier, belt->rect().center());
    EXPECT_EQ(GetPartOffsets(Dialog().Table(), 0, 4), (PartOffsets{-6, -6, -6}));
}

// With no field focused there is no part to go by, so part 0 is used. Its offsets for white are
// 31, which is the whole level, as its base is 0.
TEST_F(Editing, ColorPickWithoutAFocusedFieldTakesTheFirstPart) {
    prompts_.colors.push_back(QColor(255, 255, 255));
    Command("edit.setPartColor")->trigger();
    EXPECT_EQ(GetPartOffsets(Dialog().Table(), 0, 0), (PartOffsets{31, 31, 31}));
}

// Qt's own colour dialog: the swatch previews what is pointed at, Cancel puts it back, OK keeps it.
TEST(ColorDialog, PreviewsWhileOpenAndStoresOnlyOnOk) {
    CVantrelDlg dialog;
    ShowMainWindow(dialog);
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* body = dialog.findChild<QWidget*>(QStringLiteral("swatch1"));
    // Reads the swatch from a picture of the window, so the test sees what is painted and not a
    // stored colour.
    const auto bodyColor = [&] {
        return dialog.grab().toImage().pixelColor(body->mapTo(&dialog, body->rect().center()));
    };

    // Cancel comes first because it must leave the table untouched: the OK round then starts from
    // the same 156 and can use the same checks.
    for (const bool ok : {false, true}) {
        QColor previewed;
        bool sawDialog = false;
        // Registered before the double click, since the click does not return until the modal
        // dialog has closed.
        WhenModalOpens([&](QWidget* modal) {
            auto* colors = qobject_cast<QColorDialog*>(modal);
            sawDialog = colors && colors->objectName() == "colourDialog" &&
                        colors->testOption(QColorDialog::DontUseNativeDialog);
            // Some other modal window would keep the test waiting for good, so it is closed and
            // the failure is reported through sawDialog.
            if (!colors) {
                modal->close();
                return;
            }
            EXPECT_EQ(colors->currentColor(), QColor(156, 156, 156));
            colors->setCurrentColor(QColor(255, 0, 0));
            // Taken while the dialog is still open: the swatch shows red before anything is
            // accepted. The stored offsets on OK are 31 - 19 = 12 and 0 - 19 = -19.
            previewed = bodyColor();
            auto* buttons = colors->findChild<QDialogButtonBox*>();
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseDClick(body, Qt::LeftButton, Qt::NoModifier, body->rect().center());
        EXPECT_TRUE(sawDialog);
        EXPECT_EQ(previewed, QColor(255, 0, 0));
        EXPECT_EQ(bodyColor(), ok ? QColor(255, 0, 0) : QColor(156, 156, 156));
        EXPECT_EQ(GetPartOffsets(dialog.Table(), 0, 1),
                  ok ? (PartOffsets{12, -19, -19}) : PartOffsets{});
    }
    // One undo is enough to make the table clean, so neither the preview nor the cancelled round
    // has left a change behind.
    dialog.Document().History().undo();
    EXPECT_FALSE(dialog.IsModified());
}

// The template gives the height of a combo box with its list dropped, so box and popup together
// must fit into 92 dialog units. These are turned into pixels with the template's own font; 4
// pixels are allowed on top.
TEST_F(Editing, TheDroppedListIsAsTallAsItsTemplate) {
    IndexList()->showPopup();
    QApplication::processEvents();
    QWidget* popup = IndexList()->view()->window();
    const DialogBaseUnits units = BaseUnitsOf(TemplateFont(MainDialogTemplate()));
    const int templateHeight = MapDialogRect(QRect(0, 0, 48, 92), units).height();
    EXPECT_LE(popup->height() + IndexList()->height(), templateHeight + 4);
    EXPECT_GE(popup->y(), IndexList()->mapToGlobal(QPoint(0, 0)).y()) << "below the box";
    IndexList()->hidePopup();
}

}  // namespace
}  // namespace vantrel
