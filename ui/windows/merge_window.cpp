// SPDX-License-Identifier: MIT
// The Merge Conflicts window.

#include "windows/merge_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "document/uniform_document.h"
#include "part_colors.h"
#include "platform/accessible_window.h"
#include "platform/editor_words.h"
#include "widgets/swatch_strip.h"

namespace vantrel {
namespace {

// Lists the parts that mods coloured differently and writes a chosen word back into the document's
// table. The model flattens the conflicts into fixed rows at construction and reads the live table
// only to tell whose word is held. The delegate asks the model for a colour and draws a swatch
// where one exists. The window turns the current cell into a new table, handed to the document as
// a single step. Its view of the undo history decides whether it takes choices, waits for Redo or
// closes.
constexpr int CellSwatchSize = 14;
// The margin goes on both sides of the swatch, so a swatch takes 14 + 2 * 3 = 20 pixels. Painting
// and the size hint must use the same sum, or the text is cut off.
constexpr int CellMargin = 3;

QString CellWordText(const CellWord& word) {
    return word ? QString::fromStdString(WordText(*word)) : MergeConflictModel::tr("absent");
}

// PartRgb works on a table, so the word is set into a one-entry table at its own column and read
// back from there.
QColor WordColor(int column, PartColor word) {
    UniformTable one;
    one.entryCount = 1;
    one.entries[0][column] = word;
    const Rgb8 color = PartRgb(one, 0, column);
    return QColor(color.red, color.green, color.blue);
}

}  // namespace

// Makes one row per disputed part: a conflict with three columns and one with a single column give
// four rows. The rows never change afterwards, so row numbers stay valid for the model's life. The
// document is held by reference and must outlive the model.
MergeConflictModel::MergeConflictModel(UniformDocument& document,
                                       const std::vector<MergeConflict>& conflicts,
                                       const QStringList& modNames, QObject* parent)
    : QAbstractTableModel(parent), document_(document), modNames_(modNames) {
    for (const MergeConflict& conflict : conflicts) {
        for (int column : conflict.columns) {
            Cell cell{conflict.entry, column, {}, {}};
            if (conflict.base) cell.base = (*conflict.base)[column];
            // A mod without the uniform still adds an empty word, which keeps the words in step
            // with the mod columns.
            for (const UniformCell& mod : conflict.mods)
                cell.mods.push_back(mod ? CellWord((*mod)[column]) : CellWord());
            cells_.push_back(cell);
        }
    }
    // Whose word a part holds follows every change of the table.
    connect(&document_, &UniformDocument::uniformChanged, this, [this] {
        // Without rows, the last index would be built from row -1. Only this column is refreshed
        // because the base and mod words are copies that no edit touches.
        if (!cells_.empty())
            emit dataChanged(index(0, HeldColumn()), index(rowCount() - 1, HeldColumn()));
    });
}

// Accepts any column, so callers can pass the current cell's unchecked. With two mods the mod
// columns are 3 and 4: column 1 gives mod -2 and the held column 5 gives mod 2, both outside the
// list, so no word. The row must be valid.
CellWord MergeConflictModel::WordAt(int row, int column) const {
    const Cell& cell = cells_[row];
    if (column == BaseColumn) return cell.base;
    const int mod = column - FirstModColumn;
    if (mod < 0 || mod >= static_cast<int>(cell.mods.size())) return {};
    return cell.mods[mod];
}

QString MergeConflictModel::SourceName(int column) const {
    if (column == BaseColumn) return tr("base");
    return modNames_.value(column - FirstModColumn);
}

// Compares the table's present word with each source, so several names can appear when sources
// agree, and "edited" when none matches.
QString MergeConflictModel::HeldBy(int row) const {
    const Cell& cell = cells_[row];
    const UniformTable& table = document_.Table();
    // Entries count from 0, so entry 10 is already absent from a table of 10. The test must come
    // before the table is indexed.
    if (cell.entry >= table.entryCount) return tr("absent");
    const PartColor held = table.entries[cell.entry][cell.column];
    QStringList names;
    for (int column = BaseColumn; column < HeldColumn(); ++column)
        if (WordAt(row, column) == held) names << SourceName(column);
    return names.isEmpty() ? tr("edited") : names.join(QStringLiteral(", "));
}

int MergeConflictModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int MergeConflictModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : HeldColumn() + 1;
}

