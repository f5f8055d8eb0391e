// SPDX-License-Identifier: MIT
// The Merge Conflicts window.

#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "table_merge.h"
#include "widgets/swatch_strip.h"

class QLabel;
class QPushButton;
class QTableView;
class QUndoCommand;

namespace vantrel {

class UniformDocument;

// The conflicts of a merge, one row per part in dispute: the uniform, the part, the base's word
// and each mod's, and whose word the table holds now, which follows every edit and undo.
class MergeConflictModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { UniformColumn, PartColumn, BaseColumn, FirstModColumn };
    // The colour a word paints its part with; none for an absent uniform.
    enum Role { SwatchColorRole = Qt::UserRole };

    MergeConflictModel(UniformDocument& document, const std::vector<MergeConflict>& conflicts,
                       const QStringList& modNames, QObject* parent = nullptr);

    int HeldColumn() const { return FirstModColumn + static_cast<int>(modNames_.size()); }
    int EntryAt(int row) const { return cells_[row].entry; }
    int PartAt(int row) const { return cells_[row].column; }
    // The word of the row's base or mod column; none where the uniform is absent or the column
    // holds no word.
    CellWord WordAt(int row, int column) const;
    // "base" or the mod's file name, for the column.
    QString SourceName(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Cell {
        int entry;
        int column;
        CellWord base;
        std::vector<CellWord> mods;
    };

    QString HeldBy(int row) const;

    UniformDocument& document_;
    std::vector<Cell> cells_;
    QStringList modNames_;
};

// A word's swatch, then its text.
class WordSwatchDelegate : public SwatchItemDelegate {
public:
    using SwatchItemDelegate::SwatchItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The window "Merge Conflicts": the user picks the winner of a part, or of every part of the
// uniform in dispute, from the base or a mod; each choice is one step of the history. Made
// right after the merge's step, it stands for the table that step made: undone, the window
// takes no choice until Redo brings the merge back, and it closes once the merge cannot come
// back.
class MergeWindow : public QWidget {
    Q_OBJECT

public:
    // Each choice passes the gate first: false (a value being typed in the editor was refused)
    // stops it.
    MergeWindow(UniformDocument& document, const std::vector<MergeConflict>& conflicts,
                const QStringList& modNames, std::function<bool()> gate, QWidget* parent = nullptr);

    QTableView* ConflictView() const { return view_; }
    MergeConflictModel& Conflicts() const { return *model_; }

    // The current cell's base or mod wins its part, or every disputed part of its uniform.
    void UseForPart();
    void UseForUniform();
    // False while the merge is undone.
    bool TakesChoices() const;

private:
    void UpdateButtons();
    void FollowHistory();
    // The word of the current column for the rows, into the table, as one step.
    void Use(const std::vector<int>& rows, const QString& stepText);

    UniformDocument& document_;
    std::function<bool()> gate_;
    MergeConflictModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* usePart_ = nullptr;
    QPushButton* useUniform_ = nullptr;
    QLabel* undoneNote_ = nullptr;
    // The history's length with the merge done, and the merge's own step.
    int mergeIndex_ = 0;
    const QUndoCommand* mergeStep_ = nullptr;
};

}  // namespace vantrel
