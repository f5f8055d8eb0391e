// SPDX-License-Identifier: MIT
// The editor's commands, one row each, and the menu bar made from them.

#include "commands/editor_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QWidget>
#include <vector>

#include "commands/edit_commands.h"
#include "commands/editor_actions.h"
#include "commands/file_commands.h"
#include "commands/make_distinct.h"
#include "commands/palette_commands.h"
#include "document/editor_state.h"
#include "document/file_session.h"
#include "document/uniform_document.h"
#include "part_colors.h"
#include "platform/editor_settings.h"
#include "resources/resources.h"
#include "swatch.h"
#include "widgets/offset_editor.h"
#include "windows/about_dlg.h"

namespace vantrel {

// Turns rows of command data into actions, and lays the actions out as a menu bar.
// DeclareEditorCommands adds each row to EditorActions with its places, keys, flags, what it runs
// and its condition; BuildEditorMenuBar then fills the menus from those actions by place. The
// declaring must come first, as the File menu looks up "file.exit" by name. The rows refer to one
// shared CommandContext and ask it for the current entry when they run, not when they are
// declared. Recent files are not rows: an object owned by the File menu keeps them in step with
// the list.
class EditorCommands {
    Q_DECLARE_TR_FUNCTIONS(vantrel::EditorCommands)
};

namespace {

// Qt's key for the command where the platform has one, else the common one.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
    // A platform may bind several keys to one command; all of them are kept. The common key is
    // used only where the list is empty, so it never comes on top of the platform's own.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

// Undo or Redo, whose text follows the step it would take.
EditorCommand HistoryCommand(EditorActions& actions, const CommandContext& context,
                             HistoryStep step) {
    const bool undo = step == HistoryStep::Undo;
    const QString name = undo ? QStringLiteral("edit.undo") : QStringLiteral("edit.redo");
    QUndoStack& history = context.document->History();
    // The step's name follows the command's, as in "&Undo Body red of uniform 57".
    QObject::connect(&history, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged,
                     &actions, [&actions, step, name](const QString& stepName) {
                         // The action is looked up when the signal comes, because this row has not
                         // been added yet while the connection is made. With the actions as the
                         // connection's context, the connection ends when they go.
                         actions.Action(name)->setText(HistoryCommandText(step, stepName));
                     });
    // A value being typed has its own undo, which comes first.
    return {name,
            EditMenu,
            HistoryCommandText(step),
            undo ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}
                 : QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            NoFlag,
            [&context, step] { StepHistory(step, *context.document, *context.offsets); },
            [&history, undo] { return undo ? history.canUndo() : history.canRedo(); }};
}

// The File menu's recent files, between its last command and Exit, as the session has them.
class RecentFileCommands : public QObject {
public:
    // Expects Exit to be in the menu already, directly after its separator: the index of Exit less
    // one is used as it stands. The File menu is the parent, so this object lives as long as the
    // menu, and the session must not go before it.
    RecentFileCommands(QMenu& file, QAction& exit, FileSession& files)
        : QObject(&file), file_(file), files_(files) {
        // Exit's separator stands just before it.
        QAction* exitSeparator = file.actions().at(file.actions().indexOf(&exit) - 1);
        // Marks where the recent files begin. With two files the menu ends in start_, recent 1,
        // recent 2, Exit's separator, Exit.
        start_ = file.insertSeparator(exitSeparator);
        for (int i = 0; i < MaxRecentFiles; ++i) {
            // The slots are made once and used again for whatever file comes to their place. The
            // menu owns them as its children, so they live on while Update has them out of its
            // list of actions.
            auto* recent = new QAction(&file);
            recent->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
            // The path is read from the action when it is triggered, so a slot opens the file it
            // holds then, not the one it held when connected.
            connect(recent, &QAction::triggered, this,
                    [this, recent] { files_.OpenRecent(recent->data().toString()); });
            commands_.push_back(recent);
        }
        // There is no status bar to show a status tip; the full path shows as a tool tip too.
        file.setToolTipsVisible(true);
        // Another window may have opened files since.
        connect(&file, &QMenu::aboutToShow, this, &RecentFileCommands::Update);
        // Changes the session announces are followed at once, without waiting for the menu to
        // open.
        connect(&files, &FileSession::recentFilesChanged, this, &RecentFileCommands::Update);
        // Neither signal has come yet, so the first filling is done here.
        Update();
    }

private:
    // Rebuilds the group from nothing: takes every slot out, then puts one back for each file, in
    // the list's order. Calling it again with the same list gives the same menu.
    void Update() {
        const QStringList files = RecentFiles();
        // Only the slots in use are in the menu: screen readers list a menu's hidden items too.
        for (QAction* recent : commands_) file_.removeAction(recent);
        // With the slots out, the action after start_ is Exit's separator again. This works with
        // no files too, since start_ is then hidden but stays in the menu's list. The slots must
        // be removed first, or this would find the first of them instead.
        QAction* exitSeparator = file_.actions().value(file_.actions().indexOf(start_) + 1);
        for (int i = 0; i < MaxRecentFiles; ++i) {
            QAction* recent = commands_[i];
            // Slots past the end of the list stay out of the menu, and files past MaxRecentFiles
            // get no slot.
            const bool used = i < files.size();
            recent->setVisible(used);
            if (!used) continue;
            file_.insertAction(exitSeparator, recent);
            const QString path = QDir::toNativeSeparators(files[i]);
            QString name = QFileInfo(files[i]).fileName();
            // A single & in an action's text marks its access key; a doubled one shows as itself.
            // The file "a&b.txt" in the second slot becomes "&2 a&&b.txt", shown as "2 a&b.txt"
            // with 2 as the key.
            name.replace('&', QStringLiteral("&&"));
            // The number is put in first and the name last, so a file name that itself holds "%1"
            // or "%2" is not taken for a place to fill.
            recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            recent->setStatusTip(path);
            recent->setToolTip(path);
            // Keeps the path as the list has it, not the form with native separators made for
            // display; this is what OpenRecent gets.
            recent->setData(files[i]);
        }
        // Without files, this separator would stand directly before Exit's with nothing between
        // them.
        start_->setVisible(!files.isEmpty());
    }

