/*
 * Holds the current entry, pins and colour vision, and signals changes after storing them, so
 * listeners can read the new state; setting the same entry or vision again is silent.
 */
#include "editor_state.h"

#include <algorithm>

namespace vantrel {

void EditorState::SetCurrentEntry(int entry) {
    if (entry == currentEntry_) return;
    currentEntry_ = entry;
    emit currentEntryChanged(entry);
}

void EditorState::SetPinnedEntries(std::vector<int> entries) {
    // Drops from the front, where the oldest are: 5, 8, 2, 9 becomes 8, 2, 9.
    if (entries.size() > MaxPinnedEntries)
        entries.erase(entries.begin(), entries.end() - MaxPinnedEntries);
    pins_ = std::move(entries);
    emit pinnedEntriesChanged();
}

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
}

}  // namespace vantrel
