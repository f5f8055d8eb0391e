// SPDX-License-Identifier: MIT
// The diff and merge commands' reports, as text and as JSON.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "palette_file.h"
#include "table_merge.h"

namespace vantrel::tool {

// "0x1F0300" as the table file writes the word, or "absent" where the table has no such uniform.
std::string CellWordText(const CellWord& word);

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);

// "uniform 12 Body: 0x1F0300 -> 0x0A1F05" lines and a count of the uniforms and parts, or one
// JSON array; nothing at all (or "[]") when there are no differences.
std::string FormatDifferences(const std::vector<CellDifference>& differences, bool json);

// A line for each mod that lacks uniforms of the base, for each part in conflict, naming the
// base's word, each mod's and the mod taken, and for each run of the user's lines that mods
// changed differently; or one JSON object of these and of every cell the result took from the
// mods.
std::string FormatMergeReport(const MergeResult& result,
                              const std::vector<LinesConflict>& lineConflicts,
                              const std::vector<std::string>& modNames, bool json);

// A line for each colour that five bits per channel cannot show, with what it comes out as.
std::string FormatInexactColors(const std::vector<InexactColor>& inexact);

}  // namespace vantrel::tool
