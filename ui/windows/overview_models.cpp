// SPDX-License-Identifier: MIT
// The models of the Overview: every uniform, and the look-alike pairs.

#include "windows/overview_models.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "document/uniform_document.h"
#include "part_colors.h"
#include "platform/editor_words.h"
#include "widgets/color_view.h"
#include "widgets/swatch_strip.h"

namespace vantrel {
namespace {

// Turns the document's table into rows for two views and paints the swatches in them. Both models
// listen to the document's signals: the list model keeps a row count and a vision and reads
// colours when a view asks, while the pair model holds a measure and the ordered pairs taken from
// it. The delegates fetch colours from the models through custom roles, so the order of the
// colours in those lists is a contract between data() and paint().
constexpr int RowSwatchSize = 16;
// From one swatch's left edge to the next: 5 pixels stay free between swatches of 16.
constexpr int RowSwatchPitch = 21;
constexpr int RowMargin = 3;
constexpr int ComparedGap = 16;

}  // namespace

// The row count is taken here and afterwards only in ResetRows, so views never see it move outside
// a model reset.
UniformListModel::UniformListModel(UniformDocument& document, QObject* parent)
    : QAbstractListModel(parent), document_(document), rowCount_(document.Table().entryCount) {
    connect(&document_, &UniformDocument::uniformChanged, this,
            [this](int entry) { RowsChanged(entry, entry); });
    connect(&document_, &UniformDocument::comparedTableChanged, this,
            [this] { RowsChanged(0, rowCount_ - 1); });
    connect(&document_, &UniformDocument::tableReset, this, &UniformListModel::ResetRows);
    connect(&document_, &UniformDocument::entryCountChanged, this, &UniformListModel::ResetRows);
}

// The count is read between the begin and end calls, because views must see the old number of rows
// until beginResetModel has told them of the reset.
void UniformListModel::ResetRows() {
    beginResetModel();
    rowCount_ = document_.Table().entryCount;
    endResetModel();
}

void UniformListModel::SetVision(ColorVision vision) {
    if (vision == vision_) return;
    vision_ = vision;
    RowsChanged(0, rowCount_ - 1);
}

// Clamps to the rows the views know. An empty table gives the range 0 to -1, which is dropped; so
// is entry 12 while there are 10 rows, since last becomes 9.
void UniformListModel::RowsChanged(int first, int last) {
    last = std::min(last, rowCount_ - 1);
    if (first > last) return;
    emit dataChanged(index(first), index(last));
}

int UniformListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

QVariant UniformListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_) return {};
    const int entry = index.row();
    switch (role) {
        case Qt::DisplayRole:
            return QString::number(entry);
        case Qt::FontRole: {
            // The compared path plays no part here, so rows can turn bold while no other file is
            // compared.
            if (!document_.UniformDiffers(entry)) return {};
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        case Qt::AccessibleTextRole:
            return UniformName(entry);
        case Qt::AccessibleDescriptionRole:
            return UniformDescription(document_.Table(), entry, document_.UniformDiffers(entry));
        case PartColorsRole: {
            QVariantList colors;
            for (const QColor& color : ShownPartColors(document_.Table(), entry, vision_))
                colors << color;
            return colors;
        }
        case Qt::ToolTipRole: {
            if (data(index, ComparedAbsentRole).toBool())
                return tr("Not in %1").arg(QFileInfo(document_.ComparedPath()).fileName());
            // What the swatches right of the row stand for.
            QStringList parts;
            // The list has a place for each part, valid or not, so a position in it is the column
            // PartName needs.
            const QVariantList compared = data(index, ComparedColorsRole).toList();
            for (int column = 0; column < compared.size(); ++column)
                if (compared[column].value<QColor>().isValid())
                    parts << PartName(column) + ' ' +
                                 compared[column].value<QColor>().name().toUpper();
            if (parts.isEmpty()) return {};
            // Both arguments go into one arg call, so a file name that itself contains %2 is left
            // as it is.
            return tr("In %1: %2")
                .arg(QFileInfo(document_.ComparedPath()).fileName(),
                     parts.join(QStringLiteral(", ")));
        }
        case ComparedAbsentRole:
            return !document_.ComparedPath().isEmpty() &&
                   document_.UniformAbsentFromCompared(entry);
        case ComparedColorsRole: {
            if (document_.ComparedPath().isEmpty() || !document_.UniformDiffers(entry) ||
                document_.UniformAbsentFromCompared(entry))
                return {};
            const auto compared = ShownPartColors(document_.ComparedTable(), entry, vision_);
            QVariantList colors;
            // Differences are judged on the table's own values, not on the colours as seen, so a
            // part keeps its swatch even where vision_ makes both look the same. If only column 2
            // differs, the colours at 0 and 1 are invalid, the one at 2 is the compared file's,
            // and the rest are invalid.
            for (int column = 0; column < PartColumnCount; ++column)
                colors << (document_.Table().entries[entry][column] !=
                                   document_.ComparedTable().entries[entry][column]
                               ? compared[column]
                               : QColor());
            return colors;
        }
        default:
            return {};
    }
}

