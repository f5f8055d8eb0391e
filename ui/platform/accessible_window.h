// SPDX-License-Identifier: MIT
// Screen readers: roles, names and descriptions of the editor's own widgets.

#pragma once

class QLabel;
class QWidget;

namespace vantrel {

// A window of the editor's own that is a plain QWidget, such as the Overview and the Figure,
// shows to screen readers as a window (a frame on AT-SPI) rather than as a filler inside the
// main window.
void ExposeAsWindow(QWidget& window);

// Makes label the control's label for screen readers, which take it only from a label's buddy,
// while the label's access key keeps focusing the widget it focused before.
void LabelForScreenReaders(QLabel& label, QWidget& control);

}  // namespace vantrel
