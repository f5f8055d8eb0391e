// SPDX-License-Identifier: MIT
// The separate command's options and report.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "look_alike.h"
#include "separation.h"
#include "uniform_table.h"

namespace vantrel::tool {

// The values of the separate command's options; each parser throws ToolError naming its option.
struct SeparateQuery {
    PartSet parts = DefaultLookAlikeParts;
    MeasuredVision vision = MeasuredVision::Everyone();
    std::optional<double> target;  // empty for max
    std::string targetText;        // as given
    std::string keep;              // the --keep list as given, checked against the table later
    bool json = false;
};

// A distance of 0 or more (plain decimals) or "max", which gives an empty target.
std::optional<double> ParseMinOption(std::string_view value);

// "0-15,40": entries and ranges of entries separated by commas. With entryCount < 0 only the
// form is checked; otherwise each entry must be below it.
std::vector<int> ParseKeepOption(std::string_view value, int entryCount,
                                 const std::string& fileName);

// One line per changed entry, "FILE: entry 32: Legs 0x1F0300 -> 0x0A1F05", one per pair of kept
// entries left closer than asked, "FILE: 5 and 29 are both kept and stay 0.46 apart", then
// "FILE: smallest distance 5.51 -> 12.40 for everyone (at least 12 asked); 17 uniforms changed",
// of the pairs with an entry that may change; or one JSON object with four decimals.
std::string ReportSeparation(const UniformTable& before, const SeparationResult& result,
                             const std::string& fileName, const SeparateQuery& query);

}  // namespace vantrel::tool
