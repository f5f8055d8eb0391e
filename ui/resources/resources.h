// SPDX-License-Identifier: MIT
// The editor's built-in resources: dialog templates, menu, strings and icon.

#pragma once

#include <QIcon>
#include <QString>
#include <vector>

#include "resources/dialog_template.h"

namespace vantrel {

const DialogTemplate& MainDialogTemplate();   // dialog 102
const DialogTemplate& AboutDialogTemplate();  // dialog 100
// Menu 128, the File menu, heads the editor's command table.

// The string table; an unknown id gives an empty text.
QString LoadResourceString(int id);

// Icon 128 in 16, 32 and 48 pixels.
QIcon LoadProgramIcon();
// The same, made when first drawn; the application's own where it has one, so that all its
// windows share one.
QIcon ProgramIcon();

}  // namespace vantrel
