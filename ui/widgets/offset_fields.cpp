// SPDX-License-Identifier: MIT
// The 24 offset fields and their rules.

#include "widgets/offset_fields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "document/uniform_document.h"

namespace vantrel {
namespace {

// Keeps the line edits in step with stored offsets and turns typing, keys and the wheel into
// handler calls. shownTexts_ is the shared baseline: showing an offset or accepting a commit
// writes it, and a field whose text differs from it holds typed text. Keys and the wheel come in
// through eventFilter and Nudge, which commits typed text before it passes the step on. The owner
// has to report focus moves to FocusMoved, since that alone sets editedField_, on which
// CommitEdited and FieldWithTypedText depend. The refused, committed and nudged handlers are
// called unchecked and must be set; textsChanged may be empty.
bool IsUndoOrRedoKey(const QKeyEvent& key) {
    const auto combination = key.keyCombination();
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::CTRL, Qt::Key_Z) ||
           combination == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

int NudgeOf(const QKeyEvent& key) {
    // Keypad arrows carry KeypadModifier, so it is masked out. With any other modifier, as in
    // Shift+Up, the result is 0 and the key stays with the field.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
    switch (key.key()) {
        case Qt::Key_Up:
            return 1;
        case Qt::Key_Down:
            return -1;
        case Qt::Key_PageUp:
            return 8;
        case Qt::Key_PageDown:
            return -8;
        default:
            return 0;
    }
}

}  // namespace

OffsetFields::OffsetFields(const std::array<QLineEdit*, OffsetFieldCount>& fields,
                           Handlers handlers, QObject* parent)
    : QObject(parent), fields_(fields), handlers_(std::move(handlers)) {
    // The first field's palette stands for all the fields: MarkChanged gives any of them this one
    // or the tinted one.
    plainPalette_ = fields_[0]->palette();
    changedPalette_ = plainPalette_;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = plainPalette_.color(group, QPalette::Base);
        const QColor tint = plainPalette_.color(group, QPalette::Highlight);
        // Three parts base to one part highlight: a base channel of 255 with a highlight of 55
        // gives (765 + 55) / 4 = 205.
        changedPalette_.setColor(
            group, QPalette::Base,
            QColor((base.red() * 3 + tint.red()) / 4, (base.green() * 3 + tint.green()) / 4,
                   (base.blue() * 3 + tint.blue()) / 4));
    }
    for (int index = 0; index < OffsetFieldCount; ++index) {
        QLineEdit* field = fields_[index];
        field->installEventFilter(this);
        const int column = index / ColorChannelCount;
        // textChanged fires for setText as well as for typing, so showing an entry reaches this
        // handler too.
        connect(field, &QLineEdit::textChanged, this, [this, column] {
            if (handlers_.textsChanged) handlers_.textsChanged(column);
        });
    }
}

QLineEdit* OffsetFields::Field(int column, ColorChannel channel) const {
    return fields_[IndexOf(column, channel)];
}

