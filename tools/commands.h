// SPDX-License-Identifier: MIT
// The commands of vantrel-table.

#pragma once

#include <string>
#include <vector>

#include "look_alike_report.h"
#include "separation_report.h"
#include "table_merge.h"

namespace vantrel::tool {

struct MergeQuery {
    std::string output;  // empty when -o was not given
    // The names of BASE and the mods in messages, in order; an empty or absent one is the file's.
    std::vector<std::string> labels;
    MergeOptions options;
    bool json = false;
};

// Each returns the exit status or throws ToolError; paths are UTF-8, and an empty path or "-"
// is the standard stream.
// fromWideText: IN is UTF-16 or UTF-32 text, which is written as single-byte text, every line
// kept; without it such a file is refused, as by every command.
int Normalize(const std::string& input, const std::string& output, bool fromWideText = false);
// An empty entry shows every entry.
int Show(const std::string& input, const std::string& entry, bool json);
int Check(const std::string& input);
// Exits 1 when the query has a distance below which some pair falls.
int Similar(const std::string& input, const LookAlikeQuery& query);
int ExportPalette(const std::string& input, const std::string& output);
int ImportPalette(const std::string& palette, const std::string& input, const std::string& output);
// Exits 1 when the tables differ.
int Diff(const std::string& a, const std::string& b, bool json);
// Exits 1 when there are conflicts.
int Merge(const std::string& base, const std::vector<std::string>& mods, const MergeQuery& query);
// Exits 1 when the query's target distance is not reached (OUT is still written, with the best
// table found). The report goes to standard output, or to standard error when OUT is standard
// output.
int Separate(const std::string& input, const std::string& output, const SeparateQuery& query);

}  // namespace vantrel::tool
