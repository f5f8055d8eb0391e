// SPDX-License-Identifier: MIT
// The diff and merge commands' reports, as text and as JSON.

#include "mod_report.h"

#include <cstdio>
#include <set>

#include "part_colors.h"
#include "quoted_text.h"

namespace vantrel::tool {

namespace {

// Turns the results of comparing and merging tables into lines to read or JSON for scripts.
// CellName and JsonCell name a cell in the two forms, CellWordText gives its word or "absent", and
// JsonString makes any text fit for JSON. The merge report first collects conflicts, missing
// uniforms and line conflicts as finished strings, in one form or the other, and joins them at the
// end. Results refer to a mod by its index, so modNames must follow the order in which the mods
// were merged.
std::string CellName(int entry, int column) {
    return "uniform " + std::to_string(entry) + ' ' + Parts[column].name;
}

// Leaves the object open: the caller adds its own keys and the closing brace.
std::string JsonCell(int entry, int column) {
    return "{\"entry\": " + std::to_string(entry) + ", \"part\": " + JsonString(PartLabel(column));
}

std::string SignedDifference(int difference) {
    // A minus sign comes from to_string itself, so only the plus is added: 3 gives +3, and 0 stays
    // 0.
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

// The JSON array of a list, one element a line.
std::string JsonArray(const std::vector<std::string>& elements, const char* indent) {
    if (elements.empty()) return "[]";
    std::string text = "[\n";
    for (std::size_t n = 0; n < elements.size(); ++n)
        text += indent + elements[n] + (n + 1 < elements.size() ? ",\n" : "\n");
    // The closing bracket stands two characters to the left of the elements, so the indent needs
    // at least two; an indent of four blanks puts the bracket after two.
    return text + std::string(indent).substr(2) + ']';
}

}  // namespace

std::string CellWordText(const CellWord& word) { return word ? WordText(*word) : "absent"; }

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    // Reads the first byte without a test, so text must not be empty; JsonString calls this only
    // while bytes remain.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // C0 and C1 could only start overlong forms, and 80 to BF only continue a sequence, so none of
    // them is taken as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t n = 2; n < length; ++n)
        if ((byte(n) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            // JSON must be UTF-8: a byte that is not becomes the replacement character.
            json += "\uFFFD";
            // Skips a single byte, so that what follows is tried afresh: the bytes E2 41 give one
            // replacement character and then the letter A.
            ++at;
            continue;
        }
        // A longer sequence is copied whole; only single bytes can need an escape.
        if (length > 1) {
            json.append(text.substr(at, length));
            at += length;
            continue;
        }
        const char c = text[at++];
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

std::string FormatDifferences(const std::vector<CellDifference>& differences, bool json) {
    if (json) {
        std::vector<std::string> elements;
        for (const CellDifference& difference : differences) {
            elements.push_back(JsonCell(difference.entry, difference.column) +
                               ", \"a\": " + JsonString(CellWordText(difference.a)) +
                               ", \"b\": " + JsonString(CellWordText(difference.b)) + '}');
        }
        return JsonArray(elements, "  ") + '\n';
    }
    // Equal tables give no text at all, not even a summary, while the JSON form still writes an
    // empty array.
    if (differences.empty()) return {};
    std::string text;
    // A uniform comes up once for each part that differs, so a set counts it once: two parts of
    // uniform 5 are summed up as 1 uniform and 2 parts.
    std::set<int> entries;
    for (const CellDifference& difference : differences) {
        text += CellName(difference.entry, difference.column) + ": " + CellWordText(difference.a) +
                " -> " + CellWordText(difference.b) + '\n';
        entries.insert(difference.entry);
    }
    return text + Counted(entries.size(), "uniform") +
           (entries.size() == 1 ? " differs, " : " differ, ") +
           Counted(differences.size(), "part") + '\n';
}

std::string FormatMergeReport(const MergeResult& result,
                              const std::vector<LinesConflict>& lineConflicts,
                              const std::vector<std::string>& modNames, bool json) {
    std::vector<std::string> conflicts;
    for (const MergeConflict& conflict : result.conflicts) {
        // Each conflicting part gets an element of its own, so a uniform with three of them gives
        // three.
        for (const int column : conflict.columns) {
            // A table that lacks the uniform has no word for any column, which is then shown as
            // absent.
            const auto word = [&](const UniformCell& uniform) {
                return uniform ? CellWord((*uniform)[column]) : std::nullopt;
            };
            std::string line;
            if (json) {
                line = JsonCell(conflict.entry, column) +
                       ", \"base\": " + JsonString(CellWordText(word(conflict.base))) +
                       ", \"mods\": [";
                // The conflict's mods and modNames are walked with one index, so there must be a
                // name for each of them.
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
    std::vector<std::string> missing;
    for (const MissingUniforms& lack : result.missing) {
        const std::string& name = modNames[lack.mod];
        if (json) {
            missing.push_back("{\"file\": " + JsonString(name) +
                              ", \"first\": " + std::to_string(lack.first) +
                              ", \"last\": " + std::to_string(lack.last) + '}');
        } else {
            // A run of one is written as "uniform 7", a longer one as "uniforms 7-9".
            const std::string uniforms =
                lack.first == lack.last
                    ? "uniform " + std::to_string(lack.first)
                    : "uniforms " + std::to_string(lack.first) + '-' + std::to_string(lack.last);
            missing.push_back(name + " lacks " + uniforms +
                              " of the base; the result keeps them from the other tables");
        }
    }
    std::vector<std::string> lines;
    for (const LinesConflict& conflict : lineConflicts) {
        const std::string& taken = modNames[conflict.winner];
        if (json) {
            // A negative entry stands for the lines after the last uniform and becomes null;
            // otherwise the key tells which side of the uniform's values the text is on.
            lines.push_back(
                std::string(conflict.afterValues ? "{\"after_values_of\": " : "{\"before\": ") +
                (conflict.entry < 0 ? std::string("null") : std::to_string(conflict.entry)) +
                ", \"taken\": " + JsonString(taken) + '}');
        } else {
            // The negative entry is tested first because it has no uniform number to print.
            const std::string where =
                conflict.entry < 0 ? std::string("lines after the last uniform")
                : conflict.afterValues
                    ? "text after the values of uniform " + std::to_string(conflict.entry)
                    : "lines before uniform " + std::to_string(conflict.entry);
            lines.push_back(where + ": changed differently by the mods -> " + taken);
        }
    }
    // The text form ends here, with missing uniforms first, then cells, then lines. The list of
    // merged cells is written only as JSON.
    if (!json) {
        std::string text;
        for (const std::string& line : missing) text += line + '\n';
        for (const std::string& line : conflicts) text += line + '\n';
        for (const std::string& line : lines) text += line + '\n';
        return text;
    }
    std::vector<std::string> cells;
    for (const MergedCell& cell : result.cells) {
        std::string line = JsonCell(cell.entry, cell.column) +
                           ", \"base\": " + JsonString(CellWordText(cell.base)) +
                           ", \"word\": " + JsonString(CellWordText(cell.word)) + ", \"from\": [";
        // A cell can come from more than one mod, so its sources are an array of names.
        for (std::size_t n = 0; n < cell.from.size(); ++n)
            line += (n > 0 ? ", " : "") + JsonString(modNames[cell.from[n]]);
        line += std::string("], \"conflict\": ") + (cell.conflict ? "true" : "false") + '}';
        cells.push_back(line);
    }
    // The keys are indented by two blanks and the elements by four, which lets JsonArray put each
    // closing bracket under its key.
    return "{\n  \"conflicts\": " + JsonArray(conflicts, "    ") +
           ",\n  \"cells\": " + JsonArray(cells, "    ") +
           ",\n  \"missing\": " + JsonArray(missing, "    ") +
           ",\n  \"lines\": " + JsonArray(lines, "    ") + "\n}\n";
}

std::string FormatInexactColors(const std::vector<InexactColor>& inexact) {
    std::string text;
    for (const InexactColor& color : inexact) {
        // Each difference is painted minus wanted: a red of 100 that comes out as 98 is shown as
        // -2.
        text += CellName(color.entry, color.column) + ": " + HexText(color.wanted) +
                " comes out as " + HexText(color.painted) + " (red " +
                SignedDifference(color.painted.red - color.wanted.red) + ", green " +
                SignedDifference(color.painted.green - color.wanted.green) + ", blue " +
                SignedDifference(color.painted.blue - color.wanted.blue) + ")\n";
    }
    return text;
}

}  // namespace vantrel::tool
