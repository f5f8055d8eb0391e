// SPDX-License-Identifier: MIT
// The commands of vantrel-table.

#include "commands.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>

#include "console.h"
#include "entry_format.h"
#include "file_writer.h"
#include "gimp_palette.h"
#include "mod_report.h"
#include "native_file.h"
#include "palette_file.h"
#include "palette_image.h"
#include "quoted_text.h"
#include "table_checker.h"
#include "table_input.h"
#include "tool_error.h"

namespace vantrel::tool {

namespace {

// Carries out the commands: reads the tables, hands them to the code that compares, merges or
// converts them, and writes the result. Arguments and input are checked before output is written,
// so a refusal, thrown as ToolError, leaves an existing file as it was. Results for a file pass
// through ReplaceFile, which turns a failed write into a ToolError with the system's message; the
// rest goes to standard output. The returned exit status is 0, or 1 when a command that compares
// or checks has something to tell, such as a difference or a conflict.
void ReplaceFile(const std::string& path, const std::string& bytes) {
    const FileWriteResult result = WriteFileContent(NativePath(path), bytes);
    if (result.status != FileWriteResult::Status::Written) {
        throw ToolError("cannot write " + DisplayName(path, true) + ": " + result.error.message());
    }
}

// A .png, in any case, as the editor's export writes it.
bool IsPictureFile(const std::string& path) {
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'P' is 0x50 and becomes 0x70,
    // 'p'. The size is tested first so that the four indexes exist. Only the last suffix counts,
    // so "a.png.bak" is no picture.
    const std::string suffix = NativePath(path).extension().u8string();
    return suffix.size() == 4 && suffix[0] == '.' && (suffix[1] | 0x20) == 'p' &&
           (suffix[2] | 0x20) == 'n' && (suffix[3] | 0x20) == 'g';
}

// What a name stands for: standard input or output for "-", else the file it names.
std::optional<native::FileIdentity> Identity(const std::string& path, int standard) {
    // standard is the descriptor to look at when path stands for a stream. Asking the descriptor
    // finds the file behind a redirection, which the name "-" cannot tell.
    if (IsStandardStream(path)) return native::IdentifyRegularFile(standard);
    return native::IdentifyRegularFile(NativePath(path));
}

// Whether writing output would replace the file that input was read from, whatever names
// (links, standard streams) the two were given.
bool SameRegularFile(const std::string& input, const std::string& output) {
    constexpr int InputDescriptor = 0;
    constexpr int OutputDescriptor = 1;
    const auto read = Identity(input, InputDescriptor);
    // Two empty optionals compare equal, so without the first test an input and an output that
    // both lack an identity would pass for the same file.
    return read && read == Identity(output, OutputDescriptor);
}

// Takes the finished bytes, so a fault while they are being made comes before the output is
// touched.
void WriteOutput(const std::string& path, const std::string& bytes) {
    if (IsStandardStream(path)) {
        StandardOutput standardOutput;
        standardOutput.Write(bytes);
        standardOutput.Finish();
    } else {
        ReplaceFile(path, bytes);
    }
}

// Builds the whole text in memory, as WriteOutput and ReplaceFile need it. Empty fileLines give
// the data lines alone, as Normalize wants; the lines collected while reading bring back the
// comments and whatever else is not data.
std::string TableText(const UniformTable& table, const FileLines& fileLines) {
    std::ostringstream text(std::ios::binary);
    WriteUniformTable(table, fileLines, text);
    return text.str();
}

void Report(const std::string& text) {
    StandardOutput output;
    output.Write(text);
    output.Finish();
}

// Standard input holds one table; a second reader would find it empty.
void ReadStandardInputOnce(const std::vector<std::string>& inputs) {
    // One stream among the inputs is fine, so "diff - b" passes and "diff - -" is refused. It must
    // run before the first table is read.
    if (std::count_if(inputs.begin(), inputs.end(), IsStandardStream) > 1)
        throw ToolError("standard input can be only one of the tables");
}

// A whole number, or a negative one, which gets the message of a number out of range.
bool IsWholeNumber(const std::string& text) {
    // rfind with position 0 tests only the start of the text. "-5" passes, so that Show can say
    // there is no such entry, while "-" and an empty text fail the size test; all_of alone would
    // accept them, being true for an empty range.
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + digits, text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Works in two separate ways: by default the table is parsed and written anew, while with
// fromWideText it is not parsed and only its encoding changes. In both, the input is read
// completely before the output is written.
int Normalize(const std::string& input, const std::string& output, bool fromWideText) {
    if (!fromWideText) {
        // The canonical form: the data lines alone.
        WriteOutput(output, TableText(ReadTableFile(input), {}));
        return 0;
    }
    const std::string bytes = ReadFileBytes(input);
    // Only the start of the file decides the encoding. substr accepts a file shorter than four
    // bytes and returns what there is.
    const WideText encoding = DetectWideText(bytes.substr(0, 4));
    if (encoding == WideText::None)
        throw ToolError(DisplayName(input) +
                        " is not UTF-16 or UTF-32 text; --from-utf16 "
                        "converts only such files");
    // The file as its user sees it, every line kept; only the encoding changes.
    WriteOutput(output, WideTextToUtf8(bytes, encoding));
    return 0;
}

int Show(const std::string& input, const std::string& entry, bool json) {
    // Refuses text such as "3x" here, because from_chars below would stop at the x and report 3
    // without an error.
    if (!entry.empty() && !IsWholeNumber(entry)) {
        throw ToolError("ENTRY must be a whole number, not " + Quoted(entry));
    }
    const UniformTable table = ReadTableFile(input);
    // The default range covers all entries. An empty table gives last = -1, so neither loop below
    // runs.
    int first = 0;
    int last = table.entryCount - 1;
    if (!entry.empty()) {
        const std::errc error =
            std::from_chars(entry.data(), entry.data() + entry.size(), first).ec;
        last = first;
        // A number too large for int sets error and leaves first at 0, which would look like a
        // valid entry, so the range test alone is not enough. "-1" is parsed without an error and
        // caught by first < 0.
        if (error != std::errc() || first < 0 || first >= table.entryCount) {
            const std::string name = DisplayName(input);
            throw ToolError(table.entryCount == 0
                                ? name + " has no entries"
                                : name + " has no entry " + Shortened(entry) + " (entries 0.." +
                                      std::to_string(table.entryCount - 1) + ")");
        }
    }
    StandardOutput output;
    if (json) {
        // Without entries the line break is left out, so the output is "[]" on one line.
        output.Write(first > last ? "[" : "[\n");
        for (int n = first; n <= last; ++n) {
            output.Write("  " + FormatEntryJson(table, n) + (n < last ? ",\n" : "\n"));
        }
        output.Write("]\n");
    } else {
        const bool color = StandardOutputWantsColor();
        for (int n = first; n <= last; ++n) {
            // Puts an empty line between two grids, but none before the first.
            if (n > first) output.Write("\n");
            output.Write(FormatEntryGrid(table, n, color));
        }
    }
    output.Finish();
    return 0;
}

int Check(const std::string& input) {
    FileLines fileLines;
    // The first of two passes: it refuses an unreadable table before anything is printed and keeps
    // the file's lines. The second pass parses that kept text, so standard input is read only
    // once.
    const int entryCount = ReadTableFile(input, fileLines).entryCount;
    StandardOutput output;
    TableChecker checker(DisplayName(input), output);
    if (FindReadingSurprises(fileLines).linesEndInCrAlone)
        checker.AddFileNote(CrAloneMessage(entryCount));
    std::istringstream text(std::string(fileLines.Text()), std::ios::binary);
    UniformTable table;
    // The table is parsed again only so that the checker is told what the parser meets; the
    // entries themselves are not used.
    ReadUniformTable(text, table, checker);
    // The checker was given output to write to, so it has to finish first.
    checker.Finish();
    output.Finish();
    return checker.findingCount() > 0 ? 1 : 0;
}

int Similar(const std::string& input, const LookAlikeQuery& query) {
    const UniformTable table = ReadTableFile(input);
    StandardOutput output;
    // The report hands over its text in pieces through the callback, and its result decides the
    // exit status.
    const bool anyBelow = ReportLookAlikes(table, DisplayName(input), query,
                                           [&](std::string_view text) { output.Write(text); });
    output.Finish();
    return anyBelow ? 1 : 0;
}

int ExportPalette(const std::string& input, const std::string& output) {
    const UniformTable table = ReadTableFile(input);
    if (SameRegularFile(input, output)) {
        throw ToolError("export would replace the table " + DisplayName(input) + " with a palette");
    }
    // The palette is called after its file, as GIMP's own are.
    std::string name = "Uniforms";
    // The output's name is preferred, then the input's, and "Uniforms" stays when both are
    // streams. Writing to "out/team.gpl" gives "team".
    for (const std::string& path : {output, input}) {
        if (!IsStandardStream(path)) {
            name = NativePath(path).stem().u8string();
            break;
        }
    }
    if (IsPictureFile(output)) {
        // PNG has no picture of no rows, and one black row would pass for a uniform.
        if (table.entryCount == 0) {
            throw ToolError(DisplayName(input) +
                            " holds no uniform: a picture needs at least one row");
        }
        WriteOutput(output, PaletteImagePng(table));
        return 0;
    }
    // A suffix that names no palette format falls back to a GIMP palette instead of being refused.
    // Pictures have already returned above.
    const PaletteFormat format = PaletteFormatForFile(output).value_or(PaletteFormat::Gimp);
    WriteOutput(output, PaletteBytes(table, format, name));
    return 0;
}

int ImportPalette(const std::string& palette, const std::string& input, const std::string& output) {
    const std::optional<PaletteFormat> format = PaletteFormatForFile(palette);
    // The format is known from the file's suffix alone, which is why the palette cannot come from
    // standard input.
    if (!format || IsStandardStream(palette))
        throw ToolError("PALETTE must end in " + PaletteSuffixes());
    // Only the palette is protected. OUT may be IN, since the table and its lines are in memory
    // before anything is written.
    if (SameRegularFile(palette, output))
        throw ToolError("import would replace the palette " + palette + " with a table");
    const std::string bytes = ReadFileBytes(palette);
    FileLines fileLines;
    const UniformTable table = ReadTableFile(input, &fileLines);
    PaletteImport import;
    // Covers both reading the palette and applying its colours, as a PaletteError from either
    // should reach the user as a ToolError that names the file.
    try {
        import = ImportColors(table, ReadPalette(bytes, *format));
    } catch (const PaletteError& error) {
        throw ToolError("cannot import " + palette + ": " + error.what());
    }
    WriteOutput(output, TableText(import.table, fileLines));
    // Standard output may hold the table, so the notes go beside the errors.
    std::cerr << FormatInexactColors(import.inexact) << std::flush;
    return 0;
}

int Diff(const std::string& a, const std::string& b, bool json) {
    ReadStandardInputOnce({a, b});
    // C++ does not fix which of the two tables is read first. That makes no difference to the
    // result, because at most one of them comes from standard input.
    const std::vector<CellDifference> differences =
        CompareTables(ReadTableFile(a), ReadTableFile(b));
    Report(FormatDifferences(differences, json));
    return differences.empty() ? 0 : 1;
}

int Merge(const std::string& base, const std::vector<std::string>& mods, const MergeQuery& query) {
    if (query.output.empty()) throw ToolError("merge needs -o OUT, the file to write");
    if (IsStandardStream(query.output))
        throw ToolError("merge writes OUT to a file, not to standard output");
    std::vector<std::string> inputs = {base};
    inputs.insert(inputs.end(), mods.begin(), mods.end());
    // The inputs are BASE and the mods, so base, a and b allow up to three labels. Fewer are fine:
    // the remaining tables keep their file names, as does one with an empty label.
    if (query.labels.size() > inputs.size()) {
        throw ToolError("merge has " + std::to_string(query.labels.size()) + " names (-L) for " +
                        std::to_string(inputs.size()) + " tables");
    }
    ReadStandardInputOnce(inputs);
    // Under git the files are temporary copies, whose names would mean nothing to the user.
    std::vector<std::string> names;
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        const bool labelled = n < query.labels.size() && !query.labels[n].empty();
        names.push_back(labelled ? query.labels[n] : DisplayName(inputs[n]));
    }
    const std::vector<std::string> modNames(names.begin() + 1, names.end());
    FileLines baseLines;
    const UniformTable baseTable = ReadTableFile(base, &baseLines);
    std::vector<UniformTable> modTables;
    // Sized in advance because ReadTableFile fills the elements through pointers, which a growing
    // vector would invalidate.
    std::vector<FileLines> modLines(mods.size());
    // The index is evaluated before push_back adds the table, so it is the position of the mod
    // being read: 0 for the first, 1 for the second.
    for (const std::string& mod : mods)
        modTables.push_back(ReadTableFile(mod, &modLines[modTables.size()]));
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        // Writing over the first mod is merging the others into it.
        if (n != 1 && SameRegularFile(inputs[n], query.output)) {
            throw ToolError("merge would replace its input " + names[n] +
                            "; OUT may be the first mod but no other input");
        }
    }
    if (const auto empty = FirstEmptyMod(modTables))
        throw ToolError("merge refuses " + modNames[*empty] +
                        ": it holds no uniform, and would empty the table");
    const MergeResult result = MergeTables(baseTable, modTables, query.options);
    // Needs the merged table, so the uniforms are merged before the lines around them.
    const FileLinesMerge lines =
        MergeFileLines(baseLines, modLines, result.table, query.options.preferLast);
    // OUT is written even when there are conflicts, each already settled by the chosen mod. The
    // report and the exit status of 1 tell the user about them.
    ReplaceFile(query.output, TableText(result.table, lines.lines));
    Report(FormatMergeReport(result, lines.conflicts, modNames, query.json));
    return result.conflicts.empty() && result.missing.empty() && lines.conflicts.empty() ? 0 : 1;
}

int Separate(const std::string& input, const std::string& output, const SeparateQuery& query) {
    FileLines fileLines;
    const UniformTable table = ReadTableFile(input, &fileLines);
    SeparationOptions options;
    options.parts = query.parts;
    options.vision = query.vision;
    options.target = query.target;
    // The entry count is known now, so the list that was checked only for its form can be checked
    // against the table.
    if (!query.keep.empty())
        options.kept = ParseKeepOption(query.keep, table.entryCount, DisplayName(input));
    const SeparationResult result = SeparateTable(table, options);
    // Written whether or not the target was reached; only the exit status differs. OUT may be IN,
    // so there is no test for the same file.
    WriteOutput(output, TableText(result.table, fileLines));
    const std::string report = ReportSeparation(table, result, DisplayName(input), query);
    // When the table itself goes to standard output, the report moves to standard error so that
    // the two do not mix.
    if (IsStandardStream(output)) {
        std::cerr << report << std::flush;
    } else {
        StandardOutput standardOutput;
        standardOutput.Write(report);
        standardOutput.Finish();
    }
    return result.reached ? 0 : 1;
}

}  // namespace vantrel::tool
