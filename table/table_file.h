// SPDX-License-Identifier: MIT
// The uniform table's text file: the reader and the writer.

#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Text that is not single-byte, which the reader cannot read as a table: every value would
// come out as 0.
enum class WideText { None, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

// "UTF-16 (little-endian)" and the like.
const char* WideTextName(WideText encoding);

// Tells by the byte-order mark, or without one by where the NUL bytes stand among the first
// four bytes (text of ASCII characters has them in every second or every fourth byte), whether
// the bytes at the start of a file are UTF-16 or UTF-32.
WideText DetectWideText(std::string_view start);

// The text decoded, without its byte-order mark: ASCII as it stands, every other character in
// UTF-8, and what does not decode as U+FFFD.
std::string WideTextToUtf8(std::string_view bytes, WideText encoding);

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
    virtual void OnWideText(WideText) {}
    virtual void OnToken(const TokenReport&) {}
    virtual void OnDataLine(const DataLineReport&) {}
    // A CR that is not directly followed by LF, reported once per line.
    virtual void OnLoneCarriageReturn(int /*line*/) {}
    virtual void OnCtrlZ(int /*line*/) {}
    // The first data line past the last one the table can hold; reading stops there.
    virtual void OnIgnoredDataLine(int /*line*/) {}
};

// Tells whether the file starts with a UTF-8 byte-order mark, which the reader takes as text of
// the first line, or is text of wider characters.
class ByteOrderMarkSeen : public TableReadObserver {
public:
    bool seen = false;
    WideText wideText = WideText::None;
    void OnByteOrderMark() override { seen = true; }
    void OnWideText(WideText encoding) override { wideText = encoding; }
};

// Chars that a resize leaves as they come, for a buffer that a read is about to fill: zeroing it
// first would write every byte twice.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
using ByteBuffer = std::vector<char, UninitializedAllocator<char>>;

// The file as it was read, every byte of it, and where each data line's values stand, so that
// writing the table back changes only the values that changed.
class FileLines {
public:
    // One data line of the file: the table's entry of the same number was read from it.
    struct DataLine {
        std::size_t begin = 0;      // where the line starts; the user's lines before it end here
        std::size_t valuesEnd = 0;  // where its values end: what follows them is the user's
        std::size_t lineEnd = 0;    // where its line end starts (CR LF, LF, or none)
        std::size_t end = 0;        // where the next line starts
        UniformWords words{};       // what the reader stored for it
    };

    // Lines of a table never read from a file: every entry is written in the written form.
    FileLines() = default;

    std::string_view Text() const { return {text_.data(), text_.size()}; }
    int DataLineCount() const { return static_cast<int>(lines_.size()); }
    const DataLine& Line(int entry) const { return lines_[entry]; }
    std::string_view LineText(int entry) const;
    // Comment lines between the data line before and this one.
    std::string_view Before(int entry) const;
    // What follows the eighth value, up to the line end; empty where the line held fewer.
    std::string_view AfterValues(int entry) const;
    // Everything after the last data line read: comment lines, data lines past the last one
    // the table can hold, and whatever follows a Ctrl-Z.
    std::string_view Tail() const;
    // Where data lines beyond those read go: after the last data line, or where reading stopped.
    std::size_t InsertionPoint() const;
    // The line end of the line before the insertion point, for lines written there.
    std::string_view NewLineEnd() const;

    // Appends text that is the user's; or a data line, as its values, what follows them, its
    // line end and what its values read as. For building the lines of a file that was not read.
    void AppendUserText(std::string_view text);
    void AppendDataLine(std::string_view values, std::string_view afterValues,
                        std::string_view lineEnd, const UniformWords& words);

    bool operator==(const FileLines& other) const;
    bool operator!=(const FileLines& other) const { return !(*this == other); }

private:
    friend std::int32_t ReadUniformTable(std::istream&, UniformTable&, TableReadObserver&,
                                         FileLines*);
    ByteBuffer text_;
    std::vector<DataLine> lines_;
};

// Where the reader's rules make a file read otherwise than a person sees it.
// The byte-order mark and wide text are told by the reader's observer as it reads.
struct ReadingSurprises {
    // More CRs without LF than LFs: most lines end in CR alone, and the reader sees one line.
    bool linesEndInCrAlone = false;
    // The entries whose data lines go on after their eighth value.
    std::vector<int> textAfterValues;
};
ReadingSurprises FindReadingSurprises(const FileLines& fileLines);

// Reads the stream from its current position in binary; the text rules (Ctrl-Z, CR LF, comment
// lines) are the reader's own. Stores each value over the table's word, sets and returns the
// entry count. Once the table is full it reads on through comment lines only, to the next data
// line. A stream that goes bad raises TableFileError(Generic); the words stored up to then stay,
// the entry count does not change.
// Where fileLines is given, it receives every byte of the stream, which the reader then reads
// to its end, and where each data line stands in them.
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, TableReadObserver& observer,
                              FileLines* fileLines = nullptr);
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table);
std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, FileLines& fileLines);

// Writes entries 0..count-1 as "0x%06X" values joined by ", ", each line ended by CR LF.
// A stream that fails raises TableFileError(DiskFull).
void WriteUniformTable(const UniformTable& table, std::ostream& output);
// The same over the file's lines, changing only what changed: a data line whose entry still holds
// the words read from it is written back byte for byte; one whose entry changed gets its values
// in the written form, then what followed its values and its own line end. The user's lines stay
// where they stood, those of entries the table no longer holds too; entries beyond the lines read
// go after the last data line read.
void WriteUniformTable(const UniformTable& table, const FileLines& fileLines, std::ostream& output);

}  // namespace vantrel
