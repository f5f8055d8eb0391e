// SPDX-License-Identifier: MIT
// Tests of Qt's own boxes and file dialogs as the editor shows them.

#include "platform/qt_user_prompts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "ui_test_support.h"

namespace vantrel {
namespace {

// Drives the modal boxes and file dialogs that the prompts object opens, and checks both what they
// show and what the call returns. A prompt call blocks until its dialog closes, so a test first
// hands WhenModalOpens a callback that inspects the dialog and ends it by key or click, and only
// then makes the call. Results that must outlive the dialog go into captured locals, which are
// checked after the call. The helpers look up Qt's child widgets by object names such as
// "fileNameEdit", which exist in Qt's own widget dialog and not in a native one.
QFileDialog* AsFileDialog(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    EXPECT_TRUE(dialog) << "a file dialog";
    return dialog;
}

// Labels come back in the order the combo box shows them. Without a combo box the list is empty,
// so the caller's comparison fails instead of the loop reading a null pointer.
QStringList FilterLabels(QFileDialog* dialog) {
    QStringList labels;
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; types && i < types->count(); ++i) labels << types->itemText(i);
    return labels;
}

// The names the dialog's list shows, once the folder has been read.
QStringList ListedNames(QFileDialog* dialog, int expectedCount) {
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // The dialog's file model reads folders in the background, so rows arrive over time and the
    // event loop must run meanwhile. The wait's result is dropped: on a timeout the names seen
    // last are returned, and a caller that compares them reports the difference.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Each poll starts over; otherwise rows seen on an earlier poll would be counted
            // again.
            names.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            // The count must match exactly, so after a change of filter from two files to three
            // the wait goes on until the third row is there.
            return names.size() == expectedCount;
        },
        3000));
    // Sorting makes the result independent of the view's order. QString compares by character
    // code, so "UniformColor.txt" comes before "a.txt".
    names.sort();
    return names;
}

void TypeFileName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // With everything selected, the first key typed replaces a proposed name instead of adding to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, name);
    // Return accepts the dialog as it would for a user, which lets the blocked prompt call return.
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST(QtUserPrompts, QuestionIsYesNoWithYesFirstNoIconAndTheProgramsName) {
    QtUserPrompts prompts;
    for (const bool yes : {true, false}) {
        WhenModalOpens([yes](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), "qt_user_prompts_test");
            EXPECT_EQ(box->text(), "Keep going?");
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            QAbstractButton* yesButton = box->button(QMessageBox::Yes);
            QAbstractButton* noButton = box->button(QMessageBox::No);
            ASSERT_TRUE(yesButton && noButton);
            EXPECT_EQ(box->buttons().size(), 2);
            // x() is relative to the parent, and both buttons sit in the message box's one button
            // box, so the smaller value is the one further left.
            EXPECT_LT(yesButton->x(), noButton->x());
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), yesButton);
            QTest::mouseClick(yes ? yesButton : noButton, Qt::LeftButton);
        });
        EXPECT_EQ(prompts.AskYesNo(nullptr, QStringLiteral("Keep going?")), yes);
    }
    // Of Yes and No, Qt takes the single button in the No role as the escape button, so Escape has
    // to give the same answer as a click on No.
    WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(prompts.AskYesNo(nullptr, QStringLiteral("Keep going?")));
}

// Enter and Escape both keep the work; only a deliberate Yes discards it.
TEST(QtUserPrompts, QuestionThatDiscardsEditsDefaultsToNo) {
    QtUserPrompts prompts;
    const QString question =
        QStringLiteral("You have unsaved changes. Are you sure you want to exit?");
    // No key stands for a click on Yes.
    for (const auto& [key, yes] : {std::pair{Qt::Key_Return, false},
                                   std::pair{Qt::Key_Escape, false}, std::pair{Qt::Key_No, true}}) {
        // The init-capture makes a copy under the same name, because C++17 lambdas cannot capture
        // a structured binding directly.
        WhenModalOpens([key = key](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), "You have unsaved changes. Are you sure you want to exit?");
            EXPECT_EQ(box->buttons().size(), 2);
            // The default is the opposite of the one in the plain question, while the
            // left-to-right order of the buttons stays the same.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(QMessageBox::No));
            EXPECT_LT(box->button(QMessageBox::Yes)->x(), box->button(QMessageBox::No)->x());
            if (key == Qt::Key_No)
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else
                QTest::keyClick(modal, key);
        });
        EXPECT_EQ(prompts.AskDiscardEdits(nullptr, question), yes) << key;
    }
}

