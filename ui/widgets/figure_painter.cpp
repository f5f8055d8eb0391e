// SPDX-License-Identifier: MIT
// The standing figure of the figure preview: its shapes, each one shade of one part, and the
// painter that draws them in any colours.

#include "widgets/figure_painter.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <initializer_list>

namespace vantrel {
namespace {

QPainterPath Rect(qreal x, qreal y, qreal width, qreal height) {
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

QPainterPath Circle(qreal x, qreal y, qreal radius) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), radius, radius);
    return path;
}

// The part of the circle round (x, y) between its outline and a half-ellipse as tall as the
// circle and innerRadius wide, on the right side of the circle or on its left.
enum class Side { Left, Right };
QPainterPath Crescent(qreal x, qreal y, qreal radius, qreal innerRadius, Side side) {
    // Angles run anticlockwise as the screen shows them, from three o'clock.
    const qreal turn = side == Side::Right ? -180 : 180;
    QPainterPath path(QPointF(x, y - radius));
    path.arcTo(QRectF(x - radius, y - radius, 2 * radius, 2 * radius), 90, turn);
    path.arcTo(QRectF(x - innerRadius, y - radius, 2 * innerRadius, 2 * radius), 270, -turn);
    path.closeSubpath();
    return path;
}

// The part of the circle round (x, y) between the heights top and bottom, both above its centre.
QPainterPath Band(qreal x, qreal y, qreal radius, qreal top, qreal bottom) {
    const QRectF circle(x - radius, y - radius, 2 * radius, 2 * radius);
    const qreal topAngle = qRadiansToDegrees(std::asin((y - top) / radius));
    const qreal bottomAngle = qRadiansToDegrees(std::asin((y - bottom) / radius));
    QPainterPath path;
    path.arcMoveTo(circle, topAngle);
    path.arcTo(circle, topAngle, bottomAngle - topAngle);
    // A straight edge joins the two arcs along the bottom, and closing the path along the top.
    path.arcTo(circle, 180 - bottomAngle, bottomAngle - topAngle);
    path.closeSubpath();
    return path;
}

}  // namespace

// Lit from the upper left: each part has a shade at its swatch's base level, its shadow about
// four levels below and its light five above.
const std::vector<FigureShape>& FigureShapes() {
    enum Part { CapBand, Body, Legs, Head, Belt, Boots, Staff, Badge };
    static const std::vector<FigureShape> shapes = {
        // The staff, behind the figure.
        {Staff, 10, Rect(53, 18, 3, 100)},
        {Staff, 6, Rect(55, 18, 1, 100)},
        {Staff, 15, Rect(53, 18, 1, 100)},
        {Staff, 10, Polygon({{54.5, 6}, {58.5, 14}, {54.5, 22}, {50.5, 14}})},
        {Staff, 15, Polygon({{54.5, 6}, {50.5, 14}, {54.5, 14}})},
        {Staff, 6, Polygon({{54.5, 14}, {58.5, 14}, {54.5, 22}})},
        // Legs.
        {Legs, 20, Polygon({{21, 63}, {31, 63}, {30, 107}, {22, 107}})},
        {Legs, 25, Rect(23, 63, 2.5, 44)},
        {Legs, 20, Polygon({{33, 63}, {43, 63}, {42, 107}, {34, 107}})},
        {Legs, 16, Polygon({{39, 63}, {43, 63}, {42, 107}, {39, 107}})},
        // Boots.
        {Boots, 0, Polygon({{22, 105}, {30, 105}, {30, 119}, {17, 119}, {17, 115}, {22, 113}})},
        {Boots, 5, Rect(23, 106, 2, 7)},
        {Boots, 0, Polygon({{34, 105}, {42, 105}, {42, 113}, {47, 115}, {47, 119}, {34, 119}})},
        {Boots, 5, Rect(35, 106, 2, 7)},
        // Arms and torso.
        {Body, 19, Polygon({{19, 31}, {13, 34}, {8, 60}, {13, 61}, {18, 43}})},
        {Body, 24, Polygon({{13, 34}, {15, 34}, {10.5, 60.5}, {8, 60}})},
        {Body, 19, Polygon({{45, 31}, {51, 34}, {57, 59}, {52, 60}, {46, 43}})},
        {Body, 15, Polygon({{49, 33}, {51, 34}, {57, 59}, {54.5, 59.5}})},
        {Body, 19, Polygon({{19, 30}, {45, 30}, {43, 60}, {21, 60}})},
        {Body, 15, Polygon({{38, 30}, {45, 30}, {43, 60}, {38, 60}})},
        {Body, 24, Polygon({{21, 32}, {25, 32}, {25, 58}, {22.8, 58}})},
        // The chest badge.
        {Badge, 0, Polygon({{33, 34}, {37, 39}, {33, 44}, {29, 39}})},
        {Badge, 5, Polygon({{33, 34}, {29, 39}, {33, 39}})},
        // Belt and buckle.
        {Belt, 6, Rect(21, 58, 22, 6)},
        {Belt, 2, Rect(38, 58, 5, 6)},
        {Belt, 11, Rect(29, 58.5, 6, 5)},
        // Neck and head.
        {Head, 10, Rect(28, 23, 8, 8)},
        {Head, 6, Rect(33, 23, 3, 8)},
        {Head, 10, Circle(32, 15, 10)},
        {Head, 6, Crescent(32, 15, 10, 6, Side::Right)},
        {Head, 15, Crescent(32, 15, 10, 7.5, Side::Left)},
        // The cap band round the head.
        {CapBand, 0, Band(32, 15, 10, 7, 11)},
        {CapBand, 5, Rect(25, 8, 5, 2)},
        // Hands.
        {Head, 10, Circle(10.5, 63, 3)},
        {Head, 10, Circle(54.5, 62, 3)},
    };
    return shapes;
}

void PaintFigure(QPainter& painter, const QRectF& target,
                 const std::function<QRgb(const FigureShape&)>& colorOf) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(target.topLeft());
    painter.scale(target.width() / FigureSize.width(), target.height() / FigureSize.height());
    for (const FigureShape& shape : FigureShapes())
        painter.fillPath(shape.outline, QColor(colorOf(shape)));
    painter.restore();
}

}  // namespace vantrel
