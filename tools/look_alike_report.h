// SPDX-License-Identifier: MIT
// The similar command's report, as text and as JSON.

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "color_science.h"
#include "look_alike.h"
#include "uniform_table.h"

namespace vantrel::tool {

// What --parts and --vision take, from the part and vision tables: "columns 0-7 or Part 0, Body,
// Legs, Head, Belt, Boots (Boot), Weapon (Weap), Part 7" and "normal, protan, deutan, tritan".
std::string PartOptionValues();
std::string VisionOptionValues();

// The values of the similar command's options; each parser throws ToolError naming its option.
PartSet ParsePartsOption(std::string_view value);
// normal, protan, deutan, tritan or all (everyone).
MeasuredVision ParseVisionOption(std::string_view value);
std::size_t ParseTopOption(std::string_view value);
double ParseBelowOption(std::string_view value);

struct LookAlikeQuery {
    PartSet parts = DefaultLookAlikeParts;
    MeasuredVision vision = ColorVision::Normal;
    // 0 lists every pair; unset lists 10, or every pair with below.
    std::optional<std::size_t> top;
    // Only pairs closer than this.
    std::optional<double> below;
    bool json = false;
};

// One line per pair, "FILE: entries 12 and 57 look alike: distance 4.13 (Body 3.21, ...)", or
// one JSON array of objects with four decimals. Measured for everyone, each line says which
// vision gave the distance ("distance 4.13, closest for protanopia (...)") and each object has
// "vision" after "distance". Hands the text to write in pieces; true when some pair is closer
// than the query's below.
bool ReportLookAlikes(const UniformTable& table, const std::string& fileName,
                      const LookAlikeQuery& query,
                      const std::function<void(std::string_view)>& write);

// A plain decimal number of 0 or more: digits with at most one point.
bool IsPlainDecimal(std::string_view value);

// The value, with that many decimals, rounded half away from zero; for values of 0 or more.
void AppendFixed(std::string& out, double value, int decimals);

}  // namespace vantrel::tool
