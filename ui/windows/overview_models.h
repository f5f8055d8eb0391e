// SPDX-License-Identifier: MIT
// The models of the Overview: every uniform, and the look-alike pairs.

#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "color_science.h"
#include "look_alike.h"
#include "widgets/swatch_strip.h"

namespace vantrel {

class UniformDocument;

// Every uniform in use, one row each: its index as the text, its eight part colours as painted
// and seen with the vision, and bold where it differs from the compared table. While another
// file is compared, a row also carries that file's colours of the parts that differ.
class UniformListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // ComparedColoursRole: eight colours, invalid for the parts that do not differ; none while
    // the file on disk is compared, or where the compared file lacks the uniform, which
    // ComparedAbsentRole says.
    enum Role { PartColorsRole = Qt::UserRole, ComparedColorsRole, ComparedAbsentRole };

    explicit UniformListModel(UniformDocument& document, QObject* parent = nullptr);

    void SetVision(ColorVision vision);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void RowsChanged(int first, int last);
    void ResetRows();

    UniformDocument& document_;
    ColorVision vision_ = ColorVision::Normal;
    int rowCount_ = 0;
};

// The pairs of uniforms that look most alike, closest first, under one measure (a vision or
// everyone, and a set of parts); measured again for the changed uniform only after each edit.
// Each row shows the pair, both uniforms' compared parts side by side, the distance and, for
// everyone, the vision in which they are closest; pairs closer than the target are marked.
class LookAlikeModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { PairColumn, SwatchColumn, DistanceColumn, VisionColumn, ColumnCount };
    enum Role {
        FirstEntryRole = Qt::UserRole,
        SecondEntryRole,
        // The first uniform's compared parts, then the second's, as seen in the pair's vision.
        SwatchColorsRole,
        BelowTargetRole,
    };

    explicit LookAlikeModel(UniformDocument& document, QObject* parent = nullptr);

    void SetVision(MeasuredVision vision);
    void SetParts(PartSet parts);
    PartSet parts() const { return parts_; }
    void SetTarget(double target);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The whole measure again, as after opening a file or another choice of vision or parts.
    void Remeasure();
    void UniformChanged(int entry);

private:
    void Reorder();

    UniformDocument& document_;
    MeasuredVision vision_ = MeasuredVision::Everyone();
    PartSet parts_ = DefaultLookAlikeParts;
    double target_ = 0;
    std::unique_ptr<LookAlikeMeasure> measure_;
    std::vector<LookAlikePair> pairs_;
};

// Paints a row of the uniform list: the index, then the eight swatches at half the strip's size,
// and right of them the compared file's colours of the parts that differ.
class SwatchRowDelegate : public SwatchItemDelegate {
public:
    using SwatchItemDelegate::SwatchItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Paints the swatches of a look-alike pair: the first uniform's compared parts, a gap, the
// second's.
class PairSwatchDelegate : public SwatchItemDelegate {
public:
    using SwatchItemDelegate::SwatchItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vantrel
