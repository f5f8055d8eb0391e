// SPDX-License-Identifier: MIT
// The Edit menu's commands on the uniforms: Undo and Redo, Set Part Colour, Copy and Paste.

#include "commands/edit_commands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QUndoStack>

#include "document/clipboard_text.h"
#include "document/uniform_document.h"
#include "platform/user_prompts.h"
#include "swatch.h"
#include "widgets/offset_editor.h"

namespace vantrel {
namespace {

// The main window's texts, where its translators find them.
QString Text(const char* text) {
    // lupdate cannot read a literal through this parameter, so callers wrap theirs in
    // QT_TRANSLATE_NOOP with this same context; under another context the lookup would miss and
    // show the source text.
    return QCoreApplication::translate("vantrel::EditCommands", text);
}

}  // namespace

QString HistoryCommandText(HistoryStep step, const QString& stepName) {
    const bool undo = step == HistoryStep::Undo;
    if (stepName.isEmpty())
        return undo ? QCoreApplication::translate("vantrel::EditCommands", "&Undo")
                    : QCoreApplication::translate("vantrel::EditCommands", "&Redo");
    // The step's name follows the command's, as in "&Undo Body red of uniform 57".
    return (undo ? QCoreApplication::translate("vantrel::EditCommands", "&Undo %1")
                 : QCoreApplication::translate("vantrel::EditCommands", "&Redo %1"))
        .arg(stepName);
}

void StepHistory(HistoryStep step, UniformDocument& document, const OffsetEditor& offsets) {
    const bool undo = step == HistoryStep::Undo;
    // While a field holds typed text the step goes to that field alone: the return below keeps the
    // document's history still even when the field itself has nothing left to undo or redo.
    if (QLineEdit* typed = offsets.FieldWithTypedText()) {
        undo ? typed->undo() : typed->redo();
        return;
    }
    document.EndNudges();
    undo ? document.History().undo() : document.History().redo();
}

void PickPartColor(QWidget* owner, UniformDocument& document, UserPrompts& prompts, int entry,
                   int column, const QColor& shown,
                   const std::function<void(std::uint16_t pixel)>& preview) {
    // GetColor takes this copy by reference: it goes in as the starting colour and is read back as
    // the chosen one.
    QColor color = shown;
    const bool chosen = prompts.GetColor(owner, color, [&](const QColor& pointed) {
        // The colour pointed at goes through offsets and back to a pixel, so the preview shows
        // what the part can hold, not the raw colour. The document is not touched until the dialog
        // is accepted.
        preview(SwatchPixel(
            column, OffsetsForColor(column, pointed.red(), pointed.green(), pointed.blue())));
    });
    if (!chosen) return;
    document.SetPartOffsets(entry, column,
                            OffsetsForColor(column, color.red(), color.green(), color.blue()));
}

// The entry indexes the table unchecked, so the caller must rule out -1, the current entry of an
// empty table.
void CopyUniform(const UniformDocument& document, int entry) {
    QGuiApplication::clipboard()->setText(UniformLine(document.Table().entries[entry]));
}

void PasteUniforms(QWidget* owner, UniformDocument& document, UserPrompts& prompts, int entry) {
    const PastedUniforms pasted = ReadPastedUniforms(QGuiApplication::clipboard()->text());
    if (!pasted.fault.isEmpty()) {
        prompts.ShowMessage(
            owner, Text(QT_TRANSLATE_NOOP("vantrel::EditCommands", "Nothing was pasted: %1."))
                       .arg(pasted.fault));
        return;
    }
    if (pasted.uniforms.empty()) {
        prompts.ShowMessage(
            owner, Text(QT_TRANSLATE_NOOP("vantrel::EditCommands",
                                          "Nothing was pasted: the clipboard holds no uniform.")));
        return;
    }
    document.PasteUniforms(entry, pasted.uniforms);
    const int room = document.Table().entryCount - entry;
    // The cast keeps the subtraction signed; in size_t a paste that fits would wrap to a huge
    // number. With 60 entries, pasting 5 uniforms at entry 57 gives room 3 and left 2, which is
    // reported; pasting 2 gives left -1 and no message.
    const int left = static_cast<int>(pasted.uniforms.size()) - room;
    if (left > 0) {
        prompts.ShowMessage(
            owner, Text(QT_TRANSLATE_NOOP("vantrel::EditCommands",
                                          "%1 of the %2 uniforms on the clipboard were pasted; "
                                          "%3 did not fit after the last uniform."))
                       .arg(room)
                       .arg(pasted.uniforms.size())
                       .arg(left));
    }
}

}  // namespace vantrel
