// SPDX-License-Identifier: MIT
// Where windows go: wholly on a screen, beside each other, as last left.

#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace vantrel {

// Rectangles here are window frames, title bar and borders included, in the desktop's
// coordinates; screens are their available geometries (without panels and docks).

// The wanted frame moved, and shrunk only where it cannot fit, so that it lies wholly on the
// screen it belongs to: the one holding most of it, else the one holding its centre, else the
// nearest. It stays as near to where it was wanted as fits. With no screens it is left as it is.
QRect FitOnScreens(const QRect& wanted, const QList<QRect>& screens);

// Where a new window of frame size `size` goes beside its owner's frame, on the owner's screen:
// on the preferred side with a small gap where it fits there, else on the opposite side, else
// wherever of the two it has to move least to fit.
enum class BesideSide { RightThenLeft, BelowThenAbove };
QRect PlaceBeside(const QRect& owner, const QSize& size, const QList<QRect>& screens,
                  BesideSide side = BesideSide::RightThenLeft);

// The available geometries of the screens present now.
QList<QRect> AvailableScreenGeometries();

// Gives a window the frame `frame`: its position, and its size less the frame's border.
void SetFrameGeometry(QWidget& window, const QRect& frame);

// Moves a window, and shrinks it if it must, to lie wholly on its screen.
void KeepOnScreen(QWidget& window, const QList<QRect>& screens = AvailableScreenGeometries());

// Places `window` beside `owner` as PlaceBeside does.
void PlaceWindowBeside(QWidget& window, const QWidget& owner,
                       BesideSide side = BesideSide::RightThenLeft,
                       const QList<QRect>& screens = AvailableScreenGeometries());

// The window's position, and its size if it can be resized, kept in the editor's settings
// under `name`.
void SaveWindowPlacement(const QWidget& window, const QString& name);

// Puts the window where it was saved under `name`, fitted to the screens present now. Returns
// false, and leaves the window as it is, when nothing was saved under that name.
bool RestoreWindowPlacement(QWidget& window, const QString& name,
                            const QList<QRect>& screens = AvailableScreenGeometries());

}  // namespace vantrel
