// SPDX-License-Identifier: MIT
// The standing figure of the figure preview: its shapes, each one shade of one part, and the
// painter that draws them in any colours.

#pragma once

#include <QPainterPath>
#include <QRgb>
#include <QSizeF>
#include <functional>
#include <vector>

class QPainter;
class QRectF;

namespace vantrel {

// One shape of the figure, in the figure's own units (FigureSize, y downwards). Later shapes
// cover earlier ones; none has an outline of its own.
struct FigureShape {
    int part;   // the part's column
    int level;  // the shade's 5-bit grey level, as the part's swatch shows it
    QPainterPath outline;
};

inline constexpr QSizeF FigureSize(64, 128);

// Back to front.
const std::vector<FigureShape>& FigureShapes();

// Paints the figure stretched over target, each shape filled with the colour colorOf gives it.
void PaintFigure(QPainter& painter, const QRectF& target,
                 const std::function<QRgb(const FigureShape&)>& colorOf);

}  // namespace vantrel