    QMenu& file_;
    FileSession& files_;
    QAction* start_;
    // One action for each slot, "recentFile1" at index 0. The constructor fills it to
    // MaxRecentFiles before the first Update, which indexes it up to that count.
    std::vector<QAction*> commands_;
};

}  // namespace

UserPrompts& CommandContext::Prompts() const { return files->Prompts(); }

// A negative entry means that none is current; 0 is the first uniform and counts as one.
bool CommandContext::HasEntry() const { return state->CurrentEntry() >= 0; }

void PickShownPartColor(const CommandContext& context, int column) {
    OffsetEditor& offsets = *context.offsets;
    // The start comes from the offset editor's shown pixel, not from the document, so the picking
    // begins at what the user sees.
    const Rgb8 shown = SwatchRgb(offsets.ShownPixel(column));
    PickPartColor(
        context.owner, *context.document, context.Prompts(), context.state->CurrentEntry(), column,
        QColor(shown.red, shown.green, shown.blue),
        [&offsets, column](std::uint16_t pixel) { offsets.PreviewSwatch(column, pixel); });
    // Reached whatever the picking came to, so the swatch is refreshed after the previews even
    // when no colour was taken.
    offsets.UpdateSwatch(column);
}

QString VisionCommandName(ColorVision vision) {
    // The action is added and later looked up under this name, so both sides must build it here.
    return QStringLiteral("view.vision.") + QLatin1String(vantrel::Vision(vision).toolName);
}

