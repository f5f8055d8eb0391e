// SPDX-License-Identifier: MIT
// The offset editor: the 24 offset fields and the swatch strip, following the current uniform.

#include "widgets/offset_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "document/editor_state.h"
#include "document/uniform_document.h"
#include "platform/editor_words.h"
#include "swatch.h"
#include "widgets/color_view.h"
#include "widgets/swatch_strip.h"

namespace vantrel {
namespace {

// Besides the platform's own bindings, these three Ctrl combinations count everywhere, because a
// platform may bind redo to just one of them.
bool IsUndoOrRedoKey(const QKeyEvent& key) {
    const auto combination = key.keyCombination();
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::CTRL, Qt::Key_Z) ||
           combination == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

int NudgeOf(const QKeyEvent& key) {
    // Arrow keys can carry the keypad modifier, so it is masked out. With another modifier held,
    // such as Shift or Ctrl, the answer is 0 and the key stays with the field.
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

OffsetEditor::OffsetEditor(const std::array<QLineEdit*, OffsetFieldCount>& fields,
                           SwatchStrip& swatches, QLabel& visionNote, QObject* parent)
    : QObject(parent), fields_(fields), swatches_(swatches), visionNote_(visionNote) {
    plainPalette_ = fields_[0]->palette();
    changedPalette_ = plainPalette_;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = plainPalette_.color(group, QPalette::Base);
        const QColor tint = plainPalette_.color(group, QPalette::Highlight);
        // Three parts base to one part highlight: a base of 255 with a tint of 55 gives (765 + 55)
        // / 4 = 205.
        changedPalette_.setColor(
            group, QPalette::Base,
            QColor((base.red() * 3 + tint.red()) / 4, (base.green() * 3 + tint.green()) / 4,
                   (base.blue() * 3 + tint.blue()) / 4));
    }
    for (int index = 0; index < OffsetFieldCount; ++index) {
        QLineEdit* field = fields_[index];
        field->installEventFilter(this);
        // Fields lie column by column with a column's channels side by side: with 3 channels,
        // index 7 is column 2, channel 1.
        const int column = index / ColorChannelCount;
        field->setAccessibleName(
            tr("%1 %2 offset").arg(PartName(column), ChannelName(index % ColorChannelCount)));
        // textChanged also fires for setText, so typing, loading an entry and undoing a refused
        // value repaint the swatch through this one connection.
        connect(field, &QLineEdit::textChanged, this, [this, column] { UpdateSwatch(column); });
    }
}

// Both objects are kept by pointer and not owned, so they must outlive their use here. A second
// call would add a second set of connections to the first.
void OffsetEditor::Follow(UniformDocument& document, EditorState& state) {
    document_ = &document;
    state_ = &state;
    connect(&document, &UniformDocument::offsetChanged, this,
            [this](int entry, int column, ColorChannel channel) {
                if (entry != state_->CurrentEntry()) return;
                ShowOffset(column, channel,
                           GetPartOffset(document_->Table(), entry, column, channel));
            });
    connect(&document, &UniformDocument::uniformChanged, this, [this](int entry) {
        if (entry == state_->CurrentEntry()) MarkChangedFields();
    });
    connect(&document, &UniformDocument::comparedTableChanged, this,
            &OffsetEditor::MarkChangedFields);
    // Shown again even where the current uniform stayed the same: its values may be new.
    connect(&document, &UniformDocument::tableReset, this, &OffsetEditor::ShowCurrentEntry);
    connect(&document, &UniformDocument::entryCountChanged, this, &OffsetEditor::ShowCurrentEntry);
    connect(&document, &UniformDocument::stepRevisited, this, &OffsetEditor::StepRevisited);
    connect(&state, &EditorState::currentEntryChanged, this, &OffsetEditor::ShowCurrentEntry);
    connect(&state, &EditorState::visionChanged, this, &OffsetEditor::ShowVision);
    connect(qApp, &QApplication::focusChanged, this, &OffsetEditor::FocusMoved);
    ShowCurrentEntry();
}

QLineEdit* OffsetEditor::Field(int column, ColorChannel channel) const {
    return fields_[IndexOf(column, channel)];
}

// Gives -1 for null and for widgets that are not offset fields, which is how FocusMoved and
// eventFilter tell the fields from the rest.
int OffsetEditor::IndexOf(const QObject* widget) const {
    const auto found = std::find(fields_.begin(), fields_.end(), widget);
    return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

void OffsetEditor::ShowEntryAfresh(int entry) {
    if (entry == state_->CurrentEntry())
        ShowCurrentEntry();
    else
        state_->SetCurrentEntry(entry);
}

void OffsetEditor::ShowCurrentEntry() {
    ShowEntry(state_->CurrentEntry());
    MarkChangedFields();
}

void OffsetEditor::ShowEntry(int entry) {
    // A negative entry means there is none to show: the table is not read, and the fields end up
    // empty and disabled.
    const bool hasEntry = entry >= 0;
    for (int index = 0; index < OffsetFieldCount; ++index) {
        const QString text = hasEntry ? QString::fromStdString(FormatOffsetText(GetPartOffset(
                                            document_->Table(), entry, index / ColorChannelCount,
                                            static_cast<ColorChannel>(index % ColorChannelCount))))
                                      : QString();
        // shownTexts_ and the field are set together, so a loaded value does not count as typed
        // text. Text typed but not yet committed is dropped here.
        shownTexts_[index] = text;
        fields_[index]->setText(text);
        fields_[index]->setEnabled(hasEntry);
    }
}

void OffsetEditor::ShowOffset(int column, ColorChannel channel, std::int8_t offset) {
    const int index = IndexOf(column, channel);
    QLineEdit* field = fields_[index];
    const auto shown = static_cast<std::int8_t>(
        static_cast<std::uint32_t>(ParseOffsetText(shownTexts_[index].toStdString())));
    // Compared by value as well as by text, so a commit coming back through offsetChanged leaves
    // the user's own spelling of the number alone. If the stored offset differs, or uncommitted
    // text is there, the field is rewritten by FormatOffsetText.
    if (field->text() == shownTexts_[index] && shown == offset) return;
    shownTexts_[index] = QString::fromStdString(FormatOffsetText(offset));
    field->setText(shownTexts_[index]);
}

void OffsetEditor::MarkChanged(int column, ColorChannel channel, bool changed) {
    const int index = IndexOf(column, channel);
    if (marked_[index] == changed) return;
    marked_[index] = changed;
    QLineEdit* field = fields_[index];
    QFont font = field->font();
    font.setBold(changed);
    field->setFont(font);
    field->setPalette(changed ? changedPalette_ : plainPalette_);
    field->setAccessibleDescription(changed ? ChangedWord() : QString());
}

void OffsetEditor::MarkChangedFields() {
    const int entry = state_->CurrentEntry();
    if (entry < 0) return;
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int channel = 0; channel < ColorChannelCount; ++channel) {
            const auto c = static_cast<ColorChannel>(channel);
            MarkChanged(column, c, document_->OffsetDiffers(entry, column, c));
        }
    }
}

std::uint16_t OffsetEditor::ShownPixel(int column) const {
    const auto text = [this, column](ColorChannel channel) {
        // Reads the fields and not the table, so the swatch follows a value while it is being
        // typed.
        return Field(column, channel)->text().toStdString();
    };
    return SwatchPixel(column, text(ColorChannel::Red), text(ColorChannel::Green),
                       text(ColorChannel::Blue));
}

void OffsetEditor::PreviewSwatch(int column, std::uint16_t pixel) {
    // The text connections exist before Follow sets state_, so a swatch can be asked for without
    // one.
    const ColorVision vision = state_ ? state_->Vision() : ColorVision::Normal;
    swatches_.SetColor(
        column, ShownColor(SwatchRgb(pixel), vision),
        DescribePart(column, SwatchRed(pixel), SwatchGreen(pixel), SwatchBlue(pixel)));
}

void OffsetEditor::UpdateSwatch(int column) { PreviewSwatch(column, ShownPixel(column)); }

void OffsetEditor::ShowVision(ColorVision vision) {
    visionNote_.setText(VisionNote(vision));
    visionNote_.setVisible(vision != ColorVision::Normal);
    // isVisibleTo asks whether the note would show once its window does, so the answer also holds
    // before the window has been opened.
    swatches_.setAccessibleDescription(
        visionNote_.isVisibleTo(visionNote_.window()) ? visionNote_.text() : QString());
    for (int column = 0; column < PartColumnCount; ++column) UpdateSwatch(column);
}

bool OffsetEditor::CommitEdited() {
    if (!editedField_) return true;
    return Commit(IndexOf(editedField_));
}

bool OffsetEditor::Commit(int index) {
    QLineEdit* field = fields_[index];
    const QString text = field->text();
    if (text == shownTexts_[index]) return true;

    const std::int32_t value = ParseOffsetText(text.toStdString());
    // A refused value does not reach the document: the last shown text comes back, which also
    // repaints the swatch, and the false result stops whatever depended on the commit, such as a
    // nudge.
    if (value < OffsetMin || value > OffsetMax) {
        field->setText(shownTexts_[index]);
        if (onRefused) onRefused();
        // Taking the focus back from inside its own change would recurse; the event loop
        // hands it back once the move has finished.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    // Recorded before the document is told, because the change can come back through ShowOffset,
    // which would otherwise take the text for uncommitted and reformat it.
    shownTexts_[index] = text;
    Committed(index / ColorChannelCount, static_cast<ColorChannel>(index % ColorChannelCount),
              value);
    return true;
}

void OffsetEditor::FocusMoved(QWidget* old, QWidget* now) {
    // Only a move to another control of this window commits: a menu or another window
    // taking the focus does not.
    if (!now || now->window() != fields_[0]->window() || qobject_cast<QMenuBar*>(now)) return;
    if (old != now) document_->EndNudges();
    const int from = IndexOf(old);
    if (from >= 0 && old != now) {
        // editedField_ names the field being left while its commit runs. The newly focused control
        // decides its value below, even after a refusal, until the queued refocus moves back.
        editedField_ = fields_[from];
        Commit(from);
    }
    const int to = IndexOf(now);
    // A control outside the fields clears this, whereas the early return above keeps it. A menu
    // command can therefore still commit typed text through CommitEdited.
    editedField_ = to >= 0 ? fields_[to] : nullptr;
}

void OffsetEditor::Committed(int column, ColorChannel channel, int value) {
    if (state_->CurrentEntry() < 0) return;
    document_->SetOffset(state_->CurrentEntry(), column, channel, value);
}

void OffsetEditor::Nudged(int column, ColorChannel channel, int delta) {
    const int entry = state_->CurrentEntry();
    if (entry < 0) return;
    const int stored = GetPartOffset(document_->Table(), entry, column, channel);
    // A large step stops at the limit: from 3 below OffsetMax, Page Up adds 3 and not 8. At the
    // limit itself nothing is sent to the document.
    const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
    if (nudged == stored) return;
    document_->NudgeOffset(entry, column, channel, nudged);
}

void OffsetEditor::StepRevisited(int entry, int column, ColorChannel channel) {
    // The entry goes first, so the field already shows that entry's value and is enabled when it
    // takes the focus.
    state_->SetCurrentEntry(entry);
    Field(column, channel)->setFocus(Qt::OtherFocusReason);
}

QLineEdit* OffsetEditor::FieldWithTypedText() const {
    if (!editedField_) return nullptr;
    return editedField_->text() == shownTexts_[IndexOf(editedField_)] ? nullptr : editedField_;
}

void OffsetEditor::Nudge(int index, int delta) {
    // Typed text is committed first, so the step counts from it: 5 typed over 2, then Up, gives 6
    // if the limits allow. A refused text ends the nudge.
    if (!Commit(index)) return;
    Nudged(index / ColorChannelCount, static_cast<ColorChannel>(index % ColorChannelCount), delta);
}

bool OffsetEditor::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Typed text has its own undo; otherwise the keys belong to the table's history.
            if (IsUndoOrRedoKey(*key)) {
                if (fields_[index]->text() != shownTexts_[index]) {
                    // Accepting the override makes Qt deliver the key to the field as an ordinary
                    // key press instead of firing the shortcut.
                    key->accept();
                    return false;
                }
                // Ignored and filtered out, so the line edit cannot claim the key for itself and a
                // shortcut bound to it can fire.
                key->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            const int delta = NudgeOf(*static_cast<QKeyEvent*>(event));
            if (delta != 0) {
                Nudge(index, delta);
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            // Only the focused field takes the wheel, as only the focused list does.
            const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Just the sign of the vertical turn counts: 120 and 240 both nudge by 1, and a purely
            // sideways turn does nothing.
            if (fields_[index]->hasFocus() && steps != 0) Nudge(index, steps > 0 ? 1 : -1);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
