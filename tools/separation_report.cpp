#include "separation_report.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "look_alike_report.h"
#include "part_colors.h"
#include "tool_error.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A number too large for an int is as far past any table as INT_MAX.
int EntryNumber(std::string_view digits) {
    int number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec !=
        std::errc()) {
        return std::numeric_limits<int>::max();
    }
    return number;
}

std::string Word(vantrel::PartColor word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(word));
    return text;
}

}  // namespace

std::optional<double> ParseMinOption(std::string_view value) {
    if (value == "max") return std::nullopt;
    if (!IsPlainDecimal(value)) {
        throw ToolError("--min must be a distance of 0 or more, or max, not '" +
                        std::string(value) + "'");
    }
    double distance = 0;
    std::from_chars(value.data(), value.data() + value.size(), distance, std::chars_format::fixed);
    return distance;
}

std::vector<int> ParseEntryList(std::string_view value, int entryCount,
                                const std::string& fileName) {
    std::vector<int> entries;
    std::string_view rest = value;
    for (bool more = true; more;) {
        const std::size_t comma = rest.find(',');
        more = comma != std::string_view::npos;
        const std::string_view item = TrimBlanks(rest.substr(0, comma));
        const std::size_t dash = item.find('-');
        const std::string_view from = item.substr(0, dash);
        const std::string_view to = dash == std::string_view::npos ? from : item.substr(dash + 1);
        if (!AllDigits(from) || !AllDigits(to)) {
            throw ToolError("--keep must be entries and ranges like 0-15,40, not '" +
                            std::string(value) + "'");
        }
        const int first = EntryNumber(from);
        const int last = EntryNumber(to);
        if (last < first) {
            throw ToolError("--keep has the range " + std::string(item) +
                            ", which runs backwards");
        }
        if (entryCount >= 0 && last >= entryCount) {
            const std::string past(last >= entryCount && first < entryCount ? to : from);
            throw ToolError(entryCount == 0 ? "--keep names entry " + past + ", but " +
                                                  fileName + " has no entries"
                                            : "--keep names entry " + past + ", but " +
                                                  fileName + " has entries 0.." +
                                                  std::to_string(entryCount - 1));
        }
        if (entryCount >= 0) {
            for (int entry = first; entry <= last; ++entry) entries.push_back(entry);
        }
        if (more) rest.remove_prefix(comma + 1);
    }
    return entries;
}

std::string ReportSeparation(const vantrel::UniformTable& before,
                             const vantrel::SeparationResult& result,
                             const std::string& fileName, const SeparateQuery& query) {
    const std::vector<int> columns = query.parts.Columns();
    std::string out;
    if (query.json) {
        out += "{\"before\": ";
        AppendFixed(out, result.before, 4);
        out += ", \"after\": ";
        AppendFixed(out, result.after, 4);
        out += result.reached ? ", \"reached\": true" : ", \"reached\": false";
        out += ", \"changed\": [";
        const char* entrySeparator = "";
        for (const int entry : result.changed) {
            out += entrySeparator;
            out += "{\"entry\": " + std::to_string(entry) + ", \"parts\": {";
            const char* partSeparator = "";
            for (const int column : columns) {
                const vantrel::PartColor old = before.entries[entry][column];
                const vantrel::PartColor now = result.table.entries[entry][column];
                if (old == now) continue;
                out += partSeparator;
                out += '"';
                out += vantrel::PartLabel(column);
                out += "\": [\"" + Word(old) + "\", \"" + Word(now) + "\"]";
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
        const char* separator = " ";
        for (const int column : columns) {
            const vantrel::PartColor old = before.entries[entry][column];
            const vantrel::PartColor now = result.table.entries[entry][column];
            if (old == now) continue;
            out += separator;
            out += vantrel::PartLabel(column);
            out += " " + Word(old) + " -> " + Word(now);
            separator = ", ";
        }
        out += '\n';
    }
    out += fileName + ": smallest distance ";
    AppendFixed(out, result.before, 2);
    out += " -> ";
    AppendFixed(out, result.after, 2);
    out += " for ";
    out += query.vision.IsEveryone() ? "everyone" : VisionName(query.vision.vision());
    if (query.target) {
        out += " (at least " + query.targetText + " asked";
        out += result.reached ? ")" : ", not reached)";
    } else {
        out += " (as far apart as it could)";
    }
    const std::size_t changed = result.changed.size();
    out += "; " + std::to_string(changed) + (changed == 1 ? " uniform" : " uniforms") +
           " changed\n";
    return out;
}
