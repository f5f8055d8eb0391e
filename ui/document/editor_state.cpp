// SPDX-License-Identifier: MIT
// What the editor's windows share besides the table: current uniform, pins, vision, measure.

#include "document/editor_state.h"

#include <algorithm>
#include <cmath>

#include "document/uniform_document.h"
#include "platform/editor_settings.h"

namespace vantrel {
namespace {

// These keys and values are what is stored in the user's settings: under another spelling, choices
// saved earlier are no longer found.
const QString MeasuredForKey = QStringLiteral("lookAlikes/measuredFor");
const QString TargetKey = QStringLiteral("lookAlikes/target");
const QString EveryoneValue = QStringLiteral("everyone");
const QString ViewValue = QStringLiteral("view");

}  // namespace

EditorState::EditorState(QObject* parent) : QObject(parent) {
    const auto settings = OpenEditorSettings();
    // Anything but the view value, a missing setting included, means everyone.
    forEveryone_ = settings->value(MeasuredForKey, EveryoneValue).toString() != ViewValue;
    bool isNumber = false;
    const double target = settings->value(TargetKey).toDouble(&isNumber);
    // The same limits as in SetTarget(), since stored text can hold anything: a missing value,
    // "nan" or "-3" leaves DefaultTarget in place.
    if (isNumber && std::isfinite(target) && target >= 0) target_ = target;
}

void EditorState::SetCurrentEntry(int entry) {
    // Setting the same entry again is silent, so views that set the entry from its own signal do
    // not go round in a loop.
    if (entry == currentEntry_) return;
    currentEntry_ = entry;
    emit currentEntryChanged(entry);
}

void EditorState::SetPinnedEntries(std::vector<int> entries) {
    // The oldest stand first and are the ones dropped: with room for 3, {4, 7, 9, 2} becomes {7,
    // 9, 2}.
    if (entries.size() > MaxPinnedEntries)
        entries.erase(entries.begin(), entries.end() - MaxPinnedEntries);
    pins_ = std::move(entries);
    emit pinnedEntriesChanged();
}

// Removing the entry first keeps it from standing twice and moves it to the end: with {4, 7, 9}
// pinned, Pin(4) gives {7, 9, 4}, and Pin(2) gives {7, 9, 2}.
void EditorState::Pin(int entry) {
    std::vector<int> pins = pins_;
    pins.erase(std::remove(pins.begin(), pins.end(), entry), pins.end());
    pins.push_back(entry);
    SetPinnedEntries(std::move(pins));
}

void EditorState::SetVision(ColorVision vision) {
    if (vision == vision_) return;
    vision_ = vision;
    emit visionChanged(vision);
    // While measuring for everyone, Measure() does not depend on the vision, so the measure stays
    // the same.
    if (!forEveryone_) emit measureChanged();
}

void EditorState::SetLookAlikeParts(PartSet parts) {
    if (parts == parts_) return;
    parts_ = parts;
    emit measureChanged();
}

void EditorState::SetMeasuresForEveryone(bool everyone) {
    if (everyone == forEveryone_) return;
    forEveryone_ = everyone;
    OpenEditorSettings()->setValue(MeasuredForKey, everyone ? EveryoneValue : ViewValue);
    emit measureChanged();
}

void EditorState::SetTarget(double target) {
    // A NaN equals nothing, itself included, so the first test lets it through and isfinite() has
    // to stop it.
    if (target == target_ || !std::isfinite(target) || target < 0) return;
    target_ = target;
    OpenEditorSettings()->setValue(TargetKey, target);
    emit measureChanged();
}

void KeepCurrentEntryValid(EditorState& state, const UniformDocument& document) {
    // The state is the context object, so the connection ends with either object and the lambda's
    // references do not outlive them.
    QObject::connect(&document, &UniformDocument::tableReset, &state, [&state, &document] {
        // Pins name uniforms of the file that was open.
        state.SetPinnedEntries({});
        // -1 stands for no current uniform. If the entry was 0 already, no currentEntryChanged
        // comes, so a view has to follow the table's reset by itself.
        state.SetCurrentEntry(document.Table().entryCount > 0 ? 0 : -1);
    });
    QObject::connect(&document, &UniformDocument::entryCountChanged, &state, [&state, &document] {
        const int count = document.Table().entryCount;
        // Holds the entry between the first and the last: entry 9 in a table cut to 5 becomes 4.
        // An empty table gives -1, and from -1 a table that gains entries goes to 0.
        state.SetCurrentEntry(
            std::max(std::min(state.CurrentEntry(), count - 1), count > 0 ? 0 : -1));
    });
}

}  // namespace vantrel
