// SPDX-License-Identifier: MIT
// The main window: the index list, the 24 offset fields and the swatch strip.

#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <vector>

#include "color_science.h"
#include "commands/editor_commands.h"
#include "document/uniform_document.h"
#include "uniform_table.h"

class QComboBox;
class QLabel;
class QMenu;

namespace vantrel {

class EditorActions;
class EditorState;
class FigureWindow;
class FileSession;
class OffsetEditor;
class OverviewWindow;
class SafeFileWriter;
class UniformDocument;
class UserPrompts;

// The main window: it places the template's controls (the index list, the 24 offset fields and
// the swatch strip), holds the keys, the menus and drag and drop, and owns the Overview and the
// Figure. The offset editor, the file session and the commands do the work.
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
    const UniformTable& Table() const;
    bool IsModified() const;
    const QString& CurrentPath() const;
    // What the windows show: the current uniform, the pins and the vision.
    EditorState& State() { return *state_; }
    int CurrentEntry() const;
    ColorVision Vision() const;
    // Shows the uniforms and what changed in them seen with the vision; the table stays as it is.
    void SetVision(ColorVision vision);
    // Uniforms shown beside the current one in the figure preview, oldest first.
    const std::vector<int>& PinnedEntries() const;
    // Opening files, the recent files, the disk watch and the recovery copies.
    FileSession& Files() { return *files_; }
    // The overview window, once View > Overview has opened it.
    OverviewWindow* Overview() const { return overview_; }
    // The figure preview, once View > Figure has opened it.
    FigureWindow* Figure() const { return figure_; }

    // Every way of ending the window comes through here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The template's controls, named, with the offset editor over the fields and the strip.
    void PlaceControls();
    void ShowOverview();
    void ShowFigure();
    // Chooses the entry as the index list does: the value being typed is committed first.
    // False when that value was refused, and the entry stays as it was.
    bool ChooseEntry(int entry);
    // The window menu where the keyboard asks for it: below the control that has the focus.
    void ShowSystemMenuAtFocus();

    QIcon icon_;
    UniformDocument* document_;
    EditorState* state_;
    FileSession* files_ = nullptr;
    OffsetEditor* offsets_ = nullptr;
    EditorActions* actions_ = nullptr;
    CommandContext commands_;

    QWidget* client_ = nullptr;
    QComboBox* indexList_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    FigureWindow* figure_ = nullptr;
    bool firstFramePainted_ = false;
    std::function<void()> beep_;
};

}  // namespace vantrel
