#include "commands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

#include "console.h"
#include "entry_format.h"
#include "file_writer.h"
#include "gimp_palette.h"
#include "native_file.h"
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

// What a name stands for: standard input or output for "-", else the file it names.
std::optional<vantrel::native::FileIdentity> Identity(const std::string& path, int standard) {
    if (IsStandardStream(path)) return vantrel::native::IdentifyRegularFile(standard);
    return vantrel::native::IdentifyRegularFile(NativePath(path));
}

// Whether writing output would replace the file that input was read from, whatever names
// (links, standard streams) the two were given.
bool SameRegularFile(const std::string& input, const std::string& output) {
    constexpr int InputDescriptor = 0;
    constexpr int OutputDescriptor = 1;
    const auto read = Identity(input, InputDescriptor);
    return read && read == Identity(output, OutputDescriptor);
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
    if (SameRegularFile(input, output)) {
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
