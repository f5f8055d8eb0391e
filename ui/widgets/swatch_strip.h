// SPDX-License-Identifier: MIT
// The strip of eight swatches and the swatch cells of lists.

#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QWidget>
#include <array>
#include <functional>

#include "uniform_table.h"

namespace vantrel {

// One swatch, and a one-pixel frame just outside it in a colour that stands out from the
// palette's window colour, so that a white swatch on a light list, or a black one on a dark
// palette, still shows.
void PaintSwatch(QPainter& painter, const QRect& place, const QColor& color,
                 const QPalette& palette);

// A delegate for list and table cells that show swatches: the style paints the cell's
// background, selection and focus, the delegate its swatches, and the cell's text where the
// swatches leave room.
class SwatchItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Paints the cell as the style does, without its text; returns the cell's option, text
    // included.
    QStyleOptionViewItem PaintCellWithoutText(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const;
    // In the cell's font, and in the palette's colour for text on a selected or plain cell.
    static void PaintCellText(QPainter& painter, const QStyleOptionViewItem& cell,
                              const QRect& place, const QString& text);
};

// Eight swatches in their fixed places, painted from the colours it is given, inside a margin
// of FrameWidth for their frames. Each swatch has a child named "swatch<column>" that carries
// its tooltip and accessible name.
class SwatchStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int FrameWidth = 1;

    explicit SwatchStrip(QWidget* parent = nullptr);

    // description is what the tooltip and the accessible name say.
    void SetColor(int column, const QColor& color, const QString& description);
    QColor Color(int column) const { return colors_[column]; }

    std::function<void(int column)> onDoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::array<QColor, PartColumnCount> colors_;
    std::array<QWidget*, PartColumnCount> swatches_{};
};

}  // namespace vantrel
