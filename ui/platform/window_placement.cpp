// SPDX-License-Identifier: MIT
// Where windows go: wholly on a screen, beside each other, as last left.

#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPoint>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/editor_settings.h"

namespace vantrel {
namespace {

// Computes window frames that lie wholly on one screen, and applies, saves and restores them. The
// geometry works on plain rectangles: ScreenOf picks a screen, FitInside shrinks and shifts a
// frame into it, and FitOnScreens and PlaceBeside build on both. The widget functions feed these
// with frame rectangles and hand the result to ApplyFrame, which turns the frame's size back into
// that of its content. A placement is stored as frame position plus content size, so restoring
// adds the border again before fitting.
constexpr int WindowGap = 8;
constexpr char PlacementGroup[] = "windows";
constexpr char PositionKey[] = "position";
constexpr char SizeKey[] = "size";

// Rectangles that do not meet intersect in an empty one, which counts as 0. The width is widened
// first so that the product is formed in 64 bits.
qint64 Area(const QRect& rect) { return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height(); }

// Zero for a point inside. QRect's right() is x + width - 1, so for x 0 and width 1920 a point
// level with the rectangle at x 1929 is 10 away and gives 100. Squares order as distances do, so
// no root is needed.
qint64 DistanceSquared(const QPoint& point, const QRect& rect) {
    const auto along = [](int value, int low, int high) -> qint64 {
        return value < low ? low - value : value > high ? value - high : 0;
    };
    const qint64 dx = along(point.x(), rect.left(), rect.right());
    const qint64 dy = along(point.y(), rect.top(), rect.bottom());
    return dx * dx + dy * dy;
}

// Precondition: screens is not empty.
const QRect& ScreenOf(const QRect& frame, const QList<QRect>& screens) {
    const QPoint centre = frame.center();
    // Pairs compare by area first; the centre only decides between screens that hold equally much
    // of the frame.
    const auto score = [&](const QRect& screen) {
        return std::make_pair(Area(screen.intersected(frame)), screen.contains(centre));
    };
    // Points into the caller's list, so the returned reference is good only while that list lives
    // unchanged.
    const QRect* best = &screens.front();
    for (const QRect& screen : screens) {
        if (score(screen) > score(*best)) best = &screen;
    }
    // An empty frame has area 0 everywhere but may still have its centre on a screen; only a frame
    // with neither goes on to the nearest-screen search.
    if (score(*best) != std::make_pair(qint64(0), false)) return *best;
    for (const QRect& screen : screens) {
        if (DistanceSquared(centre, screen) < DistanceSquared(centre, *best)) best = &screen;
    }
    return *best;
}

// Bounding the size first keeps the upper limit of each clamp from falling below the lower, which
// std::clamp requires. On a screen at x 0, 1920 wide, a frame 800 wide wanted at 1500 lands at
// 1120.
QRect FitInside(const QRect& wanted, const QRect& screen) {
    const QSize size = wanted.size().boundedTo(screen.size());
    const int x = std::clamp(wanted.x(), screen.x(), screen.x() + screen.width() - size.width());
    const int y = std::clamp(wanted.y(), screen.y(), screen.y() + screen.height() - size.height());
    return QRect(QPoint(x, y), size);
}

int Moved(const QRect& from, const QRect& to) {
    return std::abs(to.x() - from.x()) + std::abs(to.y() - from.y());
}

QSize FrameBorder(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
}

// A window's position is that of its frame; its size is that of what the frame holds.
void ApplyFrame(QWidget& window, const QRect& frame, const QSize& border) {
    window.move(frame.topLeft());
    const QSize size = frame.size() - border;
    // resize() marks a widget as explicitly sized even when nothing changes, and SettleSize reads
    // that mark.
    if (size != window.size()) window.resize(size);
}

bool IsResizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

// The size the window shows with: Qt sizes a window that nobody resized to its contents when it
// is first shown.
void SettleSize(QWidget& window) {
    // Pending layout work is done first so that the size and its limits are current when callers
    // read them.
    if (QLayout* layout = window.layout()) layout->activate();
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
}

// Keys used through the result lie under windows/<name>/. The groups stay open for the life of the
// returned object, so callers need not close them.
std::unique_ptr<QSettings> OpenPlacementSettings(const QString& name) {
    std::unique_ptr<QSettings> settings = OpenEditorSettings();
    settings->beginGroup(QLatin1String(PlacementGroup));
    settings->beginGroup(name);
    return settings;
}

}  // namespace

QRect FitOnScreens(const QRect& wanted, const QList<QRect>& screens) {
    if (screens.isEmpty()) return wanted;
    return FitInside(wanted, ScreenOf(wanted, screens));
}

QRect PlaceBeside(const QRect& owner, const QSize& size, const QList<QRect>& screens,
                  BesideSide side) {
    const bool across = side == BesideSide::RightThenLeft;
    const QRect preferred =
        across ? QRect(QPoint(owner.x() + owner.width() + WindowGap, owner.y()), size)
               : QRect(QPoint(owner.x(), owner.y() + owner.height() + WindowGap), size);
    const QRect opposite =
        across ? QRect(QPoint(owner.x() - WindowGap - size.width(), owner.y()), size)
               : QRect(QPoint(owner.x(), owner.y() - WindowGap - size.height()), size);
    if (screens.isEmpty()) return preferred;

    // Chosen by the owner's frame, not the new window's, so that the two stay on the same screen.
    const QRect& screen = ScreenOf(owner, screens);
    // Only the axis along which the windows sit side by side is tested; on the other, FitInside
    // may slide the window without covering the owner.
    const auto fitsBeside = [&](const QRect& rect) {
        return across ? rect.left() >= screen.left() && rect.right() <= screen.right()
                      : rect.top() >= screen.top() && rect.bottom() <= screen.bottom();
    };
    if (fitsBeside(preferred)) return FitInside(preferred, screen);
    if (fitsBeside(opposite)) return FitInside(opposite, screen);
    // Neither side has room, so the result may overlap the owner; a tie goes to the preferred
    // side. With a screen 1920 wide from 0, an owner at 100 and 1700 wide and a window 300 wide,
    // the right side moves from 1808 to 1620 (188), the left from -208 to 0 (208), and the right
    // wins.
    const QRect nearPreferred = FitInside(preferred, screen);
    const QRect nearOpposite = FitInside(opposite, screen);
    return Moved(preferred, nearPreferred) <= Moved(opposite, nearOpposite) ? nearPreferred
                                                                            : nearOpposite;
}

QList<QRect> AvailableScreenGeometries() {
    QList<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.append(screen->availableGeometry());
    return geometries;
}

void SetFrameGeometry(QWidget& window, const QRect& frame) {
    ApplyFrame(window, frame, FrameBorder(window));
}

void KeepOnScreen(QWidget& window, const QList<QRect>& screens) {
    SetFrameGeometry(window, FitOnScreens(window.frameGeometry(), screens));
}

void PlaceWindowBeside(QWidget& window, const QWidget& owner, BesideSide side,
                       const QList<QRect>& screens) {
    SettleSize(window);
    // Until it is first shown a window has no frame; it will get one like its owner's.
    const QSize border = window.isVisible() ? FrameBorder(window) : FrameBorder(owner);
    ApplyFrame(window, PlaceBeside(owner.frameGeometry(), window.size() + border, screens, side),
               border);
}

void SaveWindowPlacement(const QWidget& window, const QString& name) {
    const std::unique_ptr<QSettings> settings = OpenPlacementSettings(name);
    settings->setValue(QLatin1String(PositionKey), window.frameGeometry().topLeft());
    if (IsResizable(window)) {
        settings->setValue(QLatin1String(SizeKey), window.size());
    } else {
        // Drops a size saved under this name while the window could still be resized.
        settings->remove(QLatin1String(SizeKey));
    }
}

bool RestoreWindowPlacement(QWidget& window, const QString& name, const QList<QRect>& screens) {
    const std::unique_ptr<QSettings> settings = OpenPlacementSettings(name);
    const QVariant position = settings->value(QLatin1String(PositionKey));
    // A missing key yields an invalid variant, so this returns before the window is touched.
    if (position.typeId() != QMetaType::QPoint) return false;
    SettleSize(window);
    QSize size = window.size();
    const QVariant saved = settings->value(QLatin1String(SizeKey));
    // The saved size is held to today's limits, which may differ from those at saving; without a
    // usable one the settled size stands.
    if (IsResizable(window) && saved.typeId() == QMetaType::QSize && saved.toSize().isValid())
        size = saved.toSize().expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    SetFrameGeometry(window,
                     FitOnScreens(QRect(position.toPoint(), size + FrameBorder(window)), screens));
    return true;
}

}  // namespace vantrel