QVariant MergeConflictModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Cell& cell = cells_[index.row()];
    const int column = index.column();
    // The bounds leave out the uniform and part columns on the left and the held column on the
    // right.
    const bool wordColumn = column >= BaseColumn && column < HeldColumn();
    switch (role) {
        case Qt::DisplayRole:
            if (column == UniformColumn) return cell.entry;
            if (column == PartColumn) return PartName(cell.column);
            if (wordColumn) return CellWordText(WordAt(index.row(), column));
            return HeldBy(index.row());
        case Qt::AccessibleTextRole:
            // A word alone doesn't say which column it came from, so the source's name is put
            // before it for screen readers.
            if (wordColumn)
                return tr("%1: %2").arg(SourceName(column),
                                        CellWordText(WordAt(index.row(), column)));
            return data(index, Qt::DisplayRole).toString();
        case SwatchColorRole: {
            if (!wordColumn) return {};
            const CellWord word = WordAt(index.row(), column);
            // An invalid value means no swatch, which sends the delegate to plain painting.
            return word ? QVariant(WordColor(cell.column, *word)) : QVariant();
        }
        default:
            return {};
    }
}

QVariant MergeConflictModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == UniformColumn) return tr("Uniform");
    if (section == PartColumn) return tr("Part");
    if (section == BaseColumn) return tr("Base");
    // Tested before the fallback, since the held column lies one past the last mod name and would
    // get an empty title.
    if (section == HeldColumn()) return tr("Table holds");
    return SourceName(section);
}

void WordSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant color = index.data(MergeConflictModel::SwatchColorRole);
    if (!color.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionViewItem cell = PaintCellWithoutText(painter, option, index);
    // The swatch is centred vertically: in a row 30 pixels high it starts (30 - 14) / 2 = 8 pixels
    // down.
    const QRect swatch(cell.rect.left() + CellMargin,
                       cell.rect.top() + (cell.rect.height() - CellSwatchSize) / 2, CellSwatchSize,
                       CellSwatchSize);
    PaintSwatch(*painter, swatch, color.value<QColor>(), cell.palette);
    PaintCellText(*painter, cell, cell.rect.adjusted(CellSwatchSize + 2 * CellMargin, 0, 0, 0),
                  cell.text);
}

QSize WordSwatchDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(MergeConflictModel::SwatchColorRole).isValid())
        size.setWidth(size.width() + CellSwatchSize + 2 * CellMargin);
    // Cells without a swatch get the minimum height of 20 pixels too; the width of 0 leaves the
    // computed width as it is.
    return size.expandedTo(QSize(0, CellSwatchSize + 2 * CellMargin));
}

