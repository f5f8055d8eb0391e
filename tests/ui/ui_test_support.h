// SPDX-License-Identifier: MIT
// What the editor's tests share: prompts that answer as told, finders by meaning.

#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/vantrel_app.h"
#include "app/vantrel_dlg.h"
#include "document/file_session.h"
#include "document/recovery_store.h"
#include "platform/editor_settings.h"
#include "platform/file_names.h"
#include "platform/user_prompts.h"
#include "resources/dialog_template.h"
#include "resources/resources.h"
#include "widgets/offset_editor.h"

namespace vantrel {

// Puts the file from in the place of to, as many programs save: a new file renamed over the
// old one (which the C library's rename refuses on Windows).
inline bool RenameOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(NativeFileName(from), NativeFileName(to), error);
    return !error;
}

// What the program showed through its prompts, as test prompts log it.
enum class PromptKind {
    Question,
    Message,
    Error,
    OpenDialog,
    SaveAsDialog,
    ColorDialog,
    ExportDialog,
    ImportDialog,
    TableDialog,  // the text is the dialog's caption
    TablesDialog,
    RecoveryQuestion,
};

// Answers from a script and keeps a log of everything shown; an unscripted question or file
// dialog fails the test and is answered No or cancelled.
class ScriptedPrompts : public UserPrompts {
public:
    using Kind = PromptKind;
    struct Shown {
        Kind kind;
        QString text;
        bool operator==(const Shown& other) const {
            return kind == other.kind && text == other.text;
        }
    };

    std::deque<bool> answers;
    std::deque<RecoveryAnswer> recoveryAnswers;
    std::deque<QString> openPaths;  // an empty text cancels
    std::deque<QString> saveAsPaths;
    std::deque<QString> exportPaths;
    std::deque<QString> importPaths;
    std::deque<QString> tablePaths;
    std::deque<QStringList> tablePathLists;    // an empty list cancels
    std::deque<std::optional<QColor>> colors;  // empty cancels, after a preview of the initial
    std::vector<Shown> shown;

    bool AskYesNo(QWidget*, const QString& question) override {
        shown.push_back({Kind::Question, question});
        return Next(answers, false, question);
    }
    bool AskDiscardEdits(QWidget* owner, const QString& question) override {
        return AskYesNo(owner, question);
    }
    RecoveryAnswer AskRecover(QWidget*, const QString& question) override {
        shown.push_back({Kind::RecoveryQuestion, question});
        return Next(recoveryAnswers, RecoveryAnswer::Later, question);
    }
    void ShowMessage(QWidget*, const QString& message) override {
        shown.push_back({Kind::Message, message});
    }
    void ShowError(QWidget*, const QString& message) override {
        shown.push_back({Kind::Error, message});
    }
    QString GetOpenPath(QWidget*) override {
        shown.push_back({Kind::OpenDialog, QString()});
        return Next(openPaths, QString(), QStringLiteral("Open dialog"));
    }
    QString GetSaveAsPath(QWidget*) override {
        shown.push_back({Kind::SaveAsDialog, QString()});
        return Next(saveAsPaths, QString(), QStringLiteral("Save As dialog"));
    }
    QString GetExportPath(QWidget*) override {
        shown.push_back({Kind::ExportDialog, QString()});
        return Next(exportPaths, QString(), QStringLiteral("Export dialog"));
    }
    QString GetImportPath(QWidget*) override {
        shown.push_back({Kind::ImportDialog, QString()});
        return Next(importPaths, QString(), QStringLiteral("Import dialog"));
    }
    QString GetTablePath(QWidget*, const QString& caption) override {
        shown.push_back({Kind::TableDialog, caption});
        return Next(tablePaths, QString(), caption);
    }
    QStringList GetTablePaths(QWidget*, const QString& caption) override {
        shown.push_back({Kind::TablesDialog, caption});
        return Next(tablePathLists, QStringList(), caption);
    }
    bool GetColor(QWidget*, QColor& color,
                  const std::function<void(const QColor&)>& preview) override {
        shown.push_back({Kind::ColorDialog, color.name()});
        const std::optional<QColor> chosen =
            Next(colors, std::optional<QColor>(), QStringLiteral("colour dialog"));
        preview(chosen.value_or(color));
        if (!chosen) return false;
        color = *chosen;
        return true;
    }

private:
    template <typename T>
    static T Next(std::deque<T>& script, T unscripted, const QString& what) {
        if (script.empty()) {
            ADD_FAILURE() << "unscripted: " << what.toStdString();
            return unscripted;
        }
        T next = script.front();
        script.pop_front();
        return next;
    }
};

