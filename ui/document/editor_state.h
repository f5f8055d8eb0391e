// SPDX-License-Identifier: MIT
// What the editor's windows share besides the table: current uniform, pins, vision, measure.

#pragma once

#include <QObject>
#include <vector>

#include "color_science.h"
#include "look_alike.h"

namespace vantrel {

class UniformDocument;

// What the editor's windows show besides the table: the uniform being edited, the uniforms
// pinned beside it in the figure, and the colour vision everything is seen with. The commands
// and the index list change it; the offset editor, the Overview and the Figure follow it.
class EditorState : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t MaxPinnedEntries = 3;

    static constexpr double DefaultTarget = 10.0;

    // Takes the look-alike measure's choices the user made last time from the settings.
    explicit EditorState(QObject* parent = nullptr);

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

    // How look-alikes are measured, on the Overview's page and by Make Distinct: the parts
    // compared, for the vision of the view or for everyone, and the distance every pair should
    // keep. Measured-for and the target are kept in the settings.
    PartSet LookAlikeParts() const { return parts_; }
    void SetLookAlikeParts(PartSet parts);
    bool MeasuresForEveryone() const { return forEveryone_; }
    void SetMeasuresForEveryone(bool everyone);
    MeasuredVision Measure() const {
        return forEveryone_ ? MeasuredVision::Everyone() : MeasuredVision(vision_);
    }
    double Target() const { return target_; }
    void SetTarget(double target);

signals:
    void currentEntryChanged(int entry);
    void pinnedEntriesChanged();
    void visionChanged(vantrel::ColorVision vision);
    // Parts, measured-for or target; also when the vision changes while measuring for it.
    void measureChanged();

private:
    int currentEntry_ = 0;
    std::vector<int> pins_;
    ColorVision vision_ = ColorVision::Normal;
    PartSet parts_ = DefaultLookAlikeParts;
    bool forEveryone_ = true;
    double target_ = DefaultTarget;
};

// Keeps the state's current uniform one the document holds: a newly opened table starts at its
// first uniform with no pins, and a table that grows shorter takes its last. Made before the
// views follow the document, so that none of them sees an entry the table no longer holds.
void KeepCurrentEntryValid(EditorState& state, const UniformDocument& document);

}  // namespace vantrel