TEST(QtUserPrompts, MessagesHaveOnlyOkAndErrorsTheStopIcon) {
    QtUserPrompts prompts;
    // Both start at values that no check below expects, so a callback that never ran would show up
    // as a failure.
    QMessageBox::Icon icon = QMessageBox::Question;
    int buttons = 0;
    // Serves both boxes. It copies icon and button count out while the box is open, then closes it
    // with Return.
    const auto inspect = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        icon = box->icon();
        buttons = box->buttons().size();
        EXPECT_TRUE(box->button(QMessageBox::Ok));
        QTest::keyClick(modal, Qt::Key_Return);
    };
    WhenModalOpens(inspect);
    prompts.ShowMessage(nullptr, QStringLiteral("Error: Unable to save file."));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    WhenModalOpens(inspect);
    prompts.ShowError(nullptr, QStringLiteral("Disk full while accessing /x."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

// Gives each test a fresh folder with three empty files, deleted along with the fixture. Two names
// match *.txt and "noext" does not; the counts 2 and 3 passed to ListedNames depend on this set,
// so a file added here changes them.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test body be skipped, so no dialog opens without its
        // folder.
        ASSERT_TRUE(folder_.isValid());
        for (const char* name : {"a.txt", "noext", "UniformColor.txt"}) {
            QFile file(folder_.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir folder_;
    QtUserPrompts prompts_;
};

TEST_F(FileDialogs, SaveAsProposesTheDefaultNameAndAddsTheExtension) {
    WhenModalOpens([this](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), "txt");
        EXPECT_EQ(FilterLabels(dialog), QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "Text Files (*.txt)");
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                  "UniformColor.txt");
        // The typed name is relative, so the dialog has to be in the temporary folder before the
        // name is entered.
        dialog->setDirectory(folder_.path());
        TypeFileName(dialog, QStringLiteral("saved"));
    });
    EXPECT_EQ(prompts_.GetSaveAsPath(nullptr), folder_.filePath(QStringLiteral("saved.txt")));

    WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // Cancelling gives an empty path. QString's comparison treats null and empty alike, so either
    // passes.
    EXPECT_EQ(prompts_.GetSaveAsPath(nullptr), QString());
}

TEST_F(FileDialogs, OpenListsEveryFileUnderAllFiles) {
    WhenModalOpens([this](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(FilterLabels(dialog), QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
        dialog->setDirectory(folder_.path());
        EXPECT_EQ(ListedNames(dialog, 2), QStringList({"UniformColor.txt", "a.txt"}));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // A key press emits the combo box's activated signal, which setCurrentIndex would not. One
        // step down goes from the text filter to "All Files (*.*)".
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentText(), "All Files (*.*)");
        // Read as a plain wildcard, *.* would ask for a dot, yet "noext" has to be listed.
        EXPECT_EQ(ListedNames(dialog, 3), QStringList({"UniformColor.txt", "a.txt", "noext"}));
        TypeFileName(dialog, QStringLiteral("noext"));
    });
    // An existing name is returned as typed, with no ".txt" added.
    EXPECT_EQ(prompts_.GetOpenPath(nullptr), folder_.filePath(QStringLiteral("noext")));
}

TEST_F(FileDialogs, PaletteDialogsListTheFormatsAndExportAddsTheChosenOnesSuffix) {
    const QStringList formats = {"GIMP Palette (*.gpl)", "Hex Colours (*.hex)",
                                 "JASC Palette (*.pal)", "Adobe Swatch Exchange (*.ase)"};
    WhenModalOpens([&](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(FilterLabels(dialog), formats + QStringList({"PNG Image (*.png)"}));
        dialog->setDirectory(folder_.path());
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Two steps down go from *.gpl past *.hex to *.pal, so "colours" must come back as
        // "colours.pal".
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(types, Qt::Key_Down);
        TypeFileName(dialog, QStringLiteral("colours"));
    });
    EXPECT_EQ(prompts_.GetExportPath(nullptr), folder_.filePath(QStringLiteral("colours.pal")));

    // Opening for writing creates the file, which import needs because it accepts existing files
    // only. The temporary QFile closes it again at the end of the statement.
    QFile(folder_.filePath(QStringLiteral("mod.ase"))).open(QIODevice::WriteOnly);
    WhenModalOpens([&](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        // Import puts one filter joining the four formats first and leaves out PNG, which only the
        // export list has.
        EXPECT_EQ(FilterLabels(dialog), QStringList({"Palettes (*.gpl *.hex *.pal *.ase)"}) +
                                            formats + QStringList({"All Files (*)"}));
        dialog->setDirectory(folder_.path());
        TypeFileName(dialog, QStringLiteral("mod.ase"));
    });
    EXPECT_EQ(prompts_.GetImportPath(nullptr), folder_.filePath(QStringLiteral("mod.ase")));
}

TEST_F(FileDialogs, TheMergeDialogTakesSeveralTablesInTheirOrder) {
    WhenModalOpens([&](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Mods");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->setDirectory(folder_.path());
        // Called just to wait until the folder has been read; the names are not needed.
        ListedNames(dialog, 2);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Qt's dialog takes several files as quoted names separated by spaces.
        edit->setText(QStringLiteral("\"a.txt\" \"UniformColor.txt\""));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                          Qt::LeftButton);
    });
    // The paths must keep the order typed, with "a.txt" first; a sort by character code would turn
    // them round.
    EXPECT_EQ(prompts_.GetTablePaths(nullptr, QStringLiteral("Mods")),
              QStringList({folder_.filePath(QStringLiteral("a.txt")),
                           folder_.filePath(QStringLiteral("UniformColor.txt"))}));
}

