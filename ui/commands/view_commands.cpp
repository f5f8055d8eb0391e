// SPDX-License-Identifier: MIT
// The View menu's windows: the Overview and the Figure, each made once and brought forward.

#include "commands/view_commands.h"

#include <QWidget>

#include "platform/window_placement.h"
#include "windows/figure_window.h"
#include "windows/overview_window.h"

namespace vantrel {

// show() brings back a window that was hidden but does not restack one already visible; raise()
// and activateWindow() are there for that case.
void BringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

OverviewWindow* MakeOverview(QWidget* owner, UniformDocument& document, EditorState& state,
                             std::function<bool()> gate) {
    auto* overview = new OverviewWindow(document, state, owner);
    overview->onEditWanted = std::move(gate);
    // The name is the key this window's placement is kept under, so it must differ from the
    // Figure's. Only when nothing could be restored does the window go beside the owner.
    if (!RestoreWindowPlacement(*overview, QStringLiteral("overview")))
        PlaceWindowBeside(*overview, *owner);
    return overview;
}

FigureWindow* MakeFigure(QWidget* owner, const UniformDocument& document, EditorState& state) {
    auto* figure = new FigureWindow(owner);
    // The figure follows the document before its placement is set. It is returned without being
    // shown; BringForward() does that.
    figure->Follow(document, state);
    if (!RestoreWindowPlacement(*figure, QStringLiteral("figure")))
        PlaceWindowBeside(*figure, *owner, BesideSide::BelowThenAbove);
    return figure;
}

}  // namespace vantrel