// The compared table has no connection here, as the pairs rest on the document's own table alone.
// The closing Remeasure creates measure_, which the other methods use without checking for null.
LookAlikeModel::LookAlikeModel(UniformDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document_, &UniformDocument::uniformChanged, this,
            [this](int entry) { UniformChanged(entry); });
    connect(&document_, &UniformDocument::tableReset, this, [this] { Remeasure(); });
    connect(&document_, &UniformDocument::entryCountChanged, this, [this] { Remeasure(); });
    Remeasure();
}

void LookAlikeModel::SetVision(MeasuredVision vision) {
    if (vision == vision_) return;
    vision_ = vision;
    Remeasure();
}

void LookAlikeModel::SetParts(PartSet parts) {
    if (parts == parts_) return;
    parts_ = parts;
    Remeasure();
}

// The target decides which rows are marked, not which pairs there are or their order, so nothing
// is measured or reset. With no pairs the last row would be -1, which has no valid index.
void LookAlikeModel::SetTarget(double target) {
    if (target == target_) return;
    target_ = target;
    if (!pairs_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void LookAlikeModel::Remeasure() {
    measure_ = std::make_unique<LookAlikeMeasure>(document_.Table(), vision_, parts_);
    Reorder();
}

// Entries past those measured are ignored; a new entry count comes through Remeasure instead. The
// pairs are ordered afresh because one changed uniform can move each pair it belongs to.
void LookAlikeModel::UniformChanged(int entry) {
    if (entry >= measure_->entryCount()) return;
    measure_->UpdateEntry(document_.Table(), entry);
    Reorder();
}

// A full reset, since many rows may move at once; views lose their selection with it. With no
// parts chosen there is nothing to compare, so the list is empty.
void LookAlikeModel::Reorder() {
    beginResetModel();
    pairs_ = parts_.IsEmpty() ? std::vector<LookAlikePair>() : measure_->ClosestPairs();
    endResetModel();
}

int LookAlikeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(pairs_.size());
}

int LookAlikeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LookAlikeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LookAlikePair& pair = pairs_[index.row()];
    // Strictly closer: with a target of 5, a distance of 4.9 is marked and one of exactly 5 is
    // not.
    const bool belowTarget = pair.distance < target_;
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case PairColumn:
                    return tr("%1 and %2").arg(pair.first).arg(pair.second);
                case DistanceColumn:
                    return DistanceString(pair.distance);
                case VisionColumn:
                    if (!vision_.IsEveryone()) return {};
                    return VisionName(pair.vision);
                default:
                    return {};
            }
        case Qt::DecorationRole:
            if (index.column() != DistanceColumn || !belowTarget) return {};
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        case Qt::TextAlignmentRole:
            return index.column() == DistanceColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::AccessibleTextRole: {
            // The swatch cell has no display text, so it needs words for a screen reader.
            if (index.column() != SwatchColumn) return {};
            QStringList parts;
            for (const int column : parts_.Columns()) parts << PartName(column);
            return tr("%1 of uniforms %2 and %3")
                .arg(parts.join(QStringLiteral(", ")))
                .arg(pair.first)
                .arg(pair.second);
        }
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            QStringList parts;
            for (const PartDistance& part : measure_->PartDistances(pair.first, pair.second))
                parts << QStringLiteral("%1 %2").arg(PartName(part.column),
                                                     DistanceString(part.distance));
            QString text = parts.join(QStringLiteral(", "));
            if (belowTarget)
                text = tr("Closer than the target of %1: ").arg(DistanceString(target_)) + text;
            // The swatches show the pair as the vision that brings it closest sees it, which may
            // differ from the main window's colours.
            return text + QLatin1Char('\n') +
                   tr("Painted as seen with %1").arg(VisionName(pair.vision).toLower());
        }
        case FirstEntryRole:
            return pair.first;
        case SecondEntryRole:
            return pair.second;
        case SwatchColorsRole: {
            QVariantList colors;
            // Colours are read when asked for, in the pair's own vision. Two compared parts give
            // four colours, both of the first uniform and then both of the second;
            // PairSwatchDelegate relies on the halves being equal.
            for (const int entry : {pair.first, pair.second}) {
                const auto shown = ShownPartColors(document_.Table(), entry, pair.vision);
                for (const int column : parts_.Columns()) colors << shown[column];
            }
            return colors;
        }
        case BelowTargetRole:
            return belowTarget;
        default:
            return {};
    }
}

