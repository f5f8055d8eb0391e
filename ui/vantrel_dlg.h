#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "safe_file_writer.h"
#include "uniform_table.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPainter;

namespace vantrel {

class UserPrompts;

// The main window: the one table being edited, the index list, the 24 offset fields and the
// swatch strip, with the File menu.
class CVantrelDlg : public QDialog {
    Q_OBJECT

public:
    explicit CVantrelDlg(QWidget* parent = nullptr);
    ~CVantrelDlg() override;

    // What a refused offset sounds like; QApplication::beep unless replaced.
    void SetBeep(std::function<void()> beep);
    // Questions, messages and file dialogs; Qt's boxes unless replaced. Not owned.
    void SetUserPrompts(UserPrompts& prompts);
    // How Save and Save As reach the disk; not owned.
    void SetFileWriter(SafeFileWriter& writer);

    const UniformTable& Table() const { return table_; }
    bool IsModified() const { return modified_; }
    int CurrentEntry() const { return currentEntry_; }
    const QString& CurrentPath() const { return currentPath_; }

    // Reads the file at path into the table, as Open does once its questions are answered; a file
    // that cannot be read shows the usual message and leaves the table as it was.
    bool OpenFile(const QString& path);

    void FillIndexList();
    void EnableSaveCommands();
    // IDM_ABOUTBOX (any of its low four bits) opens the About box; SC_CLOSE closes the window.
    void OnSysCommand(int command);

    // Every way of ending the window comes through here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnCommand(int command);
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExit();
    // Commits the offset field being edited, as if it lost the focus; false when its value
    // was refused, and whatever asked must not go on.
    bool CommitEditedField();
    void ReportWriteFailure(SafeFileWriter::Result result, const QString& path,
                            const QString& unableToOpen);
    void OnSelchangeIndexList();
    // Returns whether the field's value may stand; a refused value keeps the focus there.
    bool OnKillfocusOffsetField(int id);
    void OnFocusChanged(QWidget* old, QWidget* now);
    void OnPaint();
    void DrawSwatches(QPainter& painter);
    void ShowSystemMenu(const QPoint& globalPosition);

    QLineEdit* OffsetField(int id) const;

    QIcon icon_;
    QString currentPath_;
    bool modified_ = false;
    int currentEntry_ = 0;
    UniformTable table_;

    QWidget* client_ = nullptr;
    QComboBox* indexList_ = nullptr;
    std::array<QLineEdit*, PartColumnCount * ColorChannelCount> offsetFields_{};
    QWidget* swatchStrip_ = nullptr;
    std::array<QWidget*, PartColumnCount> swatches_{};
    QMenu* systemMenu_ = nullptr;
    std::function<void()> beep_;
    std::unique_ptr<UserPrompts> qtPrompts_;
    UserPrompts* prompts_ = nullptr;
    std::unique_ptr<SafeFileWriter> safeWriter_;
    SafeFileWriter* writer_ = nullptr;
    // The field the focus is in or last was, unless it has moved on to another control since.
    QLineEdit* editedField_ = nullptr;
    // What each field showed last, from a show or an accepted commit: the text a refused value
    // is undone to, and the text that needs no commit.
    std::array<QString, PartColumnCount * ColorChannelCount> shownTexts_;
};

}  // namespace vantrel
