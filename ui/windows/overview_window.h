// SPDX-License-Identifier: MIT
// View > Overview: every uniform with its swatches, and the look-alike pairs.

#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "color_science.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListView;
class QPushButton;
class QTableView;
class QTabWidget;

namespace vantrel {

class EditorState;
class LookAlikeModel;
class UniformDocument;
class UniformListModel;

// The window "Uniforms": every uniform in use with its swatches, and the pairs that look most
// alike. It shows the document as the editor's state has it (current uniform, vision) and tells
// the main window what the user chose; pins and the look-alike measure go to the state directly.
class OverviewWindow : public QWidget {
    Q_OBJECT

public:
    OverviewWindow(UniformDocument& document, EditorState& state, QWidget* parent = nullptr);

    // A click or Enter on a row of the uniforms; false when the editor refused to go there.
    std::function<bool(int entry)> onEntryChosen;
    // Enter on a row of the uniforms: the user goes on in the editor, with the uniform chosen
    // or with the value that kept it from being chosen.
    std::function<void(bool chosen)> onEditorWanted;
    // A click or Enter on a pair of look-alikes.
    std::function<void(int first, int second)> onPairChosen;
    // Before Separate All changes the table: false when the editor cannot let it (a value being
    // typed there was refused).
    std::function<bool()> onEditWanted;

    QListView* UniformList() const { return uniformList_; }
    QTableView* LookAlikeList() const { return lookAlikeList_; }
    LookAlikeModel& LookAlikes() const { return *lookAlikes_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Follows the main window's choice without choosing anything itself.
    void ShowCurrentEntry(int entry);
    void ShowMeasure();
    void NameViewedVision(ColorVision vision);
    void PinCurrentRow();
    // "Uniforms", and the other file's name while one is compared.
    void UpdateTitle();
    void SeparateAll();

    UniformDocument& document_;
    EditorState& state_;
    QTabWidget* tabs_ = nullptr;
    UniformListModel* uniforms_ = nullptr;
    LookAlikeModel* lookAlikes_ = nullptr;
    QListView* uniformList_ = nullptr;
    QTableView* lookAlikeList_ = nullptr;
    std::array<QCheckBox*, 8> partBoxes_{};
    QComboBox* measuredFor_ = nullptr;
    QDoubleSpinBox* target_ = nullptr;
    QPushButton* separateAll_ = nullptr;
};

}  // namespace vantrel
