// SPDX-License-Identifier: MIT
// The separate command's options and report.

#include "separation_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "entry_list.h"
#include "look_alike_report.h"
#include "part_colors.h"
#include "quoted_text.h"
#include "tool_error.h"

namespace vantrel::tool {
namespace {

// A table without a pair has no smallest distance: "none", or null in JSON.
void AppendDistance(std::string& out, double distance, int decimals, bool json) {
    // An infinite distance is the mark for no pair. It is caught before the number is formatted,
    // since JSON has no literal for infinity and the object would no longer parse.
    if (std::isinf(distance))
        out += json ? "null" : "none";
    else
        AppendFixed(out, distance, decimals);
}

}  // namespace

// An empty result means max, so a caller must tell it apart from 0, which is a valid distance. The
// form is checked before the conversion because from_chars alone would accept a minus sign and
// would stop quietly at trailing text: "12abc" would pass as 12.
std::optional<double> ParseMinOption(std::string_view value) {
    if (value == "max") return std::nullopt;
    if (!IsPlainDecimal(value)) {
        throw ToolError("--min must be a distance of 0 or more, or max, not " + Quoted(value));
    }
    double distance = 0;
    std::from_chars(value.data(), value.data() + value.size(), distance, std::chars_format::fixed);
    return distance;
}

// ParseEntryList does the parsing and reports at most one fault, which is turned here into a
// message naming the option. The file name serves only the message about entries past the end; the
// other faults concern the list alone.
std::vector<int> ParseKeepOption(std::string_view value, int entryCount,
                                 const std::string& fileName) {
    EntryList list = ParseEntryList(value, entryCount);
    switch (list.fault) {
        case EntryList::Fault::None:
            break;
        case EntryList::Fault::BadForm:
            throw ToolError("--keep must be entries and ranges like 0-15,40, not " + Quoted(value));
        case EntryList::Fault::Backwards:
            throw ToolError("--keep has the range " + Shortened(list.item) +
                            ", which runs backwards");
        case EntryList::Fault::PastEnd: {
            const std::string named = "--keep names entry " + Shortened(list.item);
            // An empty table gets wording of its own, since the range would otherwise read
            // "0..-1". With 16 entries the message ends in "has entries 0..15".
            throw ToolError(entryCount == 0 ? named + ", but " + fileName + " has no entries"
                                            : named + ", but " + fileName + " has entries 0.." +
                                                  std::to_string(entryCount - 1));
        }
    }
    // The vector is a member of a local, which a plain return would copy; the move hands over its
    // storage.
    return std::move(list.entries);
}

// Both tables are indexed with the same entry numbers, so the result's table must keep the order
// of the one before. Only the columns of the query's parts are compared and printed; a change in
// another column would count in the total but show no words.
std::string ReportSeparation(const UniformTable& before, const SeparationResult& result,
                             const std::string& fileName, const SeparateQuery& query) {
    const std::vector<int> columns = query.parts.Columns();
    std::string out;
    if (query.json) {
        out += "{\"before\": ";
        AppendDistance(out, result.before, 4, true);
        out += ", \"after\": ";
        AppendDistance(out, result.after, 4, true);
        // JSON gives this flag whether or not a target was asked for; the text report looks at it
        // only when there is a target.
        out += result.reached ? ", \"reached\": true" : ", \"reached\": false";
        out += ", \"kept_pairs\": [";
        // The separator is empty for the first item and a comma from then on, so an empty list
        // comes out as [] and no comma trails. The entry and part loops below work the same way.
        const char* pairSeparator = "";
        for (const auto& pair : result.keptCloser) {
            out += pairSeparator;
            out += "{\"first\": " + std::to_string(pair.first) +
                   ", \"second\": " + std::to_string(pair.second) + ", \"distance\": ";
            AppendFixed(out, pair.distance, 4);
            out += '}';
            pairSeparator = ", ";
        }
        out += ']';
        out += ", \"changed\": [";
        const char* entrySeparator = "";
        for (const int entry : result.changed) {
            out += entrySeparator;
            out += "{\"entry\": " + std::to_string(entry) + ", \"parts\": {";
            const char* partSeparator = "";
            for (const int column : columns) {
                const PartColor old = before.entries[entry][column];
                const PartColor now = result.table.entries[entry][column];
                // Unchanged parts are skipped before the separator is written; the other order
                // would leave a stray comma in the object.
                if (old == now) continue;
                out += partSeparator;
                out += '"';
                out += PartLabel(column);
                out += "\": [\"" + WordText(old) + "\", \"" + WordText(now) + "\"]";
                partSeparator = ", ";
            }
            out += "}}";
            entrySeparator = ", ";
        }
        out += "]}\n";
        return out;
    }
    for (const int entry : result.changed) {
        out += fileName + ": entry " + std::to_string(entry) + ":";
        // Here the first separator is the space after the colon, and later parts get a comma, as
        // in "entry 32: Legs ... -> ..., Body ... -> ...".
        const char* separator = " ";
        for (const int column : columns) {
            const PartColor old = before.entries[entry][column];
            const PartColor now = result.table.entries[entry][column];
            if (old == now) continue;
            out += separator;
            out += Parts[column].name;
            out += " " + WordText(old) + " -> " + WordText(now);
            separator = ", ";
        }
        out += '\n';
    }
    for (const auto& pair : result.keptCloser) {
        out += fileName + ": " + std::to_string(pair.first) + " and " +
               std::to_string(pair.second) + " are both kept and stay ";
        AppendFixed(out, pair.distance, 2);
        out += " apart\n";
    }
    out += fileName + ": smallest distance ";
    AppendDistance(out, result.before, 2, false);
    out += " -> ";
    AppendDistance(out, result.after, 2, false);
    out += " for ";
    out += query.vision.IsEveryone() ? "everyone" : Vision(query.vision.vision()).reportName;
    // The target is quoted as the user typed it, so 12.50 is not rounded or shortened. When it was
    // missed, the line reads "(at least 12.50 asked, not reached)".
    if (query.target) {
        out += " (at least " + query.targetText + " asked";
        out += result.reached ? ")" : ", not reached)";
    } else {
        out += " (as far apart as it could)";
    }
    // This counts entries, not parts: one uniform with three changed parts adds 1.
    const std::size_t changed = result.changed.size();
    out +=
        "; " + std::to_string(changed) + (changed == 1 ? " uniform" : " uniforms") + " changed\n";
    return out;
}

}  // namespace vantrel::tool
