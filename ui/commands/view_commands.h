// SPDX-License-Identifier: MIT
// The View menu's windows: the Overview and the Figure, each made once and brought forward.

#pragma once

#include <functional>

class QWidget;

namespace vantrel {

class EditorState;
class FigureWindow;
class OverviewWindow;
class UniformDocument;

// Shows the window in front, with the focus.
void BringForward(QWidget& window);

// View > Overview's window, following the document and the state, where it was last or beside
// the owner; what changes the table passes the gate first.
OverviewWindow* MakeOverview(QWidget* owner, UniformDocument& document, EditorState& state,
                             std::function<bool()> gate);

// View > Figure's window, following the document and the state, where it was last or below
// the owner.
FigureWindow* MakeFigure(QWidget* owner, const UniformDocument& document, EditorState& state);

}  // namespace vantrel