QVariant LookAlikeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case PairColumn:
            return tr("Uniforms");
        case SwatchColumn:
            return tr("Parts");
        case DistanceColumn:
            return tr("Distance");
        default:
            return tr("Closest for");
    }
}

// Places everything from the left edge: index, own swatches, gap, compared swatches. sizeHint adds
// up the same widths, so the two must change together.
void SwatchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QStyleOptionViewItem item = PaintCellWithoutText(painter, option, index);
    // Room for three digits whatever the number, so that in one font the swatches start at the
    // same place for 7 and for 107.
    const int textWidth = item.fontMetrics.horizontalAdvance(QStringLiteral("000")) + 2 * RowMargin;
    PaintCellText(*painter, item, item.rect.adjusted(RowMargin, 0, 0, 0), item.text);
    const QVariantList colors = index.data(UniformListModel::PartColorsRole).toList();
    const int top = item.rect.top() + (item.rect.height() - RowSwatchSize) / 2;
    for (int column = 0; column < colors.size(); ++column)
        PaintSwatch(*painter,
                    QRect(item.rect.left() + textWidth + column * RowSwatchPitch, top,
                          RowSwatchSize, RowSwatchSize),
                    colors[column].value<QColor>(), item.palette);
    // The compared file's colours stand in their parts' places, right of a gap.
    const QVariantList compared = index.data(UniformListModel::ComparedColorsRole).toList();
    // Counted from the full number of parts, not from the colours received: with eight parts this
    // is 8 * 21 + 16 = 184 pixels right of the first swatch.
    const int comparedLeft =
        item.rect.left() + textWidth + PartColumnCount * RowSwatchPitch + ComparedGap;
    // data() gives no compared colours for an absent uniform, so the word and the swatches never
    // share the space.
    if (index.data(UniformListModel::ComparedAbsentRole).toBool()) {
        painter->save();
        painter->setPen(item.palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(comparedLeft, item.rect.top(), PartColumnCount * RowSwatchPitch,
                                item.rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, UniformListModel::tr("absent"));
        painter->restore();
    }
    for (int column = 0; column < compared.size(); ++column) {
        const QColor color = compared[column].value<QColor>();
        if (color.isValid())
            PaintSwatch(
                *painter,
                QRect(comparedLeft + column * RowSwatchPitch, top, RowSwatchSize, RowSwatchSize),
                color, item.palette);
    }
}

// Room for the compared half is kept even while nothing is compared. The hint does not depend on
// the index, which lets a view use one size for all rows.
QSize SwatchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int textWidth =
        option.fontMetrics.horizontalAdvance(QStringLiteral("000")) + 2 * RowMargin;
    return QSize(textWidth + 2 * PartColumnCount * RowSwatchPitch + ComparedGap + RowMargin,
                 RowSwatchSize + 2 * RowMargin);
}

// The second half of the colours is moved right by one extra pitch. Four colours start 3, 24, 66
// and 87 pixels from the cell's left edge, the gap lying between 24 and 66.
void PairSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QStyleOptionViewItem item = PaintCellWithoutText(painter, option, index);
    const QVariantList colors = index.data(LookAlikeModel::SwatchColorsRole).toList();
    const int perUniform = colors.size() / 2;
    const int top = item.rect.top() + (item.rect.height() - RowSwatchSize) / 2;
    for (int i = 0; i < colors.size(); ++i) {
        const int gap = i >= perUniform ? RowSwatchPitch : 0;
        PaintSwatch(*painter,
                    QRect(item.rect.left() + RowMargin + i * RowSwatchPitch + gap, top,
                          RowSwatchSize, RowSwatchSize),
                    colors[i].value<QColor>(), item.palette);
    }
}

// The extra pitch is the gap between the halves: four swatches need 2 * 3 + 5 * 21 = 111 pixels.
QSize PairSwatchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int swatches = index.data(LookAlikeModel::SwatchColorsRole).toList().size();
    return QSize(2 * RowMargin + (swatches + 1) * RowSwatchPitch, RowSwatchSize + 2 * RowMargin);
}

}  // namespace vantrel