int OffsetFields::IndexOf(const QObject* widget) const {
    // A null widget gives -1, because the constructor has used every pointer in fields_;
    // FocusMoved relies on that.
    const auto found = std::find(fields_.begin(), fields_.end(), widget);
    return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

void OffsetFields::ShowEntry(const UniformTable& table, int entry) {
    const bool hasEntry = entry >= 0;
    for (int index = 0; index < OffsetFieldCount; ++index) {
        const QString text = hasEntry ? QString::fromStdString(FormatOffsetText(GetPartOffset(
                                            table, entry, index / ColorChannelCount,
                                            static_cast<ColorChannel>(index % ColorChannelCount))))
                                      : QString();
        // The baseline goes first, because setText runs the textsChanged handler at once; in the
        // other order the new text would pass for typed text during that call. Typed text not yet
        // committed is overwritten here.
        shownTexts_[index] = text;
        fields_[index]->setText(text);
        fields_[index]->setEnabled(hasEntry);
    }
}

void OffsetFields::ShowOffset(int column, ColorChannel channel, std::int8_t offset) {
    const int index = IndexOf(column, channel);
    QLineEdit* field = fields_[index];
    // Only the low eight bits of the parsed value are kept, which leaves -31 to 31 unchanged for
    // the comparison with the stored byte.
    const auto shown = static_cast<std::int8_t>(
        static_cast<std::uint32_t>(ParseOffsetText(shownTexts_[index].toStdString())));
    // Both tests matter: a field with uncommitted typing is overwritten even if its baseline
    // already equals the offset, while an accepted text of the same value keeps its spelling.
    if (field->text() == shownTexts_[index] && shown == offset) return;
    shownTexts_[index] = QString::fromStdString(FormatOffsetText(offset));
    field->setText(shownTexts_[index]);
}

void OffsetFields::MarkChanged(int column, ColorChannel channel, bool changed) {
    const int index = IndexOf(column, channel);
    // Font and palette are set only when the mark flips, so marking every field again costs
    // little.
    if (marked_[index] == changed) return;
    marked_[index] = changed;
    QLineEdit* field = fields_[index];
    QFont font = field->font();
    font.setBold(changed);
    field->setFont(font);
    field->setPalette(changed ? changedPalette_ : plainPalette_);
    field->setAccessibleDescription(changed ? UniformDocument::tr("changed") : QString());
}

bool OffsetFields::IsMarkedChanged(int column, ColorChannel channel) const {
    return marked_[IndexOf(column, channel)];
}

bool OffsetFields::CommitEdited() {
    // With no field being edited there is nothing to refuse, so the caller may go on.
    if (!editedField_) return true;
    return Commit(IndexOf(editedField_));
}

bool OffsetFields::Commit(int index) {
    QLineEdit* field = fields_[index];
    const QString text = field->text();
    // Unchanged text is accepted without parsing, so the empty text shown for no entry is never
    // checked against the range.
    if (text == shownTexts_[index]) return true;

    const std::int32_t value = ParseOffsetText(text.toStdString());
    if (value < OffsetMin || value > OffsetMax) {
        // A typed 32 is above the range, so the last shown text returns before the refused handler
        // runs.
        field->setText(shownTexts_[index]);
        handlers_.refused();
        // Taking the focus back from inside its own change would recurse; the event loop
        // hands it back once the move has finished.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    // Set before the handler runs: if storing the value leads back to ShowOffset, text and value
    // already match there and the typed spelling stays.
    shownTexts_[index] = text;
    handlers_.committed(index / ColorChannelCount,
                        static_cast<ColorChannel>(index % ColorChannelCount), value);
    return true;
}

void OffsetFields::FocusMoved(QWidget* old, QWidget* now) {
    const int from = IndexOf(old);
    if (from >= 0 && old != now) {
        // The field being left counts as the edited one while its commit runs, even if no earlier
        // call had recorded it.
        editedField_ = fields_[from];
        Commit(from);
    }
    const int to = IndexOf(now);
    // Moving to something that is not a field, or to null, leaves CommitEdited with nothing to do.
    editedField_ = to >= 0 ? fields_[to] : nullptr;
}

QLineEdit* OffsetFields::FieldWithTypedText() const {
    if (!editedField_) return nullptr;
    return editedField_->text() == shownTexts_[IndexOf(editedField_)] ? nullptr : editedField_;
}

void OffsetFields::Nudge(int index, int delta) {
    // Typed text counts before the step: with 7 typed over 5, Up commits 7 and then passes on a
    // nudge of 1. A refused text cancels the nudge.
    if (!Commit(index)) return;
    handlers_.nudged(index / ColorChannelCount,
                     static_cast<ColorChannel>(index % ColorChannelCount), delta);
}

bool OffsetFields::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Typed text has its own undo; otherwise the keys belong to the table's history.
            if (IsUndoOrRedoKey(*key)) {
                if (fields_[index]->text() != shownTexts_[index]) {
                    // Accepting a ShortcutOverride makes Qt deliver the key to the field as an
                    // ordinary key press instead of firing a shortcut.
                    key->accept();
                    return false;
                }
                // Ignoring the event and stopping it here keeps the line edit from claiming the
                // key for its own undo, so the window's shortcut can fire.
                key->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            const int delta = NudgeOf(*static_cast<QKeyEvent*>(event));
            if (delta != 0) {
                Nudge(index, delta);
                // The event ends here, so the line edit does not act on the same key.
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            // Only the focused field takes the wheel, as only the focused list does.
            const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Only the sign of the angle counts: 120 and 15 both nudge by 1.
            if (fields_[index]->hasFocus() && steps != 0) Nudge(index, steps > 0 ? 1 : -1);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
