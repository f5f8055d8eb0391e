#include "commands.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>

#include "console.h"
#include "entry_format.h"
#include "file_writer.h"
#include "gimp_palette.h"
#include "table_checker.h"
#include "table_input.h"
#include "tool_error.h"

namespace {

void ReplaceFile(const std::string& path, const std::string& bytes) {
    const vantrel::FileWriteResult result = vantrel::WriteFileContent(NativePath(path), bytes);
    if (result.status != vantrel::FileWriteResult::Status::Written) {
        throw ToolError("cannot write " + DisplayName(path, true) + ": " + result.error.message());
    }
}

void WriteOutput(const std::string& path, const std::string& bytes) {
    if (IsStandardStream(path)) {
        StandardOutput standardOutput;
        standardOutput.Write(bytes);
        standardOutput.Finish();
    } else {
        ReplaceFile(path, bytes);
    }
}

// A whole number, or a negative one, which gets the message of a number out of range.
bool IsWholeNumber(const std::string& text) {
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + digits, text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int Normalize(const std::string& input, const std::string& output) {
    const vantrel::UniformTable table = ReadTableFile(input);
    std::ostringstream text(std::ios::binary);
    vantrel::WriteUniformTable(table, text);
    WriteOutput(output, text.str());
    return 0;
}

int Show(const std::string& input, const std::string& entry, bool json) {
    if (!entry.empty() && !IsWholeNumber(entry)) {
        throw ToolError("ENTRY must be a whole number, not '" + entry + "'");
    }
    const vantrel::UniformTable table = ReadTableFile(input);
    int first = 0;
    int last = table.entryCount - 1;
    if (!entry.empty()) {
        const std::errc error =
            std::from_chars(entry.data(), entry.data() + entry.size(), first).ec;
        last = first;
        if (error != std::errc() || first < 0 || first >= table.entryCount) {
            const std::string name = DisplayName(input);
            throw ToolError(table.entryCount == 0
                                ? name + " has no entries"
                                : name + " has no entry " + entry + " (entries 0.." +
                                      std::to_string(table.entryCount - 1) + ")");
        }
    }
    StandardOutput output;
    if (json) {
        output.Write(first > last ? "[" : "[\n");
        for (int n = first; n <= last; ++n) {
            output.Write("  " + FormatEntryJson(table, n) + (n < last ? ",\n" : "\n"));
        }
        output.Write("]\n");
    } else {
        const bool colour = StandardOutputWantsColour();
        for (int n = first; n <= last; ++n) {
            if (n > first) output.Write("\n");
            output.Write(FormatEntryGrid(table, n, colour));
        }
    }
    output.Finish();
    return 0;
}

int Check(const std::string& input) {
    StandardOutput output;
    TableChecker checker(DisplayName(input), output);
    ReadTableFile(input, checker);
    checker.Finish();
    output.Finish();
    return checker.findingCount() > 0 ? 1 : 0;
}

int Similar(const std::string& input, const LookAlikeQuery& query) {
    const vantrel::UniformTable table = ReadTableFile(input);
    const LookAlikeReport report = ReportLookAlikes(table, DisplayName(input), query);
    StandardOutput output;
    output.Write(report.output);
    output.Finish();
    return report.anyBelow ? 1 : 0;
}

int ExportPalette(const std::string& input, const std::string& output) {
    const vantrel::UniformTable table = ReadTableFile(input);
    std::error_code ignored;
    if (!IsStandardStream(input) && !IsStandardStream(output) &&
        std::filesystem::equivalent(NativePath(input), NativePath(output), ignored)) {
        throw ToolError("export would replace the table " + DisplayName(input) + " with a palette");
    }
    // The palette is called after its file, as GIMP's own are.
    std::string name = "Uniforms";
    for (const std::string& path : {output, input}) {
        if (!IsStandardStream(path)) {
            name = NativePath(path).stem().u8string();
            break;
        }
    }
    WriteOutput(output, vantrel::GimpPalette(table, name));
    return 0;
}

int Separate(const std::string& input, const std::string& output, const SeparateQuery& query) {
    const vantrel::UniformTable table = ReadTableFile(input);
    vantrel::SeparationOptions options;
    options.parts = query.parts;
    options.vision = query.vision;
    options.target = query.target;
    if (!query.keep.empty())
        options.kept = ParseEntryList(query.keep, table.entryCount, DisplayName(input));
    const vantrel::SeparationResult result = vantrel::SeparateTable(table, options);
    std::ostringstream text(std::ios::binary);
    vantrel::WriteUniformTable(result.table, text);
    WriteOutput(output, text.str());
    const std::string report = ReportSeparation(table, result, DisplayName(input), query);
    if (IsStandardStream(output)) {
        std::cerr << report << std::flush;
    } else {
        StandardOutput standardOutput;
        standardOutput.Write(report);
        standardOutput.Finish();
    }
    return result.reached ? 0 : 1;
}
