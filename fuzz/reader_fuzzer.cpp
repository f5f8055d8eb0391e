// SPDX-License-Identifier: MIT
// Reads any bytes with the streaming reader and with the plain reference reader, and requires the
// same words, entry count and observer reports; then writes the table and requires it to read back
// unchanged, and the same with the user's lines kept.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "reference_reader.h"
#include "table_file.h"

namespace vantrel::fuzz {
namespace {

// The reader takes its input 64 KiB at a time.
constexpr std::size_t ReaderChunkSize = 64 * 1024;

// Aborting, rather than returning an error, is what makes libFuzzer stop and save the input that
// caused the mismatch.
void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// Every word different and bit 31 set in some, so that an untouched word is told from a stored one.
UniformTable StartingTable() {
    UniformTable table;
    std::uint32_t word = 0x9E3779B9u;
    for (auto& entry : table.entries) {
        for (auto& column : entry) {
            // The multiplier is one more than a multiple of four and the increment is odd, so the
            // sequence passes through all 2^32 values before it repeats, and no two words of the
            // table are equal.
            word = word * 1664525u + 1013904223u;
            column = static_cast<PartColor>(word);
        }
    }
    // A reader that forgets to store its count leaves 77 behind, which the check of the stored
    // count notices for any input with another number of entries.
    table.entryCount = 77;
    return table;
}

// Gathers the streaming reader's reports in the same ReadEvents structure that the reference
// reader fills, so that RequireSameEvents can compare the two.
class RecordingObserver : public TableReadObserver {
public:
    ReadEvents events;

    void OnByteOrderMark() override { events.byteOrderMark = true; }
    void OnToken(const TokenReport& report) override { events.tokens.push_back(report); }
    void OnDataLine(const DataLineReport& report) override { events.dataLines.push_back(report); }
    void OnLoneCarriageReturn(int line) override { events.loneCarriageReturnLines.push_back(line); }
    void OnCtrlZ(int line) override {
        // The event has room for one line number, so a second report would overwrite the first
        // unnoticed without this check.
        Require(!events.ctrlZLine, "Ctrl-Z reported twice");
        events.ctrlZLine = line;
    }
    void OnIgnoredDataLine(int line) override {
        Require(!events.ignoredDataLine, "ignored data line reported twice");
        events.ignoredDataLine = line;
    }
};

// Compares field by field: a field added to TokenReport has to be added here too, or differences
// in it go unseen. The same holds for SameDataLine.
bool SameToken(const TokenReport& a, const TokenReport& b) {
    return a.line == b.line && a.entry == b.entry && a.column == b.column && a.word == b.word &&
           a.hasDigits == b.hasDigits && a.trailingText == b.trailingText && a.clamped == b.clamped;
}

bool SameDataLine(const DataLineReport& a, const DataLineReport& b) {
    return a.line == b.line && a.entry == b.entry && a.tokenCount == b.tokenCount &&
           a.moreThanEight == b.moreThanEight && a.blanksThenHash == b.blanksThenHash;
}

void RequireSameEvents(const ReadEvents& streamed, const ReadEvents& reference) {
    Require(streamed.byteOrderMark == reference.byteOrderMark, "byte-order mark report");
    Require(streamed.tokens.size() == reference.tokens.size(), "number of token reports");
    // The sizes were required to be equal just above, so the index is valid in both lists.
    for (std::size_t i = 0; i < streamed.tokens.size(); ++i)
        Require(SameToken(streamed.tokens[i], reference.tokens[i]), "token report");
    Require(streamed.dataLines.size() == reference.dataLines.size(), "number of data line reports");
    for (std::size_t i = 0; i < streamed.dataLines.size(); ++i)
        Require(SameDataLine(streamed.dataLines[i], reference.dataLines[i]), "data line report");
    Require(streamed.loneCarriageReturnLines == reference.loneCarriageReturnLines,
            "lone CR reports");
    Require(streamed.ctrlZLine == reference.ctrlZLine, "Ctrl-Z report");
    Require(streamed.ignoredDataLine == reference.ignoredDataLine, "ignored data line report");
}

// Serves a head and then the input without copying either, as one stream.
class TwoPartInput : public std::streambuf {
public:
    // Keeps only views, so the memory of both parts must outlive the stream. An empty head is
    // passed over at once, and the input is then available from the start.
    TwoPartInput(std::string_view head, std::string_view tail) : tail_(tail) {
        Serve(head);
        if (head.empty()) TakeTail();
    }

protected:
    int_type underflow() override {
        // The check for an empty tail must come before TakeTail, since there would be no character
        // for gptr() to point at.
        if (tailServed_ || tail_.empty()) return traits_type::eof();
        TakeTail();
        // to_int_type turns byte 0xFF into 255; a plain conversion of a signed char would give -1,
        // which means end of file.
        return traits_type::to_int_type(*gptr());
    }

private:
    void TakeTail() {
        Serve(tail_);
        tailServed_ = true;
    }

