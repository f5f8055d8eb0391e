// SPDX-License-Identifier: MIT
// File > Export Palette and Import Palette.

#pragma once

#include <QByteArray>
#include <QString>

#include "uniform_table.h"

class QWidget;

namespace vantrel {

class UniformDocument;
class UserPrompts;

// The table's colours as the file's suffix asks: a picture for .png, a palette of the format for
// .gpl, .hex, .pal or .ase, and a GIMP palette for any other name.
QByteArray ExportedPaletteBytes(const UniformTable& table, const QString& path);

// File > Import Palette: reads the palette the user chooses and sets every part it names, in
// one step of the history. A palette that cannot be read changes nothing and says where it
// stopped; colours five bits cannot show are listed with the colour painted instead.
void ImportPalette(QWidget* owner, UniformDocument& document, UserPrompts& prompts);

}  // namespace vantrel
