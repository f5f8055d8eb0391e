// SPDX-License-Identifier: MIT
// The check command: the traps of a table file, line by line.

#include "table_checker.h"

#include <algorithm>
#include <cstdio>

#include "part_colors.h"
#include "table_input.h"

namespace vantrel::tool {

// Turns what the table reader reports about a file into warning lines. Each callback words its
// finding and passes it to Add with a rank. Add holds the findings of one line until one for
// another line arrives, and Flush then writes them in rank order and adds them to the count. The
// reader must therefore report lines in ascending order, and Finish must be called after reading,
// or the last line's findings are neither written nor counted.
TableChecker::TableChecker(std::string fileName, StandardOutput& output)
    : fileName_(std::move(fileName)), output_(output) {}

namespace {

std::string ValuePlace(const TokenReport& report) {
    return "entry " + std::to_string(report.entry) + " column " + std::to_string(report.column) +
           " (" + Parts[report.column].name + "): ";
}

}  // namespace

void TableChecker::OnByteOrderMark() { Add(1, Rank::Line, ByteOrderMarkWarning); }

void TableChecker::OnWideText(WideText encoding) {
    Add(1, Rank::File,
        std::string(WideTextName(encoding)) +
            " text; the game reads single-byte text, so every value reads as 0 "
            "(normalize --from-utf16 converts it)");
}

void TableChecker::AddFileNote(std::string text) { Add(1, Rank::File, std::move(text)); }

// The tests are independent, so one value can give several findings. They share a rank and so keep
// the order of the tests here.
void TableChecker::OnToken(const TokenReport& report) {
    const std::string place = ValuePlace(report);
    const std::string stored = ", stored as " + WordText(report.word);
    if (!report.hasDigits) {
        Add(report.line, Rank::Value, place + "value without hex digits" + stored);
    }
    if (report.trailingText) {
        Add(report.line, Rank::Value, place + "value with text after its digits" + stored);
    }
    if (report.clamped) Add(report.line, Rank::Value, place + "value beyond 32 bits" + stored);
    const unsigned byte3 = WordCarriedByte(report.word);
    if (byte3 != 0) {
        // The longest text for a single byte, "byte 3 is 0xFF, not 0", takes 22 characters with
        // its terminator, so it fits.
        char text[32];
        std::snprintf(text, sizeof text, "byte 3 is 0x%02X, not 0", byte3);
        Add(report.line, Rank::Value, place + text);
    }
    for (int channel = 0; channel < ColorChannelCount; ++channel) {
        const int offset = WordOffset(report.word, static_cast<ColorChannel>(channel));
        // Both ends of the range are allowed: 31 passes and 32 is reported. Each channel is tested
        // by itself, so one word can give a finding per channel.
        if (offset < OffsetMin || offset > OffsetMax) {
            Add(report.line, Rank::Value,
                place + ChannelNames[channel] + " offset " + std::to_string(offset) +
                    " is outside -31..31");
        }
    }
}

void TableChecker::OnDataLine(const DataLineReport& report) {
    const std::string entryText = "entry " + std::to_string(report.entry);
    if (report.blanksThenHash) {
        Add(report.line, Rank::Line,
            "line starts with blanks and \"#\"; it is " + entryText + ", not a comment");
    }
    // At most one of these three findings is given, and a line with exactly eight values and
    // nothing after them gets none. The case of no values comes first, or it would be reported as
    // "0 values, not 8".
    if (report.tokenCount == 0) {
        Add(report.line, Rank::Line,
            "data line without values; it takes " + entryText + " and stores nothing");
    } else if (report.moreThanEight) {
        Add(report.line, Rank::Count, entryText + " has text after its values: kept, not read");
    } else if (report.tokenCount < PartColumnCount) {
        Add(report.line, Rank::Count,
            entryText + " has " + std::to_string(report.tokenCount) +
                (report.tokenCount == 1 ? " value" : " values") + ", not 8");
    }
}

void TableChecker::OnLoneCarriageReturn(int line) {
    Add(line, Rank::Line, "carriage return without line feed; the line goes on past it");
}

void TableChecker::OnCtrlZ(int line) {
    Add(line, Rank::End, "Ctrl-Z byte; it and everything after it are ignored");
}

void TableChecker::OnIgnoredDataLine(int line) {
    Add(line, Rank::Line, "more than 192 data lines; this line and the rest are ignored");
}

void TableChecker::Finish() { Flush(); }

void TableChecker::Add(int line, Rank rank, std::string text) {
    if (line != line_) {
        Flush();
        line_ = line;
    }
    pending_.push_back({rank, std::move(text)});
}

void TableChecker::Flush() {
    // Ranks compare in the order the enum declares them, so moving an enumerator changes the
    // output. The sort is stable to keep findings of equal rank in the order they were reported.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Finding& a, const Finding& b) { return a.rank < b.rank; });
    for (const Finding& finding : pending_) {
        output_.Write(fileName_ + ':' + std::to_string(line_) + ": warning: " + finding.text +
                      '\n');
    }
    findingCount_ += static_cast<int>(pending_.size());
    pending_.clear();
}

}  // namespace vantrel::tool