inline void PrintTo(const ScriptedPrompts::Shown& shown, std::ostream* out) {
    static const char* const kinds[] = {"question",      "message",          "error",
                                        "open dialog",   "save as dialog",   "colour dialog",
                                        "export dialog", "import dialog",    "table dialog",
                                        "tables dialog", "recovery question"};
    *out << kinds[static_cast<int>(shown.kind)] << " \"" << shown.text.toStdString() << "\"";
}

// A shown, active main window whose beeps are counted.
class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        for (const QString& path : RecentFiles()) RemoveRecentFile(path);
        OpenEditorSettings()->remove(QStringLiteral("lookAlikes"));
        dialog_ = std::make_unique<CVantrelDlg>();
        dialog_->SetBeep([this] { ++beeps_; });
        dialog_->SetUserPrompts(prompts_);
        ShowMainWindow(*dialog_);
        QApplication::setActiveWindow(dialog_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }

    void TearDown() override {
        dialog_.reset();
        QApplication::processEvents();
        EXPECT_TRUE(prompts_.answers.empty()) << "questions scripted but not asked";
        EXPECT_TRUE(prompts_.recoveryAnswers.empty())
            << "recovery questions scripted but not asked";
        EXPECT_TRUE(prompts_.openPaths.empty()) << "Open dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.saveAsPaths.empty()) << "Save As dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.colors.empty()) << "colour dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.exportPaths.empty()) << "Export dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.importPaths.empty()) << "Import dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.tablePaths.empty()) << "table dialogs scripted but not shown";
        EXPECT_TRUE(prompts_.tablePathLists.empty()) << "table list dialogs scripted but not shown";
    }

    CVantrelDlg& Dialog() { return *dialog_; }

    QLineEdit* Field(int column, ColorChannel channel) {
        return dialog_->findChild<QLineEdit*>(OffsetFieldName(column, channel));
    }
    // The 24 offset fields, column by column, red first.
    std::vector<QLineEdit*> Fields() {
        std::vector<QLineEdit*> fields;
        for (int column = 0; column < PartColumnCount; ++column)
            for (int channel = 0; channel < ColorChannelCount; ++channel)
                fields.push_back(Field(column, static_cast<ColorChannel>(channel)));
        return fields;
    }
    QComboBox* IndexList() { return dialog_->findChild<QComboBox*>(QStringLiteral("indexList")); }
    QAction* Command(const QString& name) { return dialog_->findChild<QAction*>(name); }
    QWidget* Focused() { return QApplication::focusWidget(); }

    // Replaces the field's text as a user would: focus, select all, type.
    void Type(int column, ColorChannel channel, const QString& text) {
        QLineEdit* field = Field(column, channel);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // A key to whatever has the focus, then the event loop, which hands a refused field its
    // focus back.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void SelectEntry(int entry) {
        IndexList()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        while (IndexList()->currentIndex() < entry) QTest::keyClick(IndexList(), Qt::Key_Down);
        while (IndexList()->currentIndex() > entry) QTest::keyClick(IndexList(), Qt::Key_Up);
    }

    int Offset(int entry, int column, ColorChannel channel) {
        return GetPartOffset(dialog_->Table(), entry, column, channel);
    }

    // The colour at the middle of a swatch, as the window shows it now.
    QColor SwatchColor(int column) {
        const QImage image = dialog_->grab().toImage();
        QWidget* swatch = dialog_->findChild<QWidget*>(QStringLiteral("swatch%1").arg(column));
        return image.pixelColor(swatch->mapTo(dialog_.get(), swatch->rect().center()));
    }

    int beeps_ = 0;
    ScriptedPrompts prompts_;
    std::unique_ptr<CVantrelDlg> dialog_;
};

// Runs answer on the modal window that opens next, from inside its own event loop. The main
// window, modal itself as the program runs it, is not that window.
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !qobject_cast<CVantrelDlg*>(modal)) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

}  // namespace vantrel
