// SPDX-License-Identifier: MIT
// The editor's words for parts, channels, uniforms, visions and distances, in the user's language.

#pragma once

#include <QString>

#include "color_science.h"
#include "uniform_table.h"

namespace vantrel {

// "Body", "Legs" and so on, "Part 0" and "Part 7" for the columns without a caption, in the
// user's language.
QString PartName(int column);
// "red", "green" or "blue", in the user's language.
QString ChannelName(int channel);

// "Body: red 3, green 0, blue -2", of offsets or of levels.
QString DescribePart(int column, int red, int green, int blue);
QString DescribePart(int column, const PartOffsets& offsets);

// What a screen reader says of a uniform: "Uniform 12", and its parts' offsets as description,
// with "changed" where it differs from the file.
QString UniformName(int entry);
QString UniformDescription(const UniformTable& table, int entry, bool changed);

// "changed": what differs from the file, as a screen reader says it.
QString ChangedWord();

// "Normal", "Protanopia" and so on, from the vision table, in the user's language.
QString VisionName(ColorVision vision);
// "Seen with protanopia": the note shown beside what a vision other than normal colours.
QString VisionNote(ColorVision vision);

// A colour distance as the windows show it: "12.34".
QString DistanceString(double distance);

}  // namespace vantrel
