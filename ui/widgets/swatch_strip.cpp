// SPDX-License-Identifier: MIT
// The strip of eight swatches and the swatch cells of lists.

#include "widgets/swatch_strip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "swatch.h"

namespace vantrel {
namespace {

// Paints a row of framed colour swatches, reports double-clicks by column, and gives list
// delegates the pieces for cells with swatches. SetColor stores a colour and asks for a repaint of
// that swatch's area, and paintEvent draws from the stored colours. One geometry serves the child
// widgets, the repaints, the painting and the hit test, so they cannot drift apart. A delegate
// paints the textless cell first, then its swatches, then the text with the option it got back.
QRect SwatchRectangleAt(int column) {
    const SwatchRectangle rect = SwatchRect(column);
    return QRect(rect.left + SwatchStrip::FrameWidth, rect.top + SwatchStrip::FrameWidth,
                 rect.width, rect.height);
}

}  // namespace

SwatchStrip::SwatchStrip(QWidget* parent) : QWidget(parent) {
    colors_.fill(Qt::black);
    for (int column = 0; column < PartColumnCount; ++column) {
        auto* swatch = new QWidget(this);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(column));
        swatch->setGeometry(SwatchRectangleAt(column));
        swatches_[column] = swatch;
    }
}

void SwatchStrip::SetColor(int column, const QColor& color, const QString& description) {
    // Checked apart from the colour, since the description can change while the colour stays the
    // same.
    if (swatches_[column]->toolTip() != description) {
        swatches_[column]->setToolTip(description);
        swatches_[column]->setAccessibleName(description);
    }
    if (colors_[column] == color) return;
    colors_[column] = color;
    // Widened by the frame, which lies outside the swatch's own rectangle.
    update(SwatchRectangleAt(column).adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
}

void PaintSwatch(QPainter& painter, const QRect& place, const QColor& color,
                 const QPalette& palette) {
    painter.fillRect(place, color);
    const bool lightWindow = palette.color(QPalette::Window).lightnessF() >= 0.5;
    painter.save();
    painter.setPen(lightWindow ? QColor(0x40, 0x40, 0x40) : QColor(0xc0, 0xc0, 0xc0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width: a place covering x 1 to 10
    // becomes a rectangle at 0 of width 11, drawn from 0 to 11, just around the swatch.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    painter.restore();
}

QStyleOptionViewItem SwatchItemDelegate::PaintCellWithoutText(QPainter* painter,
                                                              const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyleOptionViewItem textless = cell;
    // Only the copy loses its text; the caller still needs it in cell for PaintCellText.
    textless.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &textless, painter, cell.widget);
    return cell;
}

void SwatchItemDelegate::PaintCellText(QPainter& painter, const QStyleOptionViewItem& cell,
                                       const QRect& place, const QString& text) {
    painter.save();
    painter.setFont(cell.font);
    painter.setPen(cell.palette.color(QPalette::Normal, (cell.state & QStyle::State_Selected)
                                                            ? QPalette::HighlightedText
                                                            : QPalette::Text));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void SwatchStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int column = 0; column < PartColumnCount; ++column)
        PaintSwatch(painter, SwatchRectangleAt(column), colors_[column], palette());
}

void SwatchStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    for (int column = 0; column < PartColumnCount; ++column) {
        // The child over each swatch is a plain QWidget, which ignores mouse events, so a
        // double-click on it arrives here in the strip's coordinates.
        if (SwatchRectangleAt(column).contains(event->position().toPoint())) {
            if (onDoubleClicked) onDoubleClicked(column);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace vantrel
