// SPDX-License-Identifier: MIT
// The main window: the index list, the 24 offset fields and the swatch strip.

#pragma once

#include <QDialog>
#include <QIcon>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "color_science.h"
#include "commands/edit_commands.h"
#include "commands/editor_actions.h"
#include "document/safe_file_writer.h"
#include "document/uniform_document.h"
#include "uniform_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace vantrel {

class DiskFileWatch;
class EditorState;
class FigureWindow;
class OffsetFields;
class OverviewWindow;
class RecoveryStore;
class SwatchStrip;
class UserPrompts;

// The offset field's object name, as "offset.1.red" for the column and channel.
QString OffsetFieldName(int column, ColorChannel channel);
// The object name of the View > Colour Vision command for the vision, as "view.vision.protan".
QString VisionCommandName(ColorVision vision);

// The main window: it shows the document (the index list, the 24 offset fields and the swatch
// strip) and passes the user's File and Edit commands to it.
class CVantrelDlg : public QDialog {
    Q_OBJECT

public:
    explicit CVantrelDlg(QWidget* parent = nullptr);
    ~CVantrelDlg() override;

    // What a refused offset sounds like; QApplication::beep unless replaced.
    void SetBeep(std::function<void()> beep);
    // Questions, messages and file and colour dialogs; Qt's boxes unless replaced. Not owned.
    void SetUserPrompts(UserPrompts& prompts);
    // How Save and Save As reach the disk; not owned.
    void SetFileWriter(SafeFileWriter& writer);

    UniformDocument& Document() { return *document_; }
    const UniformTable& Table() const { return document_->Table(); }
    bool IsModified() const { return document_->IsModified(); }
    // What the windows show: the current uniform, the pins and the vision.
    EditorState& State() { return *state_; }
    int CurrentEntry() const;
    ColorVision Vision() const;
    // Shows the uniforms and what changed in them seen with the vision; the table stays as it is.
    void SetVision(ColorVision vision);
    // The overview window, once View > Overview has opened it.
    OverviewWindow* Overview() const { return overview_; }
    // The figure preview, once View > Figure has opened it.
    FigureWindow* Figure() const { return figure_; }
    // Uniforms shown beside the current one in the figure preview, oldest first.
    const std::vector<int>& PinnedEntries() const;
    const QString& CurrentPath() const { return document_->Path(); }

    // Reads the file at path into the table, as Open does once its questions are answered; a file
    // that cannot be read shows the usual message and leaves the table as it was. Tables left by
    // editors that ended without saving are offered first; one recovered is opened instead.
    bool OpenFile(const QString& path);
    // Asks about each table left by an editor that ended without saving; true when one was
    // recovered into this window.
    bool OfferRecovery();
    // The recovery file another editor was asked to hand over, taken without a question.
    bool RecoverCopy(const QString& copy);
    RecoveryStore& Recovery() { return *recovery_; }

    // Every way of ending the window comes through here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitDialog();
    // Every command of the window, once; the menus, the window menu and the keys come from it.
    void DeclareCommands();
    // Undo or Redo, whose text follows the step it would take.
    EditorCommand HistoryCommand(HistoryStep step);
    QMenuBar* BuildMenuBar();
    void AddRecentFileCommands(QMenu* file);
    void UpdateRecentFileCommands();
    void OnRecentFile(const QString& path);
    // Commits the value being typed and asks before unsaved changes are dropped; true when
    // a file may be loaded.
    bool MayLoadAnotherFile();
    // The file at path is the document's file now, as it is on disk.
    void TookFile(const QString& path);
    void AskReloadIfChanged();
    // The entry shown stays where it can when the entries in use change.
    void FollowEntryCount();
    // Makes the entry the current one and shows it, even where it was already.
    void ShowEntry(int entry);
    // The list and the fields show the state's current entry.
    void ShowCurrentEntry();
    void OnViewOverview();
    void OnViewFigure();
    // Chooses the entry as the index list does: the value being typed is committed first.
    // False when that value was refused, and the entry stays as it was.
    bool ChooseEntry(int entry);
    // Commits the offset field being edited, as if it lost the focus; false when its value
    // was refused, and whatever asked must not go on.
    bool CommitEditedField();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void OnOffsetCommitted(int column, ColorChannel channel, int value);
    void OnOffsetNudged(int column, ColorChannel channel, int delta);
    void OnStepRevisited(int entry, int column, ColorChannel channel);
    void PickPartColor(int column);
    // The column's colour from its fields' texts as they stand.
    std::uint16_t FieldsPixel(int column) const;
    void UpdateSwatch(int column);
    void ShowSwatch(int column, std::uint16_t pixel);
    // The current entry's fields are marked where they differ from the compared table.
    void MarkChangedFields();
    void ShowSystemMenu(const QPoint& globalPosition);
    // The window menu where the keyboard asks for it: below the control that has the focus.
    void ShowSystemMenuAtFocus();
    bool HasEntry() const;

    QAction* Command(const QString& name) const;

    QIcon icon_;
    UniformDocument* document_ = nullptr;
    EditorState* state_ = nullptr;
    EditorActions* actions_ = nullptr;

    QWidget* client_ = nullptr;
    QComboBox* indexList_ = nullptr;
    OffsetFields* fields_ = nullptr;
    SwatchStrip* swatchStrip_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    QLabel* visionNote_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    FigureWindow* figure_ = nullptr;
    std::vector<QAction*> recentFileCommands_;
    QAction* recentFilesStart_ = nullptr;
    DiskFileWatch* diskWatch_ = nullptr;
    RecoveryStore* recovery_ = nullptr;
    bool reloadPending_ = false;
    // The files whose reading surprises were told, this session.
    QSet<QString> notedFiles_;
    bool firstFramePainted_ = false;
    std::function<void()> beep_;
    std::unique_ptr<UserPrompts> qtPrompts_;
    UserPrompts* prompts_ = nullptr;
};

}  // namespace vantrel
