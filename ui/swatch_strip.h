#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

#include "uniform_table.h"

namespace vantrel {

// Eight swatches in their fixed places, painted from the colours it is given. Each swatch has
// a child named "swatch<column>" that carries its tooltip and accessible name.
class SwatchStrip : public QWidget {
    Q_OBJECT

public:
    explicit SwatchStrip(QWidget* parent = nullptr);

    // description is what the tooltip and the accessible name say.
    void SetColour(int column, const QColor& colour, const QString& description);
    QColor Colour(int column) const { return colours_[column]; }

    // Paints the swatches at the strip's places, offset by origin, for any widget that shows a
    // uniform.
    static void Paint(QPainter& painter, const QPoint& origin,
                      const std::array<QColor, PartColumnCount>& colours);

    std::function<void(int column)> onDoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::array<QColor, PartColumnCount> colours_;
    std::array<QWidget*, PartColumnCount> swatches_{};
};

}  // namespace vantrel
