// SPDX-License-Identifier: MIT
// The offset editor: the 24 offset fields and the swatch strip, following the current uniform.

#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <array>
#include <functional>

#include "color_science.h"
#include "uniform_table.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace vantrel {

class EditorState;
class SwatchStrip;
class UniformDocument;

constexpr int OffsetFieldCount = PartColumnCount * ColorChannelCount;

// The 24 offset fields and the swatch strip of the current uniform. A value is taken when the
// focus leaves its field, and one outside -31..31 is refused (the text put back, the focus
// kept); Up/Down and Page Up/Page Down nudge the value, as does the wheel over the focused
// field. Taken values and nudges go into the document; the fields show the state's current
// uniform and mark where it differs from the compared table; the swatches show the fields'
// texts as they stand, seen with the state's vision.
class OffsetEditor : public QObject {
    Q_OBJECT

public:
    // Fields in order of column, then channel; the note says which vision the swatches show.
    OffsetEditor(const std::array<QLineEdit*, OffsetFieldCount>& fields, SwatchStrip& swatches,
                 QLabel& visionNote, QObject* parent = nullptr);

    // Follows the document and the state from now on, and shows the current uniform.
    void Follow(UniformDocument& document, EditorState& state);

    // Makes the entry the current one and shows it afresh, each value in its written form, even
    // where it was current already.
    void ShowEntryAfresh(int entry);

    // A value outside the range was refused.
    std::function<void()> onRefused;

    QLineEdit* Field(int column, ColorChannel channel) const;
    // -1 for anything that is not one of the fields.
    int IndexOf(const QObject* widget) const;
    static int IndexOf(int column, ColorChannel channel) {
        return column * ColorChannelCount + static_cast<int>(channel);
    }

    // The column's colour from its fields' texts as they stand.
    std::uint16_t ShownPixel(int column) const;
    // Shows the colour in the column's swatch until its fields' texts change.
    void PreviewSwatch(int column, std::uint16_t pixel);
    // Shows the column's swatch from its fields again.
    void UpdateSwatch(int column);

    // Commits the field being edited, as if it lost the focus; false when its value was
    // refused, and whatever asked must not go on.
    bool CommitEdited();
    // Returns whether the field's value may stand; a refused value keeps the focus there.
    bool Commit(int index);
    // The field being edited when it holds typed text not yet committed.
    QLineEdit* FieldWithTypedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entry's offsets, or empty disabled fields for no entry.
    void ShowEntry(int entry);
    void ShowCurrentEntry();
    // A stored value that changed; a field that already shows it in its own words keeps them.
    void ShowOffset(int column, ColorChannel channel, std::int8_t offset);
    void MarkChanged(int column, ColorChannel channel, bool changed);
    void MarkChangedFields();
    void ShowVision(ColorVision vision);
    void Nudge(int index, int delta);
    void Committed(int column, ColorChannel channel, int value);
    void Nudged(int column, ColorChannel channel, int delta);
    void StepRevisited(int entry, int column, ColorChannel channel);
    // Commits on a move of the focus between controls of the window.
    void FocusMoved(QWidget* old, QWidget* now);

    std::array<QLineEdit*, OffsetFieldCount> fields_;
    SwatchStrip& swatches_;
    QLabel& visionNote_;
    UniformDocument* document_ = nullptr;
    EditorState* state_ = nullptr;
    // The field the focus is in or last was, unless it has moved on to another control since.
    QLineEdit* editedField_ = nullptr;
    // What each field showed last, from a show or an accepted commit: the text a refused value
    // is undone to, and the text that needs no commit.
    std::array<QString, OffsetFieldCount> shownTexts_;
    std::array<bool, OffsetFieldCount> marked_{};
    QPalette plainPalette_;
    QPalette changedPalette_;
};

}  // namespace vantrel