    void Serve(std::string_view part) {
        // setg takes pointers to non-const, but this buffer only reads through them.
        char* begin = const_cast<char*>(part.data());
        setg(begin, begin, begin + part.size());
    }

    std::string_view tail_;
    bool tailServed_ = false;
};

// `table` goes in with its starting words and comes out changed, so callers pass a fresh copy of
// the start for each read. The overloads differ in whether reports, nothing or the file's lines
// are collected besides.
std::int32_t Read(std::string_view head, std::string_view bytes, UniformTable& table,
                  TableReadObserver& observer) {
    TwoPartInput source(head, bytes);
    std::istream input(&source);
    return ReadUniformTable(input, table, observer);
}

std::int32_t Read(std::string_view head, std::string_view bytes, UniformTable& table) {
    TwoPartInput source(head, bytes);
    std::istream input(&source);
    return ReadUniformTable(input, table);
}

std::int32_t Read(std::string_view head, std::string_view bytes, UniformTable& table,
                  FileLines& fileLines) {
    TwoPartInput source(head, bytes);
    std::istream input(&source);
    return ReadUniformTable(input, table, fileLines);
}

// A comment line after which the input meets a chunk boundary at an offset, among its first 256
// bytes, that its last byte chooses.
std::string_view CommentBeforeChunkBoundary(std::string_view bytes) {
    // Exactly one chunk of 65536 bytes. It is static because the returned view points into it.
    static const std::string comment = std::string(ReaderChunkSize - 1, '#') + "\n";
    const std::size_t reach = std::min<std::size_t>(bytes.size(), 255);
    // Taking `offset` bytes off the front of the comment pulls that many bytes of the input into
    // the first chunk. A 9-byte input ending in byte 25 has a reach of 9, and 25 % 10 is 5: the
    // comment shrinks to 65531 bytes and the boundary falls after the fifth input byte.
    const std::size_t offset =
        bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()) % (reach + 1);
    return std::string_view(comment).substr(offset);
}

// Behind a comment line everything reads the same, one line further down.
ReadEvents OneLineDown(ReadEvents events) {
    // A byte-order mark counts only at the very start of the stream, where the comment now stands,
    // so no report of one is expected.
    events.byteOrderMark = false;
    for (auto& token : events.tokens) ++token.line;
    for (auto& line : events.dataLines) ++line.line;
    for (auto& line : events.loneCarriageReturnLines) ++line;
    if (events.ctrlZLine) ++*events.ctrlZLine;
    if (events.ignoredDataLine) ++*events.ignoredDataLine;
    return events;
}

// The reference reader's result is the yardstick for every streamed read: plain, observed, shifted
// across a chunk boundary and with lines kept. The later parts build on the earlier ones: the
// writer is given the table just verified, and the edits start from the table read with its lines,
// because `fileLines` belongs to that read.
void CheckInput(std::string_view bytes) {
    static const UniformTable start = StartingTable();

    UniformTable expected = start;
    ReadEvents expectedEvents;
    const std::int32_t expectedCount =
        ReferenceReadTable(std::string(bytes), expected, expectedEvents);

    UniformTable table = start;
    Require(Read({}, bytes, table) == expectedCount, "returned entry count");
    Require(table.entryCount == expectedCount, "stored entry count");
    Require(table == expected, "words");

    UniformTable observed = start;
    RecordingObserver observer;
    Require(Read({}, bytes, observed, observer) == expectedCount, "entry count with an observer");
    Require(observed == expected, "words with an observer");
    RequireSameEvents(observer.events, expectedEvents);

    const std::string_view comment = CommentBeforeChunkBoundary(bytes);
    UniformTable shifted = start;
    Read(comment, bytes, shifted);
    Require(shifted == expected, "words across a chunk boundary");
    UniformTable shiftedObserved = start;
    RecordingObserver shiftedObserver;
    Read(comment, bytes, shiftedObserved, shiftedObserver);
    Require(shiftedObserved == expected, "words across a chunk boundary with an observer");
    RequireSameEvents(shiftedObserver.events, OneLineDown(expectedEvents));

    std::ostringstream output(std::ios::binary);
    WriteUniformTable(table, output);
    const std::string written = output.str();
    Require(written == ReferenceWriteTable(table), "written bytes");
    // Starting again from the same words lets whole tables be compared, including words that a
    // file does not set.
    UniformTable reread = start;
    Require(Read({}, written, reread) == table.entryCount, "entry count read back");
    Require(reread == table, "words read back");

    UniformTable kept = start;
    FileLines fileLines;
    Require(Read({}, bytes, kept, fileLines) == expectedCount, "entry count keeping lines");
    Require(kept == expected, "words keeping lines");
    Require(fileLines.DataLineCount() == expectedCount, "a data line for each entry");
    // Holds for malformed input as well, since the fuzzer passes any bytes: nothing may be lost or
    // normalised.
    Require(fileLines.Text() == bytes, "every byte kept");
    UniformTable keptShifted = start;
    FileLines shiftedLines;
    Read(comment, bytes, keptShifted, shiftedLines);
    Require(keptShifted == expected, "words keeping lines across a chunk boundary");
    Require(shiftedLines.Text() == std::string(comment) + std::string(bytes),
            "every byte kept across a chunk boundary");
    std::ostringstream unchanged(std::ios::binary);
    WriteUniformTable(kept, fileLines, unchanged);
    // Stricter than reading back the same words: the user's spacing, comments and line ends must
    // survive too.
    Require(unchanged.str() == bytes, "an unchanged table written back byte for byte");

    // Edits chosen by the input itself, then written and read again.
    UniformTable edited = kept;
    std::uint32_t choice = 2166136261u;
    // Hashing every byte makes the edits depend on the input alone, so a saved input repeats the
    // same edits when it is run again.
    for (const char c : bytes) choice = (choice ^ static_cast<unsigned char>(c)) * 16777619u;
    // The test of expectedCount also protects the remainder in the body from a division by zero
    // when the input has no entries.
    for (int edit = 0; edit < 3 && expectedCount > 0;
         ++edit, choice = choice * 1103515245u + 12345u)
        SetPartOffset(edited, static_cast<int>(choice % expectedCount),
                      static_cast<int>(choice >> 8) % PartColumnCount,
                      static_cast<ColorChannel>((choice >> 12) % 3),
                      static_cast<int>((choice >> 16) % 63) - 31);
    std::ostringstream withLines(std::ios::binary);
    WriteUniformTable(edited, fileLines, withLines);
    UniformTable editedReread = start;
    FileLines linesReread;
    Read({}, withLines.str(), editedReread, linesReread);
    Require(editedReread == edited, "edited words read back");
    Require(linesReread.DataLineCount() == expectedCount, "edited entry count read back");
    Require(linesReread.Tail() == fileLines.Tail(), "the lines after the table read back");
    // Compares words instead of remembering which entries were edited, because an edit may set the
    // value that was already there, and such a line must keep its text. For a line that did
    // change, only the text before it and after its values is required to stay.
    for (int entry = 0; entry < expectedCount; ++entry) {
        Require(linesReread.Before(entry) == fileLines.Before(entry), "the lines before an entry");
        if (edited.entries[entry] == kept.entries[entry])
            Require(linesReread.LineText(entry) == fileLines.LineText(entry), "an untouched line");
        else
            Require(linesReread.AfterValues(entry) == fileLines.AfterValues(entry),
                    "what follows a changed line's values");
    }
}

}  // namespace
}  // namespace vantrel::fuzz

// The bytes have no terminating NUL and may contain some, so the view is built from pointer and
// size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantrel::fuzz::CheckInput(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