void DeclareEditorCommands(EditorActions& actions, const CommandContext& context) {
    // The lambdas below outlive this call. Capturing this reference by reference reaches the
    // caller's context itself, not a local that ends with the function.
    const CommandContext& c = context;
    UniformDocument& document = *c.document;
    // An empty function, not one that returns true: such a row carries no condition at all.
    const auto always = std::function<bool()>();
    const auto hasEntry = [&c] { return c.HasEntry(); };
    // Shared by Save and Save As. A new table with no path and no edit gives false; either an edit
    // or a path is enough to make it true.
    const auto saveRule = [&document] {
        return document.HasBeenEdited() || !document.Path().isEmpty();
    };
    const std::vector<EditorCommand> commands = {
        {QStringLiteral("file.open"), FileMenu, EditorCommands::tr("&Open..."),
         StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O), CommitsTypedValue,
         [&c] {
             // Empty both when the user keeps unsaved changes and when no file is chosen; either
             // way the open table stays.
             const QString path = AskFileToOpen(c.owner, *c.document, c.Prompts());
             if (!path.isEmpty()) c.files->OpenChosen(path);
         },
         always},
        {QStringLiteral("file.save"), FileMenu, EditorCommands::tr("&Save"),
         StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), CommitsTypedValue,
         [&c] { SaveFile(c.owner, *c.document, c.Prompts()); }, saveRule},
        {QStringLiteral("file.saveAs"), FileMenu, EditorCommands::tr("Sa&ve As..."),
         StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), CommitsTypedValue,
         [&c] { SaveFileAs(c.owner, *c.document, c.Prompts()); }, saveRule},
        {QStringLiteral("file.exportPalette"),
         FileMenu,
         EditorCommands::tr("&Export Palette..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [&c] { ExportPalette(c.owner, *c.document, c.Prompts()); },
         always},
        {QStringLiteral("file.importPalette"),
         FileMenu,
         EditorCommands::tr("&Import Palette..."),
         {},
         CommitsTypedValue,
         [&c] { ImportPalette(c.owner, *c.document, c.Prompts()); },
         always},
        {QStringLiteral("file.compareWith"),
         FileMenu,
         EditorCommands::tr("Compare &With..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [&c] { CompareWithFile(c.owner, *c.document, c.Prompts()); },
         always},
        {QStringLiteral("file.compareWithDisk"),
         FileMenu,
         EditorCommands::tr("Compare With &Disk"),
         {},
         CommitsTypedValue,
         [&document] { document.CompareWithDisk(); },
         [&document] { return !document.ComparedPath().isEmpty(); }},
        {QStringLiteral("file.merge"),
         FileMenu,
         EditorCommands::tr("&Merge..."),
         {},
         CommitsTypedValue,
         [&c, &actions] { MergeFiles(c.owner, *c.document, c.Prompts(), actions.Gate()); },
         always},
        {QStringLiteral("file.exit"), FileMenu, EditorCommands::tr("E&xit"),
         StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), SeparatorBefore,
         // Posted, so that the menu has closed before the window goes; the question is the
         // window's, as it ends.
         [&c] {
             // The window is the context of the posted call, so the call is dropped if the window
             // is destroyed before it runs.
             QMetaObject::invokeMethod(
                 c.owner, [&c] { c.owner->close(); }, Qt::QueuedConnection);
         },
         always},
        HistoryCommand(actions, c, HistoryStep::Undo),
        HistoryCommand(actions, c, HistoryStep::Redo),
        {QStringLiteral("edit.setPartColor"),
         EditMenu,
         EditorCommands::tr("Set Part Co&lour..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [&c] {
             // The offset fields are numbered part by part, ColorChannelCount to each. With three
             // channels, field 7 belongs to column 7 / 3 = 2. When the focus is in none of them
             // the index is negative, and column 0 is taken.
             const int focused = c.offsets->IndexOf(QApplication::focusWidget());
             PickShownPartColor(c, focused < 0 ? 0 : focused / ColorChannelCount);
         },
         hasEntry},
        {QStringLiteral("edit.revertUniform"),
         EditMenu,
         EditorCommands::tr("Re&vert Uniform"),
         {},
         CommitsTypedValue,
         [&c] { c.document->RevertUniform(c.state->CurrentEntry()); },
         [&c] {
             // The entry is tested first, so the document is never asked about a negative one.
             return c.HasEntry() && c.document->UniformDiffersFromSaved(c.state->CurrentEntry());
         }},
        {QStringLiteral("edit.copyUniform"),
         EditMenu,
         EditorCommands::tr("&Copy Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         SeparatorBefore | CommitsTypedValue,
         [&c] { CopyUniform(*c.document, c.state->CurrentEntry()); },
         hasEntry},
        {QStringLiteral("edit.pasteUniform"),
         EditMenu,
         EditorCommands::tr("&Paste Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
         CommitsTypedValue,
         [&c] { PasteUniforms(c.owner, *c.document, c.Prompts(), c.state->CurrentEntry()); },
         hasEntry},
        {QStringLiteral("edit.makeDistinct"),
         EditMenu,
         EditorCommands::tr("Make &Distinct"),
         {},
         SeparatorBefore | CommitsTypedValue,
         [&c] { MakeCurrentUniformDistinct(c.owner, *c.document, *c.state, c.Prompts()); },
         [&c] { return c.HasEntry() && !c.state->LookAlikeParts().IsEmpty(); }},
        {QStringLiteral("view.overview"),
         ViewMenu,
         EditorCommands::tr("&Overview"),
         {},
         NoFlag,
         [&c] { c.showOverview(); },
         always},
        {QStringLiteral("view.figure"),
         ViewMenu,
         EditorCommands::tr("&Figure"),
         {},
         NoFlag,
         [&c] { c.showFigure(); },
         always},
        {QStringLiteral("window.close"),
         WindowMenu,
         EditorCommands::tr("&Close"),
         {QKeySequence(Qt::ALT | Qt::Key_F4)},
         NoFlag,
         [&c] { c.owner->close(); },
         always},
        {QStringLiteral("help.about"),
         WindowMenu | HelpMenu,
         AboutCommandText(),
         {},
         SeparatorBefore,
         [&c] {
             // Modal: exec returns once the dialog is closed, and the dialog ends with this scope.
             CAboutDlg about(c.owner);
             about.exec();
         },
         always},
        // The window manager owns the real window menu and may keep Alt+Space; Shift+F10 and
        // the menu key reach ours anyway.
        {QStringLiteral("window.menu"),
         KeysOnly,
         EditorCommands::tr("Window Menu"),
         {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
          QKeySequence(Qt::Key_Menu)},
         NoFlag,
         [&c] { c.showWindowMenu(); },
         always},
    };
    // Only from here can the actions be found by name, which the handlers connected in
    // HistoryCommand rely on. The history must not change its texts before this.
    for (const EditorCommand& command : commands) actions.Add(command);
    EditorState& state = *c.state;
    for (const VisionInfo& vision : Visions) {
        const ColorVision which = vision.vision;
        QAction* action = actions.Add({VisionCommandName(which),
                                       ColorVisionMenu,
                                       QCoreApplication::translate("Vision", vision.menuText),
                                       {},
                                       NoFlag,
                                       [&state, which] { state.SetVision(which); },
                                       always});
        action->setCheckable(true);
        // Sets the mark for the vision in force now; later changes come through the signal below.
        action->setChecked(which == state.Vision());
    }
    // Keeps the mark right when the vision changes by another way than the menu. Only the new
    // vision's action is touched here: the former one loses its mark through the exclusive group
    // made in BuildEditorMenuBar.
    QObject::connect(&state, &EditorState::visionChanged, &actions, [&actions](ColorVision vision) {
        actions.Action(VisionCommandName(vision))->setChecked(true);
    });
}

QMenuBar* BuildEditorMenuBar(QWidget* owner, const EditorActions& actions, FileSession& files) {
    auto* menuBar = new QMenuBar(owner);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* file = menuBar->addMenu(EditorCommands::tr("&File"));
    actions.FillMenu(file, FileMenu);
    // Must follow FillMenu, which puts Exit and its separator in the menu. The pointer need not be
    // kept, as the menu owns the object.
    new RecentFileCommands(*file, *actions.Action(QStringLiteral("file.exit")), files);
    actions.FillMenu(menuBar->addMenu(EditorCommands::tr("&Edit")), EditMenu);
    QMenu* view = menuBar->addMenu(EditorCommands::tr("&View"));
    actions.FillMenu(view, ViewMenu);
    view->addSeparator();
    QMenu* visions = view->addMenu(EditorCommands::tr("Colour &Vision"));
    visions->setObjectName(QStringLiteral("colourVisionMenu"));
    actions.FillMenu(visions, ColorVisionMenu);
    // A QActionGroup is exclusive unless told otherwise, so checking one vision unchecks the
    // others. It takes its members from the submenu, which must be filled by then.
    auto* group = new QActionGroup(visions);
    for (QAction* action : visions->actions()) group->addAction(action);
    // Rows placed only in WindowMenu or KeysOnly appear in no menu of this bar; About is here
    // because its row names HelpMenu as well.
    actions.FillMenu(menuBar->addMenu(EditorCommands::tr("&Help")), HelpMenu);
    return menuBar;
}

}  // namespace vantrel