TEST_F(FileDialogs, OpenTriesTheDefaultExtensionForANameWithout) {
    WhenModalOpens([this](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(folder_.path());
        TypeFileName(dialog, QStringLiteral("a"));
    });
    // The folder has no file "a", so the default extension is tried and "a.txt" is found.
    EXPECT_EQ(prompts_.GetOpenPath(nullptr), folder_.filePath(QStringLiteral("a.txt")));
}

// As a user does it: the name typed letter by letter, then the Open button clicked; and once
// more with Enter.
TEST_F(FileDialogs, OpenTakesANameWithoutItsExtensionByButtonAndByEnter) {
    // The name's completions also look at the working folder, whose files would drop down over
    // the field and take the Enter; the user starts where the table is.
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    // Runs on every way out of the test, and before the fixture deletes its folder, so the process
    // is not left in a directory that is going away.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
    for (const bool byButton : {true, false}) {
        // Reset for each pass, so a callback that stops early fails the check after the call.
        bool buttonEnabled = false;
        WhenModalOpens([&](QWidget* modal) {
            QFileDialog* dialog = AsFileDialog(modal);
            ASSERT_TRUE(dialog);
            dialog->setDirectory(folder_.path());
            ListedNames(dialog, 2);
            // The proposed name is selected in the list once the folder is read.
            QApplication::processEvents();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("a"));
            QApplication::processEvents();
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            // Read before the click or key, while the dialog is still open with the name typed.
            buttonEnabled = open->isEnabled();
            if (byButton) {
                QTest::mouseClick(open, Qt::LeftButton);
            } else {
                // The completions drop down once the folder has been read, now or a moment later,
                // and would take the Enter; a user who sees them closes them first.
                if (QCompleter* completer = edit->completer(); completer && completer->popup())
                    completer->popup()->hide();
                QTest::keyClick(edit, Qt::Key_Return);
            }
            QApplication::processEvents();
            // Whatever went wrong, the dialog must not stay open.
            if (dialog->isVisible()) dialog->reject();
        });
        EXPECT_EQ(prompts_.GetOpenPath(nullptr), folder_.filePath(QStringLiteral("a.txt")))
            << (byButton ? "by button" : "by Enter");
        EXPECT_TRUE(buttonEnabled);
    }
}

// The whole way through the real boxes: a refused Save, Save As, and Open again.
TEST(QtUserPromptsInTheEditor, SaveAsAndOpenThroughTheRealDialogs) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CVantrelDlg editor;
    editor.SetBeep([] {});
    ShowMainWindow(editor);
    QApplication::setActiveWindow(&editor);
    // Keyboard focus needs an active window; without it the Tab below would not move focus and
    // focusWidget() could not name the next field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    auto* field = editor.findChild<QLineEdit*>(OffsetFieldName(2, ColorChannel::Green));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("-12"));
    QTest::keyClick(field, Qt::Key_Tab);  // taken, which enables Save
    auto* next = editor.findChild<QLineEdit*>(OffsetFieldName(2, ColorChannel::Blue));
    // Tab must land on the blue field of the same row, since the next value is typed there.
    ASSERT_EQ(QApplication::focusWidget(), next);
    next->selectAll();
    QTest::keyClicks(next, QStringLiteral("5"));  // still being typed when Save As runs

    QString message;
    WhenModalOpens([&](QWidget* modal) {
        message = qobject_cast<QMessageBox*>(modal)->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // trigger() returns only after the box has been closed, so the message is already filled in
    // for the next line.
    editor.findChild<QAction*>(QStringLiteral("file.save"))->trigger();
    EXPECT_EQ(message, "Error: Unable to save file.");

    WhenModalOpens([&](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(folder.path());
        TypeFileName(dialog, QStringLiteral("mine"));
    });
    editor.findChild<QAction*>(QStringLiteral("file.saveAs"))->trigger();
    const QString saved = folder.filePath(QStringLiteral("mine.txt"));
    EXPECT_EQ(editor.CurrentPath(), saved);
    // A successful Save As clears the modified state, so Open below is expected to bring up the
    // file dialog first, not a question about unsaved changes.
    EXPECT_FALSE(editor.IsModified());

    WhenModalOpens([&](QWidget* modal) {
        QFileDialog* dialog = AsFileDialog(modal);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(folder.path());
        TypeFileName(dialog, QStringLiteral("mine.txt"));
    });
    editor.findChild<QAction*>(QStringLiteral("file.open"))->trigger();
    // The blue 5 was never confirmed with Tab or Enter, so finding it here shows that Save As took
    // the text still being edited as well as the confirmed -12.
    EXPECT_EQ(GetPartOffset(editor.Table(), 0, 2, ColorChannel::Green), -12);
    EXPECT_EQ(GetPartOffset(editor.Table(), 0, 2, ColorChannel::Blue), 5);
    EXPECT_EQ(field->text(), "-12");
    EXPECT_EQ(editor.Table().entryCount, 192);
}

}  // namespace
}  // namespace vantrel