// The gate is called without a test for emptiness, so a callable one must be passed.
MergeWindow::MergeWindow(UniformDocument& document, const std::vector<MergeConflict>& conflicts,
                         const QStringList& modNames, std::function<bool()> gate, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      gate_(std::move(gate)),
      model_(new MergeConflictModel(document, conflicts, modNames, this)) {
    setObjectName(QStringLiteral("mergeWindow"));
    ExposeAsWindow(*this);
    // Closing deletes the window, so it must be created with new, and a plain pointer kept
    // elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Merge Conflicts"));

    auto* note = new QLabel(
        tr("The mods changed these parts in different ways; the table holds the first mod's "
           "word. Choose the word that should win."));
    note->setWordWrap(true);
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("conflictList"));
    view_->setAccessibleName(tr("Merge conflicts"));
    // The model is set before the selection model is connected further down, because setModel
    // installs a new selection model.
    view_->setModel(model_);
    view_->setItemDelegate(new WordSwatchDelegate(view_));
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    // Runs after the delegate is set, so the widths include the room for swatches.
    view_->resizeColumnsToContents();
    note->setBuddy(view_);

    usePart_ = new QPushButton(tr("Use for This &Part"));
    usePart_->setObjectName(QStringLiteral("useForPart"));
    useUniform_ = new QPushButton(tr("Use for Every Conflict of This &Uniform"));
    useUniform_->setObjectName(QStringLiteral("useForUniform"));
    connect(usePart_, &QPushButton::clicked, this, &MergeWindow::UseForPart);
    connect(useUniform_, &QPushButton::clicked, this, &MergeWindow::UseForUniform);
    // Enter or a double click on a word takes it for its part.
    connect(view_, &QTableView::activated, this, [this] { UseForPart(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MergeWindow::UpdateButtons);
    // The conflicts belong to the table they were found in.
    connect(&document, &UniformDocument::tableReset, this, &QWidget::close);
    // The history's index counts the steps done, so the latest one sits at index - 1: with two
    // edits before the merge, the index is 3 and the merge is command 2. The window must be made
    // before another step is pushed.
    mergeIndex_ = document.History().index();
    mergeStep_ = document.History().command(mergeIndex_ - 1);
    connect(&document.History(), &QUndoStack::indexChanged, this, &MergeWindow::FollowHistory);
    undoneNote_ = new QLabel(tr("The merge was undone. Redo brings these conflicts back."));
    undoneNote_->setObjectName(QStringLiteral("mergeUndone"));
    undoneNote_->setWordWrap(true);
    undoneNote_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(usePart_);
    buttons->addWidget(useUniform_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(undoneNote_);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(640, 360);

    // Moving to the first cell fires currentChanged, so the buttons and the merge's step have to
    // be in place by now.
    if (model_->rowCount() > 0)
        view_->setCurrentIndex(model_->index(0, MergeConflictModel::FirstModColumn));
    view_->setFocus(Qt::OtherFocusReason);
    // With no rows, no current cell was set and no signal came, so the buttons are disabled here.
    UpdateButtons();
}

// With the merge at index 3, two later choices raise the index to 5 and choices stay open, while
// undoing to 2 stops them. The step is compared as well, because another step can bring the index
// back to 3.
bool MergeWindow::TakesChoices() const {
    const QUndoStack& history = document_.History();
    return history.index() >= mergeIndex_ && history.command(mergeIndex_ - 1) == mergeStep_;
}

void MergeWindow::FollowHistory() {
    // A new step after the undone merge took the merge's place: its conflicts are gone for good.
    const QUndoStack& history = document_.History();
    // Undone steps still count in count(), so an undone merge passes this test and the window
    // waits. Clearing the history or pushing a different step in its place fails it.
    if (history.count() < mergeIndex_ || history.command(mergeIndex_ - 1) != mergeStep_) {
        close();
        // The deletion after close() is deferred, so returning from here is still valid.
        return;
    }
    const bool takes = TakesChoices();
    undoneNote_->setVisible(!takes);
    view_->setEnabled(takes);
    UpdateButtons();
}

void MergeWindow::UpdateButtons() {
    const QModelIndex current = view_->currentIndex();
    // Uniform, part and held columns have no word, and neither has an absent uniform, so on these
    // cells both buttons are off.
    const bool word = current.isValid() && model_->WordAt(current.row(), current.column());
    usePart_->setEnabled(word && TakesChoices());
    useUniform_->setEnabled(word && TakesChoices());
}

void MergeWindow::UseForPart() {
    const QModelIndex current = view_->currentIndex();
    // Checked again because Enter or a double click gets here without passing through the button's
    // enabled state.
    if (!current.isValid() || !TakesChoices()) return;
    const int row = current.row();
    Use({row}, tr("Take %1 for %2 of uniform %3")
                   .arg(model_->SourceName(current.column()), PartName(model_->PartAt(row)))
                   .arg(model_->EntryAt(row)));
}

void MergeWindow::UseForUniform() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !TakesChoices()) return;
    const int entry = model_->EntryAt(current.row());
    std::vector<int> rows;
    // Rows are matched by uniform over the whole list, so the current row is included.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->EntryAt(row) == entry) rows.push_back(row);
    Use(rows, tr("Take %1 for uniform %2").arg(model_->SourceName(current.column())).arg(entry));
}

void MergeWindow::Use(const std::vector<int>& rows, const QString& stepText) {
    // The gate comes before the copy of the table: a change it makes to the document would
    // otherwise be overwritten by the older copy.
    if (!gate_()) return;
    const int column = view_->currentIndex().column();
    UniformTable after = document_.Table();
    for (int row : rows) {
        const CellWord word = model_->WordAt(row, column);
        const int entry = model_->EntryAt(row);
        // Each row is judged alone: one without a word, or whose uniform the table no longer has,
        // keeps what it holds while the others are written.
        if (word && entry < after.entryCount) after.entries[entry][model_->PartAt(row)] = *word;
    }
    document_.ReplaceTable(after, stepText);
}

}  // namespace vantrel
