// SPDX-License-Identifier: MIT
// The editor's built-in resources: dialog templates, menu, strings and icon.

#pragma once

#include <QIcon>
#include <QString>
#include <vector>

#include "resources/dialog_template.h"
#include "uniform_table.h"

namespace vantrel {

// The main window's controls: "indexList", the offset fields ("offset.1.red" for the column and
// channel, OffsetFieldName), the part captions ("caption.0" to "caption.7") and "swatchStrip".
const DialogTemplate& MainDialogTemplate();
QString OffsetFieldName(int column, ColorChannel channel);
QString PartCaptionName(int column);
// The About box; its button is "ok".
const DialogTemplate& AboutDialogTemplate();

// The text of the command that shows the About box.
QString AboutCommandText();

// The program's icon in 16, 32 and 48 pixels.
QIcon LoadProgramIcon();
// The same, made when first drawn; the application's own where it has one, so that all its
// windows share one.
QIcon ProgramIcon();

}  // namespace vantrel
