// SPDX-License-Identifier: MIT
// Edit > Make Distinct: moves the current uniform away from its look-alikes.

#pragma once

class QWidget;

namespace vantrel {

class EditorState;
class UniformDocument;
class UserPrompts;

// Works out ahead, on another thread, what the first Make Distinct would otherwise work out
// while the user waits.
void PrepareMakeDistinct();

// Moves the current uniform's compared parts to the nearest offsets that put it at least the
// target away from every other uniform, by the state's measure, in one step of the history.
// When the target cannot be reached, says so and offers the best found.
void MakeCurrentUniformDistinct(QWidget* owner, UniformDocument& document, const EditorState& state,
                                UserPrompts& prompts);

}  // namespace vantrel
