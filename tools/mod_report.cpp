// SPDX-License-Identifier: MIT
// The diff and merge commands' reports, as text and as JSON.

#include "mod_report.h"

#include <cstdio>
#include <set>

#include "part_colors.h"

namespace vantrel::tool {

namespace {

std::string CellName(int entry, int column) {
    return "uniform " + std::to_string(entry) + ' ' + vantrel::Parts[column].name;
}

std::string JsonCell(int entry, int column) {
    return "{\"entry\": " + std::to_string(entry) +
           ", \"part\": " + JsonString(vantrel::PartLabel(column));
}

std::string Counted(std::size_t count, const char* noun) {
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

std::string SignedDifference(int difference) {
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

// The JSON array of a list, one element a line.
std::string JsonArray(const std::vector<std::string>& elements, const char* indent) {
    if (elements.empty()) return "[]";
    std::string text = "[\n";
    for (std::size_t n = 0; n < elements.size(); ++n)
        text += indent + elements[n] + (n + 1 < elements.size() ? ",\n" : "\n");
    return text + std::string(indent).substr(2) + ']';
}

}  // namespace

std::string CellWordText(const vantrel::CellWord& word) {
    return word ? vantrel::WordText(*word) : "absent";
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + '"';
}

std::string FormatDifferences(const std::vector<vantrel::CellDifference>& differences, bool json) {
    if (json) {
        std::vector<std::string> elements;
        for (const vantrel::CellDifference& difference : differences) {
            elements.push_back(JsonCell(difference.entry, difference.column) +
                               ", \"a\": " + JsonString(CellWordText(difference.a)) +
                               ", \"b\": " + JsonString(CellWordText(difference.b)) + '}');
        }
        return JsonArray(elements, "  ") + '\n';
    }
    if (differences.empty()) return {};
    std::string text;
    std::set<int> entries;
    for (const vantrel::CellDifference& difference : differences) {
        text += CellName(difference.entry, difference.column) + ": " + CellWordText(difference.a) +
                " -> " + CellWordText(difference.b) + '\n';
        entries.insert(difference.entry);
    }
    return text + Counted(entries.size(), "uniform") +
           (entries.size() == 1 ? " differs, " : " differ, ") +
           Counted(differences.size(), "part") + '\n';
}

std::string FormatMergeReport(const vantrel::MergeResult& result,
                              const std::vector<std::string>& modNames, bool json) {
    std::vector<std::string> conflicts;
    for (const vantrel::MergeConflict& conflict : result.conflicts) {
        for (const int column : conflict.columns) {
            const auto word = [&](const vantrel::UniformCell& uniform) {
                return uniform ? vantrel::CellWord((*uniform)[column]) : std::nullopt;
            };
            std::string line;
            if (json) {
                line = JsonCell(conflict.entry, column) +
                       ", \"base\": " + JsonString(CellWordText(word(conflict.base))) +
                       ", \"mods\": [";
                for (std::size_t mod = 0; mod < conflict.mods.size(); ++mod) {
                    line += std::string(mod > 0 ? ", " : "") +
                            "{\"file\": " + JsonString(modNames[mod]) +
                            ", \"word\": " + JsonString(CellWordText(word(conflict.mods[mod]))) +
                            '}';
                }
                line += "], \"taken\": " + JsonString(modNames[conflict.winner]) + '}';
            } else {
                line = CellName(conflict.entry, column) + ": base " +
                       CellWordText(word(conflict.base));
                for (std::size_t mod = 0; mod < conflict.mods.size(); ++mod)
                    line += ", " + modNames[mod] + ' ' + CellWordText(word(conflict.mods[mod]));
                line += " -> " + modNames[conflict.winner];
            }
            conflicts.push_back(line);
        }
    }
    if (!json) {
        std::string text;
        for (const std::string& line : conflicts) text += line + '\n';
        return text;
    }
    std::vector<std::string> cells;
    for (const vantrel::MergedCell& cell : result.cells) {
        std::string line = JsonCell(cell.entry, cell.column) +
                           ", \"base\": " + JsonString(CellWordText(cell.base)) +
                           ", \"word\": " + JsonString(CellWordText(cell.word)) + ", \"from\": [";
        for (std::size_t n = 0; n < cell.from.size(); ++n)
            line += (n > 0 ? ", " : "") + JsonString(modNames[cell.from[n]]);
        line += std::string("], \"conflict\": ") + (cell.conflict ? "true" : "false") + '}';
        cells.push_back(line);
    }
    return "{\n  \"conflicts\": " + JsonArray(conflicts, "    ") +
           ",\n  \"cells\": " + JsonArray(cells, "    ") + "\n}\n";
}

std::string FormatInexactColors(const std::vector<vantrel::InexactColor>& inexact) {
    std::string text;
    for (const vantrel::InexactColor& color : inexact) {
        text += CellName(color.entry, color.column) + ": " + vantrel::HexText(color.wanted) +
                " comes out as " + vantrel::HexText(color.painted) + " (red " +
                SignedDifference(color.painted.red - color.wanted.red) + ", green " +
                SignedDifference(color.painted.green - color.wanted.green) + ", blue " +
                SignedDifference(color.painted.blue - color.wanted.blue) + ")\n";
    }
    return text;
}

}  // namespace vantrel::tool
