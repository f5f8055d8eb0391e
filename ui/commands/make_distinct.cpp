// SPDX-License-Identifier: MIT
// Edit > Make Distinct: moves the current uniform away from its look-alikes.

#include "commands/make_distinct.h"

#include <QCoreApplication>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "document/editor_state.h"
#include "document/uniform_document.h"
#include "platform/editor_words.h"
#include "platform/user_prompts.h"
#include "separation.h"
#include "widgets/color_view.h"

namespace vantrel {
namespace {

// Computes a table in which the current uniform stands at least a target distance from the others,
// and puts it in the document. MakeCurrentUniformDistinct takes the parts, the vision and the
// target from EditorState, passes them to MakeEntryDistinct, and tells four outcomes apart:
// already distinct, reached, no gain, and a gain short of the target, which the user must accept.
// The document changes only through ReplaceUniforms. PrepareMakeDistinct may run the groundwork
// earlier on a pool thread; nothing here waits for it.
QString StepName(int entry) {
    return QCoreApplication::translate("MakeDistinct", "Make uniform %1 distinct").arg(entry);
}

}  // namespace

void PrepareMakeDistinct() {
    // The pool waits for it when the program ends.
    (void)QtConcurrent::run(PrepareSeparation);
}

void MakeCurrentUniformDistinct(QWidget* owner, UniformDocument& document, const EditorState& state,
                                UserPrompts& prompts) {
    const int entry = state.CurrentEntry();
    // Ends without a message when no uniform is current or the index lies past the table's end.
    if (entry < 0 || entry >= document.Table().entryCount) return;
    SeparationOptions options;
    options.parts = state.LookAlikeParts();
    options.vision = state.Measure();
    options.target = state.Target();
    const SeparationResult result = MakeEntryDistinct(document.Table(), entry, options);
    const QString target = DistanceString(state.Target());
    if (result.reached) {
        // Reached with nothing changed means the uniform was far enough away already, so no step
        // enters the history.
        if (result.changed.empty())
            prompts.ShowMessage(
                owner,
                QCoreApplication::translate(
                    "MakeDistinct", "Uniform %1 is already at least %2 from every other uniform.")
                    .arg(entry)
                    .arg(target));
        else
            document.ReplaceUniforms(result.table, result.changed, StepName(entry));
        return;
    }
    // Short of the target, only a real gain is worth offering. With a target of 10 and 4 before, a
    // best of 4 stops here, while a best of 6 goes on to the question.
    if (result.changed.empty() || result.after <= result.before) {
        prompts.ShowMessage(owner, QCoreApplication::translate(
                                       "MakeDistinct",
                                       "Uniform %1 cannot be brought %2 from every other uniform, "
                                       "nor further from its nearest than it is now (%3).")
                                       .arg(entry)
                                       .arg(target, DistanceString(result.before)));
        return;
    }
    const QString question =
        QCoreApplication::translate(
            "MakeDistinct",
            "Uniform %1 cannot be brought %2 from every other uniform. The "
            "best found puts it %3 from its nearest, against %4 now.\n\nApply it?")
            .arg(entry)
            .arg(target, DistanceString(result.after), DistanceString(result.before));
    if (prompts.AskYesNo(owner, question))
        document.ReplaceUniforms(result.table, result.changed, StepName(entry));
}

}  // namespace vantrel
