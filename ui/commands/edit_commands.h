// SPDX-License-Identifier: MIT
// The Edit menu's commands on the uniforms: Undo and Redo, Set Part Colour, Copy and Paste.

#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace vantrel {

class OffsetEditor;
class UniformDocument;
class UserPrompts;

// Undo and Redo are one pair of rows that differ only in their direction.
enum class HistoryStep { Undo, Redo };

// "&Undo" or "&Redo", followed by the step's name where there is one.
QString HistoryCommandText(HistoryStep step, const QString& stepName = QString());

// A value being typed has its own undo, which comes first; then the document's history.
void StepHistory(HistoryStep step, UniformDocument& document, const OffsetEditor& offsets);

// Edit > Set Part Colour: the colour dialog starts at shown and previews each colour pointed
// at; the colour chosen becomes the part's nearest offsets, as one step.
void PickPartColor(QWidget* owner, UniformDocument& document, UserPrompts& prompts, int entry,
                   int column, const QColor& shown,
                   const std::function<void(std::uint16_t pixel)>& preview);

// Edit > Copy Uniform: the uniform's line, as the file holds it, on the clipboard.
void CopyUniform(const UniformDocument& document, int entry);

// Edit > Paste Uniform: the uniforms on the clipboard from entry on, as one step; a clipboard
// that holds none, or a fault, says so and changes nothing.
void PasteUniforms(QWidget* owner, UniformDocument& document, UserPrompts& prompts, int entry);

}  // namespace vantrel
