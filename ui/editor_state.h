#pragma once

#include <QObject>
#include <vector>

#include "color_science.h"

namespace vantrel {

// What the editor's windows show besides the table: the uniform being edited, the uniforms
// pinned beside it in the figure, and the colour vision everything is seen with. The main
// window changes it; the Overview and the Figure follow it.
class EditorState : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t MaxPinnedEntries = 3;

    using QObject::QObject;

    int CurrentEntry() const { return currentEntry_; }
    void SetCurrentEntry(int entry);

    // Oldest first.
    const std::vector<int>& PinnedEntries() const { return pins_; }
    // Keeps the newest MaxPinnedEntries.
    void SetPinnedEntries(std::vector<int> entries);
    // Pins the entry as the newest, wherever it was pinned before.
    void Pin(int entry);

    ColorVision Vision() const { return vision_; }
    void SetVision(ColorVision vision);

signals:
    void currentEntryChanged(int entry);
    void pinnedEntriesChanged();
    void visionChanged(vantrel::ColorVision vision);

private:
    int currentEntry_ = 0;
    std::vector<int> pins_;
    ColorVision vision_ = ColorVision::Normal;
};

}  // namespace vantrel
