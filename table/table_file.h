// SPDX-License-Identifier: MIT
// The uniform table's text file: the reader and the writer.

#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "uniform_table.h"

namespace vantrel {

// A failure of the stream underneath, as opposed to malformed text, which is never an error.
class TableFileError : public std::runtime_error {
public:
    enum class Cause { Generic, DiskFull };

    explicit TableFileError(Cause cause);
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// What the reader saw in one value of a data line.
struct TokenReport {
    int line = 0;    // physical line, from 1
    int entry = 0;   // data line number, from 0
    int column = 0;  // 0..7
    PartColor word = 0;
    bool hasDigits = false;     // a "0x" prefix alone is not a digit
    bool trailingText = false;  // characters after the digits
    bool clamped = false;       // the digits' value did not fit and was saturated
};

// What the reader saw in one data line, reported when the line ends.
struct DataLineReport {
    int line = 0;                // physical line, from 1
    int entry = 0;               // data line number, from 0
    int tokenCount = 0;          // the stored values, at most eight
    bool moreThanEight = false;  // anything but delimiters followed the eighth value
    bool blanksThenHash =
        false;  // spaces or tabs and then "#": a data line that looks like a comment
};

// Hooks for tools that explain a file. Each does nothing unless overridden; the reader calls them
// in file order and stores exactly the same words whoever listens.
class TableReadObserver {
public:
    virtual ~TableReadObserver() = default;
    virtual void OnByteOrderMark() {}
    virtual void OnToken(const TokenReport&) {}
    virtual void OnDataLine(const DataLineReport&) {}
    // A CR that is not directly followed by LF, reported once per line.
    virtual void OnLoneCarriageReturn(int /*line*/) {}
    virtual void OnCtrlZ(int /*line*/) {}
    // The first data line past the last one the table can hold; reading stops there.
    virtual void OnIgnoredDataLine(int /*line*/) {}
};

// Tells whether the file starts with a UTF-8 byte-order mark, which the reader takes as text of
// the first line.
class ByteOrderMarkSeen : public TableReadObserver {
public:
    bool seen = false;
    void OnByteOrderMark() override { seen = true; }
};

// The lines of a table file that are the user's, not the table's, each kept byte for byte with
// its line end, so that writing the table back leaves every one where it stood.
struct UserLines {
    // before[entry]: the comment lines just before that data line.
    std::vector<std::string> before;
    // Everything after the last data line read: comment lines, data lines past the last one the
    // table can hold, and whatever follows a Ctrl-Z.
    std::string tail;

    bool operator==(const UserLines& other) const {
        return before == other.before && tail == other.tail;
    }
    bool operator!=(const UserLines& other) const { return !(*this == other); }
};

// Reads the stream from its current position in binary; the text rules (Ctrl-Z, CR LF, comment
// lines) are the reader's own. Stores each value over the table's word, sets and returns the
// entry count. Once the table is full it reads on through comment lines only, to the next data
// line. A stream that goes bad raises TableFileError(Generic); the words stored up to then stay,
// the entry count does not change.
// Where userLines is given, it receives every line the table does not own, and the reader goes
// on to the end of the stream for them.
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, TableReadObserver& observer,
                              UserLines* userLines = nullptr);
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table);
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, UserLines& userLines);

// Writes entries 0..count-1 as "0x%06X" values joined by ", ", each line ended by CR LF.
// A stream that fails raises TableFileError(DiskFull).
void WriteUniformTable(const UniformTable& table, std::ostream& output);
// The same, with the user's lines where they stood: each before its data line, then those of
// entries the table no longer holds, then the tail.
void WriteUniformTable(const UniformTable& table, const UserLines& userLines, std::ostream& output);

}  // namespace vantrel
