/*
 * Paints a row of colour rectangles itself and lays an empty child widget over each one to carry
 * its tooltip and accessible name. SwatchRectangleAt gives the geometry for the children, the
 * painting and the hit test alike, so the three stay in step.
 */
#include "swatch_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include "swatch.h"

namespace vantrel {
namespace {

QRect SwatchRectangleAt(int column) {
    const SwatchRectangle rect = SwatchRect(column);
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

SwatchStrip::SwatchStrip(QWidget* parent) : QWidget(parent) {
    colours_.fill(Qt::black);
    for (int column = 0; column < PartColumnCount; ++column) {
        auto* swatch = new QWidget(this);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(column));
        swatch->setGeometry(SwatchRectangleAt(column));
        swatches_[column] = swatch;
    }
}

// The text is compared apart from the colour, as either can change alone: another colour vision
// alters the colour shown but not the description.
void SwatchStrip::SetColour(int column, const QColor& colour, const QString& description) {
    if (swatches_[column]->toolTip() != description) {
        swatches_[column]->setToolTip(description);
        swatches_[column]->setAccessibleName(description);
    }
    if (colours_[column] == colour) return;
    colours_[column] = colour;
    update(SwatchRectangleAt(column));
}

void SwatchStrip::Paint(QPainter& painter, const QPoint& origin,
                        const std::array<QColor, PartColumnCount>& colours) {
    for (int column = 0; column < PartColumnCount; ++column)
        painter.fillRect(SwatchRectangleAt(column).translated(origin), colours[column]);
}

void SwatchStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, QPoint(0, 0), colours_);
}

void SwatchStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    for (int column = 0; column < PartColumnCount; ++column) {
        // The swatch children ignore mouse events, so a double click on one of them arrives here
        // in the strip's own coordinates.
        if (SwatchRectangleAt(column).contains(event->position().toPoint())) {
            if (onDoubleClicked) onDoubleClicked(column);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace vantrel
