#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <functional>

#include "uniform_table.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPainter;

namespace vantrel {

// The main window: the one table being edited, the index list, the 24 offset fields and the
// swatch strip, with the File menu.
class CVantrelDlg : public QDialog {
    Q_OBJECT

public:
    explicit CVantrelDlg(QWidget* parent = nullptr);

    // What a refused offset sounds like; QApplication::beep unless replaced.
    void SetBeep(std::function<void()> beep);

    const UniformTable& Table() const { return table_; }
    bool IsModified() const { return modified_; }
    int CurrentEntry() const { return currentEntry_; }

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
    void OnFileExit();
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
    // What each field showed last, from a show or an accepted commit: the text a refused value
    // is undone to, and the text that needs no commit.
    std::array<QString, PartColumnCount * ColorChannelCount> shownTexts_;
};

}  // namespace vantrel
