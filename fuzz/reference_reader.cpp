// SPDX-License-Identifier: MIT
// A plain reader of table files that the streaming reader is held to.

#include "reference_reader.h"

#include <cstdio>

namespace vantrel::fuzz {
namespace {

// Reads a whole table file held in memory, gathers events about what it met, and writes a table
// back as text. The reader cuts the input at the first Ctrl-Z, splits it into lines and each data
// line into tokens, and turns each token into one word of the current row. The events carry the
// line, row and column counted on the way. Cells that no token reaches keep the values the
// caller's table had before.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDelimiter(char c) { return c == ',' || c == ' '; }
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Takes the input up to a Ctrl-Z and cuts it into lines at each LF, dropping a CR right before it.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A run of delimiters counts as one, so no token is empty: "1,,2" gives two tokens, and the 2
// lands in the second column. A tab is no delimiter and stays inside its token.
std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line) {
        if (IsDelimiter(c)) {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

void ConvertToken(const std::string& token, TokenReport& report) {
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i + 1 < token.size() && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X'))
        i += 2;
    std::string digits;
    while (i < token.size() && IsHexDigit(token[i])) digits += token[i++];
    report.hasDigits = !digits.empty();
    report.trailingText = report.hasDigits && i < token.size();

    // Leading zeros must not count towards the length: "0000000001" has ten digits but only one
    // significant one, and fits.
    std::size_t firstSignificant = 0;
    while (firstSignificant < digits.size() && digits[firstSignificant] == '0') ++firstSignificant;
    const std::string significant = digits.substr(firstSignificant);
    std::uint64_t value = 0;
    if (significant.size() <= 8) {
        for (char c : significant) value = value * 16 + HexDigitValue(c);
    }
    const bool beyond32Bits = significant.size() > 8;

    std::uint32_t word;
    // Without a minus all 32 bits are usable: FFFFFFFF is kept as it is, and 100000000 becomes
    // 7FFFFFFF.
    if (!negative) {
        report.clamped = beyond32Bits;
        word = beyond32Bits ? 0x7FFFFFFFu : static_cast<std::uint32_t>(value);
    } else {
        // The lowest value is exact: -80000000 gives 80000000 unclamped, while -80000001 gives the
        // same word with clamped set. Past eight significant digits value is still 0, so the
        // length has to be tested as well.
        report.clamped = beyond32Bits || value > 0x80000000u;
        word = report.clamped ? 0x80000000u
                              : static_cast<std::uint32_t>(-static_cast<std::int64_t>(value));
    }
    report.word = static_cast<PartColor>(word);
}

}  // namespace

std::int32_t ReferenceReadTable(const std::string& bytes, UniformTable& table, ReadEvents& events) {
    events = ReadEvents();
    events.byteOrderMark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;

    const std::size_t ctrlZ = bytes.find('\x1A');
    const std::string text = bytes.substr(0, ctrlZ);
    const std::vector<std::string> lines = SplitLines(text);

    int row = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const int lineNumber = static_cast<int>(index) + 1;
        const bool isComment = !line.empty() && line[0] == '#';
        // A full table still lets comment lines through; the first other line, even an empty one,
        // is noted and ends the reading.
        if (row == MaxUniformEntries && !isComment) {
            events.ignoredDataLine = lineNumber;
            break;
        }
        if (line.find('\r') != std::string::npos)
            events.loneCarriageReturnLines.push_back(lineNumber);
        if (isComment || row == MaxUniformEntries) continue;

        // An empty line gets here too: it has no tokens, yet takes up a row.
        const std::vector<std::string> tokens = SplitTokens(line);
        int stored = 0;
        for (const std::string& token : tokens) {
            if (stored == PartColumnCount) break;
            TokenReport report;
            report.line = lineNumber;
            report.entry = row;
            report.column = stored;
            ConvertToken(token, report);
            table.entries[row][stored] = report.word;
            events.tokens.push_back(report);
            ++stored;
        }

        std::size_t firstNonBlank = 0;
        while (firstNonBlank < line.size() &&
               (line[firstNonBlank] == ' ' || line[firstNonBlank] == '\t'))
            ++firstNonBlank;
        const bool blanksThenHash =
            firstNonBlank > 0 && firstNonBlank < line.size() && line[firstNonBlank] == '#';
        events.dataLines.push_back(
            {lineNumber, row, stored, tokens.size() > PartColumnCount, blanksThenHash});
        ++row;
    }
    if (ctrlZ != std::string::npos && !events.ignoredDataLine) {
        int lineFeeds = 0;
        for (char c : text) lineFeeds += c == '\n';
        events.ctrlZLine = lineFeeds + 1;
    }
    table.entryCount = row;
    return row;
}

std::string ReferenceWriteTable(const UniformTable& table) {
    std::string text;
    for (int entry = 0; entry < table.entryCount; ++entry) {
        // A word above FFFFFF prints up to eight digits, so a line needs at most 8 * 10 + 7 * 2 +
        // 2 = 96 characters and the terminator.
        char line[128];
        const auto& w = table.entries[entry];
        std::snprintf(
            line, sizeof line, "0x%06X, 0x%06X, 0x%06X, 0x%06X, 0x%06X, 0x%06X, 0x%06X, 0x%06X\r\n",
            static_cast<unsigned>(w[0]), static_cast<unsigned>(w[1]), static_cast<unsigned>(w[2]),
            static_cast<unsigned>(w[3]), static_cast<unsigned>(w[4]), static_cast<unsigned>(w[5]),
            static_cast<unsigned>(w[6]), static_cast<unsigned>(w[7]));
        text += line;
    }
    return text;
}

}  // namespace vantrel::fuzz
