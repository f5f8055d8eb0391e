// SPDX-License-Identifier: MIT
// The 24 offset fields and their rules.

#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <array>
#include <functional>

#include "uniform_table.h"

class QLineEdit;

namespace vantrel {

constexpr int OffsetFieldCount = PartColumnCount * ColorChannelCount;

// The 24 offset fields and their rules: a value is taken when the focus leaves its field, and
// one outside -31..31 is refused (beep, the text put back, the focus kept); Up/Down and Page
// Up/Page Down nudge the value, as does the wheel over the focused field.
class OffsetFields : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> refused;
        // An accepted value whose text differs from what the field showed.
        std::function<void(int column, ColorChannel channel, int value)> committed;
        std::function<void(int column, ColorChannel channel, int delta)> nudged;
        // The texts of the column's fields changed, typed or shown.
        std::function<void(int column)> textsChanged;
    };

    // Fields in order of column, then channel.
    OffsetFields(const std::array<QLineEdit*, OffsetFieldCount>& fields, Handlers handlers,
                 QObject* parent = nullptr);

    QLineEdit* Field(int column, ColorChannel channel) const;
    // -1 for anything that is not one of the fields.
    int IndexOf(const QObject* widget) const;
    static int IndexOf(int column, ColorChannel channel) {
        return column * ColorChannelCount + static_cast<int>(channel);
    }

    // The entry's offsets, or empty disabled fields for no entry.
    void ShowEntry(const UniformTable& table, int entry);
    // A stored value that changed; a field that already shows it in its own words keeps them.
    void ShowOffset(int column, ColorChannel channel, std::int8_t offset);
    void MarkChanged(int column, ColorChannel channel, bool changed);
    bool IsMarkedChanged(int column, ColorChannel channel) const;

    // Commits the field being edited, as if it lost the focus; false when its value was
    // refused, and whatever asked must not go on.
    bool CommitEdited();
    // Returns whether the field's value may stand; a refused value keeps the focus there.
    bool Commit(int index);
    // Commits on a move of the focus between controls of the window.
    void FocusMoved(QWidget* old, QWidget* now);
    // The field being edited when it holds typed text not yet committed.
    QLineEdit* FieldWithTypedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Nudge(int index, int delta);

    std::array<QLineEdit*, OffsetFieldCount> fields_;
    Handlers handlers_;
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
