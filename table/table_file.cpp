// SPDX-License-Identifier: MIT
// The uniform table's text file: the reader and the writer.

#include "table_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ios>
#include <optional>

#include "c_locale.h"

namespace vantrel {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char CtrlZ = 0x1A;

bool IsDelimiter(char c) { return c == ' ' || c == ','; }

constexpr std::array<signed char, 256> MakeHexValues() {
    std::array<signed char, 256> values{};
    for (auto& v : values) v = -1;
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
    return values;
}
constexpr std::array<signed char, 256> HexValues = MakeHexValues();

// The characters that can end a value: its delimiters and the line end.
constexpr std::array<bool, 256> MakeValueEnds() {
    std::array<bool, 256> ends{};
    ends[' '] = ends[','] = ends['\r'] = ends['\n'] = true;
    return ends;
}
constexpr std::array<bool, 256> ValueEnds = MakeValueEnds();

// One value, fed a character at a time, read like strtol with base 16 except that a value
// without "-" up to 0xFFFFFFFF is taken as that 32-bit word: whatever the writer writes must
// read back unchanged.
class ValueParser {
public:
    void Feed(unsigned char c) {
        switch (state_) {
            case State::Lead:
                if (IsCSpace(c)) return;
                if (c == '+' || c == '-') {
                    negative_ = c == '-';
                    state_ = State::AfterSign;
                    return;
                }
                StartNumber(c);
                return;
            case State::AfterSign:
                StartNumber(c);
                return;
            case State::Zero:
                if (c == 'x' || c == 'X') {
                    state_ = State::AfterPrefix;
                    digits_ = 0;
                    return;
                }
                Digit(c);
                return;
            case State::AfterPrefix:
            case State::Digits:
                Digit(c);
                return;
            case State::Tail:
                return;
        }
    }

    // Passes over what cannot change the value's word or report: the text after its digits,
    // and further digits once the value is beyond 32 bits. Stops where feeding must go on.
    const char* SkipKnown(const char* p, const char* end) const {
        if (state_ == State::Tail) {
            while (p < end && !ValueEnds[static_cast<unsigned char>(*p)]) ++p;
        } else if (beyond32Bits_) {
            while (p < end && HexValues[static_cast<unsigned char>(*p)] >= 0) ++p;
        }
        return p;
    }

    PartColor Word() const {
        if (!negative_) return static_cast<PartColor>(beyond32Bits_ ? 0x7FFFFFFFu : value_);
        if (Clamped()) return static_cast<PartColor>(0x80000000u);
        return static_cast<PartColor>(0u - static_cast<std::uint32_t>(value_));
    }
    bool HasDigits() const { return digits_ > 0; }
    // The number has ended: what is fed from now on is text after it.
    bool NumberEnded() const { return state_ == State::Tail; }
    bool TrailingText() const { return trailingText_; }
    bool Clamped() const { return beyond32Bits_ || (negative_ && value_ > 0x80000000u); }

private:
    enum class State { Lead, AfterSign, Zero, AfterPrefix, Digits, Tail };

    void StartNumber(unsigned char c) {
        if (c == '0') {
            state_ = State::Zero;
            digits_ = 1;
            return;
        }
        Digit(c);
    }

    void Digit(unsigned char c) {
        const int digit = HexValues[c];
        if (digit < 0) {
            trailingText_ = digits_ > 0;
            state_ = State::Tail;
            return;
        }
        state_ = State::Digits;
        ++digits_;
        // Only whether the value is beyond 32 bits matters once it is.
        if (!beyond32Bits_) {
            value_ = value_ * 16 + static_cast<std::uint64_t>(digit);
            beyond32Bits_ = value_ > 0xFFFFFFFFu;
        }
    }

    State state_ = State::Lead;
    bool negative_ = false;
    bool beyond32Bits_ = false;
    bool trailingText_ = false;
    int digits_ = 0;
    std::uint64_t value_ = 0;
};

// Comment lines are passed over this many bytes at a time, in a loop the compiler can vectorise;
// no count in it can pass the 255 of a byte.
constexpr std::size_t CommentBlockSize = 240;

struct CommentBlock {
    int lineEnds = 0;
    // A line end followed by anything but "#", or a CR not followed by LF.
    bool needsCloserLook = false;
};

// Reads CommentBlockSize bytes and the one after them.
CommentBlock ScanCommentBlock(const char* p) {
    unsigned char lineEnds = 0, commentStarts = 0, carriageReturns = 0, crLfs = 0;
    for (std::size_t i = 0; i < CommentBlockSize; ++i) {
        const unsigned char c = p[i];
        const unsigned char next = p[i + 1];
        lineEnds += c == '\n';
        commentStarts += (c == '\n') & (next == '#');
        carriageReturns += c == '\r';
        crLfs += (c == '\r') & (next == '\n');
    }
    return {lineEnds, lineEnds != commentStarts || carriageReturns != crLfs};
}

// Splits the input into lines and data lines into values, in one pass over chunks of any size,
// keeping nothing of a line but the value being read.
//
// Invariant, between two calls of Feed: every byte fed so far is accounted to a finished line
// or to the current one, whose number and facts so far are in line_, and mode_ says where the
// next byte falls:
// - LineStart: it starts a line; line_ holds only the line's number and entry.
// - Data: in a data line whose entry is below MaxUniformEntries, so that its words may be
//   stored; value_ holds the value being read, if any.
// - Comment, RestOfData: in a line of which only its end and its lone CRs still matter.
// - Stopped: nothing more is wanted.
// Where the file's lines are kept, lineStarts_ receives where each data line whose words are
// stored starts and where the line after it starts; offsets count from the start of the input.
// A CR that was the last byte fed is held in pendingCarriageReturn_ until the next byte tells
// whether it ends the line; it belongs to the current line either way.
class LineScanner {
public:
    // Where a data line starts, and where the line after it starts.
    struct DataLineBounds {
        std::size_t begin;
        std::size_t end;
    };

    LineScanner(UniformTable& table, TableReadObserver& observer,
                std::vector<DataLineBounds>* dataLines)
        : table_(table), observer_(observer), dataLines_(dataLines) {}

    // Returns false at the first data line past a full table: nothing more is wanted. offset
    // is where p stands in the input.
    bool Feed(const char* p, const char* end, std::size_t offset) {
        chunk_ = p;
        chunkOffset_ = offset;
        if (p < end && pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            if (*p == '\n') {
                EndLine();
                ++p;
            } else {
                OrdinaryCarriageReturn();
            }
        }
        while (p < end && mode_ != Mode::Stopped) {
            switch (mode_) {
                case Mode::LineStart:
                    p = StartLine(p);
                    break;
                case Mode::Data:
                    p = ReadData(p, end);
                    break;
                case Mode::Comment:
                    p = SkipCommentBlocks(p, end);
                    p = SkipRestOfLine(p, end);
                    break;
                case Mode::RestOfData:
                    p = SkipRestOfLine(p, end);
                    break;
                case Mode::Stopped:
                    break;
            }
        }
        return mode_ != Mode::Stopped;
    }

    // Where the data line past a full table starts, once Feed has returned false.
    const char* StoppedAt() const { return stoppedAt_; }

    // The input ended at offset: a last line without a line end still counts.
    std::int32_t Finish(std::size_t offset) {
        if (pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            OrdinaryCarriageReturn();
        }
        if (mode_ != Mode::LineStart && mode_ != Mode::Stopped) EndLine();
        EndDataLineBounds(offset);
        return line_.entry;
    }

    int Line() const { return line_.line; }

private:
    enum class Mode { LineStart, Data, Comment, RestOfData, Stopped };
    // How far the start of a data line has shown whether it is blanks and then "#".
    enum class Lead { Start, Blanks, Done };

    const char* StartLine(const char* p) {
        EndDataLineBounds(OffsetOf(p));
        if (*p == '#') {
            mode_ = Mode::Comment;
            return p + 1;
        }
        if (line_.entry == MaxUniformEntries) {
            observer_.OnIgnoredDataLine(line_.line);
            mode_ = Mode::Stopped;
            stoppedAt_ = p;
            return p;
        }
        if (dataLines_) {
            dataLines_->push_back({OffsetOf(p), 0});
            inDataLine_ = true;
        }
        mode_ = Mode::Data;
        return p;
    }

    std::size_t OffsetOf(const char* p) const {
        return chunkOffset_ + static_cast<std::size_t>(p - chunk_);
    }

    // Every line starts where the one before it ended.
    void EndDataLineBounds(std::size_t offset) {
        if (!inDataLine_) return;
        dataLines_->back().end = offset;
        inDataLine_ = false;
    }

    const char* ReadData(const char* p, const char* end) {
        for (; p < end; ++p) {
            if (value_) {
                p = value_->SkipKnown(p, end);
                if (p == end) return end;
            }
            const char c = *p;
            if (c == '\n') {
                EndLine();
                return p + 1;
            }
            if (c == '\r') {
                if (p + 1 == end) {
                    pendingCarriageReturn_ = true;
                    return end;
                }
                if (p[1] == '\n') {
                    EndLine();
                    return p + 2;
                }
                ReportLoneCarriageReturn();
            }
            DataCharacter(c);
            if (mode_ != Mode::Data) return p + 1;
        }
        return end;
    }

    // Passes over whole comment lines while nothing in them needs a look of its own; the
    // current line stays a comment line.
    const char* SkipCommentBlocks(const char* p, const char* end) {
        while (static_cast<std::size_t>(end - p) > CommentBlockSize) {
            const CommentBlock block = ScanCommentBlock(p);
            if (block.needsCloserLook) break;
            if (block.lineEnds > 0) {
                line_.line += block.lineEnds;
                loneCarriageReturnReported_ = false;
            }
            p += CommentBlockSize;
        }
        return p;
    }

    const char* SkipRestOfLine(const char* p, const char* end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lineEnd ? lineEnd : end;
        if (!loneCarriageReturnReported_) {
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
            if (cr && cr + 1 < stop) {
                ReportLoneCarriageReturn();
            } else if (cr && !lineEnd) {
                pendingCarriageReturn_ = true;  // LF may start the next chunk
            }
        }
        if (!lineEnd) return end;
        EndLine();
        return lineEnd + 1;
    }

    void OrdinaryCarriageReturn() {
        ReportLoneCarriageReturn();
        if (mode_ == Mode::Data) DataCharacter('\r');
    }

    void ReportLoneCarriageReturn() {
        if (loneCarriageReturnReported_) return;
        loneCarriageReturnReported_ = true;
        observer_.OnLoneCarriageReturn(line_.line);
    }

    void DataCharacter(char c) {
        if (lead_ != Lead::Done) {
            if (c == ' ' || c == '\t') {
                lead_ = Lead::Blanks;
            } else {
                line_.blanksThenHash = c == '#' && lead_ == Lead::Blanks;
                lead_ = Lead::Done;
            }
        }
        if (line_.tokenCount == PartColumnCount) {
            if (!IsDelimiter(c)) {
                line_.moreThanEight = true;
                mode_ = Mode::RestOfData;
            }
            return;
        }
        if (IsDelimiter(c)) {
            if (value_) EndToken();
            return;
        }
        if (!value_) value_.emplace();
        value_->Feed(static_cast<unsigned char>(c));
    }

    void EndToken() {
        TokenReport report;
        report.line = line_.line;
        report.entry = line_.entry;
        report.column = line_.tokenCount;
        report.word = value_->Word();
        report.hasDigits = value_->HasDigits();
        report.trailingText = value_->TrailingText();
        report.clamped = value_->Clamped();
        value_.reset();
        table_.entries[report.entry][report.column] = report.word;
        ++line_.tokenCount;
        observer_.OnToken(report);
    }

    void EndLine() {
        if (mode_ == Mode::Data || mode_ == Mode::RestOfData) {
            if (value_) EndToken();
            observer_.OnDataLine(line_);
            ++line_.entry;
        }
        line_ = DataLineReport{line_.line + 1, line_.entry};
        lead_ = Lead::Start;
        loneCarriageReturnReported_ = false;
        mode_ = Mode::LineStart;
    }

    UniformTable& table_;
    TableReadObserver& observer_;
    Mode mode_ = Mode::LineStart;
    DataLineReport line_{1, 0};
    Lead lead_ = Lead::Start;
    std::optional<ValueParser> value_;
    bool pendingCarriageReturn_ = false;
    bool loneCarriageReturnReported_ = false;
    std::vector<DataLineBounds>* dataLines_;
    bool inDataLine_ = false;
    const char* chunk_ = nullptr;
    std::size_t chunkOffset_ = 0;
    const char* stoppedAt_ = nullptr;
};

// Where the stream can tell how much is left, as a file can, room for all of it at once: growing
// by halves would copy and touch the bytes again and again.
void ReserveForTheRest(std::istream& input, ByteBuffer& text) {
    std::streambuf* buffer = input.rdbuf();
    if (!buffer) return;
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) return;
    const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (buffer->pubseekpos(here, std::ios::in) != here)
        throw TableFileError(TableFileError::Cause::Generic);
    // A chunk more, for the read that finds the end.
    if (end > here) text.reserve(static_cast<std::size_t>(end - here) + ChunkSize);
}

// Reads up to a chunk; a stream that went bad may still hand over some bytes.
std::size_t ReadChunk(std::istream& input, char* buffer, bool& failed) {
    try {
        input.read(buffer, ChunkSize);
    } catch (const std::ios_base::failure&) {
        failed = true;
    }
    failed = failed || input.bad();
    return static_cast<std::size_t>(input.gcount());
}

char* AppendWord(char* out, PartColor word) {
    static constexpr char digits[] = "0123456789ABCDEF";
    auto value = static_cast<std::uint32_t>(word);
    int width = 6;
    while (width < 8 && (value >> (4 * width)) != 0) ++width;
    *out++ = '0';
    *out++ = 'x';
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4)
        *out++ = digits[(value >> shift) & 0xF];
    return out;
}

// Where the eighth value of a data line's text ends by the reader's rules: at the first
// character that its number does not take. The text's end where the line holds fewer values.
std::size_t ValuesEnd(std::string_view line) {
    int tokens = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsDelimiter(line[i])) ++i;
        if (i == line.size()) break;
        if (++tokens == PartColumnCount) {
            ValueParser value;
            for (; i < line.size() && !IsDelimiter(line[i]); ++i) {
                value.Feed(static_cast<unsigned char>(line[i]));
                if (value.NumberEnded()) break;
            }
            return i;
        }
        while (i < line.size() && !IsDelimiter(line[i])) ++i;
    }
    return line.size();
}

// Eight values of at most ten characters and seven separators.
using ValuesText = std::array<char, 8 * 10 + 7 * 2>;

std::string_view WrittenValues(const UniformWords& words, ValuesText& buffer) {
    char* out = buffer.data();
    for (int column = 0; column < PartColumnCount; ++column) {
        if (column > 0) {
            *out++ = ',';
            *out++ = ' ';
        }
        out = AppendWord(out, words[column]);
    }
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

std::size_t LineEndStart(std::string_view text, std::size_t begin, std::size_t end) {
    if (end == begin || text[end - 1] != '\n') return end;
    return end - 1 > begin && text[end - 2] == '\r' ? end - 2 : end - 1;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

constexpr std::uint32_t ReplacementCharacter = 0xFFFD;

}  // namespace

TableFileError::TableFileError(Cause cause)
    : std::runtime_error(cause == Cause::DiskFull ? "disk full" : "read error"), cause_(cause) {}

const char* WideTextName(WideText encoding) {
    switch (encoding) {
        case WideText::Utf16LittleEndian:
            return "UTF-16 (little-endian)";
        case WideText::Utf16BigEndian:
            return "UTF-16 (big-endian)";
        case WideText::Utf32LittleEndian:
            return "UTF-32 (little-endian)";
        case WideText::Utf32BigEndian:
            return "UTF-32 (big-endian)";
        case WideText::None:
            break;
    }
    return "single-byte text";
}

WideText DetectWideText(std::string_view start) {
    using namespace std::string_view_literals;
    if (StartsWith(start, "\xFF\xFE\0\0"sv)) return WideText::Utf32LittleEndian;
    if (StartsWith(start, "\0\0\xFE\xFF"sv)) return WideText::Utf32BigEndian;
    if (StartsWith(start, "\xFF\xFE"sv)) return WideText::Utf16LittleEndian;
    if (StartsWith(start, "\xFE\xFF"sv)) return WideText::Utf16BigEndian;
    if (start.size() < 2) return WideText::None;
    // Which of the first four bytes are NUL, as bits from the first byte on.
    int nuls = 0;
    const std::size_t looked = std::min<std::size_t>(start.size(), 4);
    for (std::size_t i = 0; i < looked; ++i) nuls |= (start[i] == '\0') << i;
    if (looked == 4) {
        if (nuls == 0b1110) return WideText::Utf32LittleEndian;
        if (nuls == 0b0111) return WideText::Utf32BigEndian;
        if (nuls == 0b1010) return WideText::Utf16LittleEndian;
        if (nuls == 0b0101) return WideText::Utf16BigEndian;
        return WideText::None;
    }
    if ((nuls & 0b11) == 0b10) return WideText::Utf16LittleEndian;
    if ((nuls & 0b11) == 0b01) return WideText::Utf16BigEndian;
    return WideText::None;
}

std::string WideTextToUtf8(std::string_view bytes, WideText encoding) {
    if (encoding == WideText::None) return std::string(bytes);
    const bool wide32 =
        encoding == WideText::Utf32LittleEndian || encoding == WideText::Utf32BigEndian;
    const bool little =
        encoding == WideText::Utf16LittleEndian || encoding == WideText::Utf32LittleEndian;
    const std::size_t unit = wide32 ? 4 : 2;
    const auto unitAt = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < unit; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + (little ? unit - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    };
    std::string text;
    text.reserve(bytes.size() / unit);
    std::size_t at = 0;
    if (bytes.size() >= unit && unitAt(0) == 0xFEFF) at = unit;
    for (; at + unit <= bytes.size(); at += unit) {
        std::uint32_t c = unitAt(at);
        if (!wide32 && c >= 0xD800 && c <= 0xDBFF && at + 2 * unit <= bytes.size()) {
            const std::uint32_t low = unitAt(at + unit);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += unit;
            }
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
        AppendUtf8(text, c);
    }
    if (at < bytes.size()) AppendUtf8(text, ReplacementCharacter);
    return text;
}

std::string_view FileLines::LineText(int entry) const {
    const DataLine& line = lines_[entry];
    return Text().substr(line.begin, line.lineEnd - line.begin);
}

std::string_view FileLines::Before(int entry) const {
    const std::size_t from = entry > 0 ? lines_[entry - 1].end : 0;
    return Text().substr(from, lines_[entry].begin - from);
}

std::string_view FileLines::AfterValues(int entry) const {
    const DataLine& line = lines_[entry];
    return Text().substr(line.valuesEnd, line.lineEnd - line.valuesEnd);
}

std::string_view FileLines::Tail() const {
    return Text().substr(lines_.empty() ? 0 : lines_.back().end);
}

std::size_t FileLines::InsertionPoint() const {
    if (!lines_.empty()) return lines_.back().end;
    const std::size_t ctrlZ = Text().find(CtrlZ);
    return ctrlZ == std::string::npos ? text_.size() : ctrlZ;
}

std::string_view FileLines::NewLineEnd() const {
    const std::size_t lineFeed = Text().substr(0, InsertionPoint()).rfind('\n');
    if (lineFeed == std::string::npos) return "\r\n";
    return lineFeed > 0 && text_[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

void FileLines::AppendUserText(std::string_view text) {
    text_.insert(text_.end(), text.begin(), text.end());
}

void FileLines::AppendDataLine(std::string_view values, std::string_view afterValues,
                               std::string_view lineEnd, const UniformWords& words) {
    DataLine line;
    line.begin = text_.size();
    AppendUserText(values);
    line.valuesEnd = text_.size();
    AppendUserText(afterValues);
    line.lineEnd = text_.size();
    AppendUserText(lineEnd);
    line.end = text_.size();
    line.words = words;
    lines_.push_back(line);
}

bool FileLines::operator==(const FileLines& other) const {
    if (text_ != other.text_ || lines_.size() != other.lines_.size()) return false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const DataLine& a = lines_[i];
        const DataLine& b = other.lines_[i];
        if (a.begin != b.begin || a.valuesEnd != b.valuesEnd || a.lineEnd != b.lineEnd ||
            a.end != b.end || a.words != b.words)
            return false;
    }
    return true;
}

ReadingSurprises FindReadingSurprises(const FileLines& fileLines) {
    ReadingSurprises surprises;
    const std::string_view text = fileLines.Text();
    std::size_t lineFeeds = 0;
    std::size_t loneCarriageReturns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lineFeeds += text[i] == '\n';
        loneCarriageReturns += text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
    }
    surprises.linesEndInCrAlone = loneCarriageReturns > lineFeeds;
    for (int entry = 0; entry < fileLines.DataLineCount(); ++entry) {
        const std::string_view after = fileLines.AfterValues(entry);
        if (std::any_of(after.begin(), after.end(), [](char c) { return !IsDelimiter(c); }))
            surprises.textAfterValues.push_back(entry);
    }
    return surprises;
}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, TableReadObserver& observer,
                              FileLines* fileLines) {
    // Where the file's lines are kept, every byte is read into them; else into a buffer that
    // each chunk reuses.
    ByteBuffer* kept = fileLines ? &fileLines->text_ : nullptr;
    std::array<char, ChunkSize> buffer;
    if (kept) {
        kept->clear();
        ReserveForTheRest(input, *kept);
    }
    std::vector<LineScanner::DataLineBounds> bounds;
    LineScanner scanner(table, observer, kept ? &bounds : nullptr);
    std::size_t offset = 0;  // where the chunk starts in the input
    // Where the table stops reading: at a Ctrl-Z, or at a data line past a full table.
    std::optional<std::size_t> stoppedAt;
    bool moreToRead = false;
    for (;;) {
        char* chunk = buffer.data();
        if (kept) {
            kept->resize(offset + ChunkSize);
            chunk = kept->data() + offset;
        }
        bool failed = false;
        const std::size_t size = ReadChunk(input, chunk, failed);
        if (kept) kept->resize(offset + size);
        if (offset == 0) {
            const std::string_view start(chunk, std::min<std::size_t>(size, 4));
            if (StartsWith(start, "\xEF\xBB\xBF")) observer.OnByteOrderMark();
            const WideText wide = DetectWideText(start);
            if (wide != WideText::None) observer.OnWideText(wide);
        }
        const auto* ctrlZ = static_cast<const char*>(std::memchr(chunk, CtrlZ, size));
        const bool wantsMore = scanner.Feed(chunk, ctrlZ ? ctrlZ : chunk + size, offset);
        if (failed) throw TableFileError(TableFileError::Cause::Generic);
        moreToRead = size == ChunkSize;
        if (!wantsMore) {
            stoppedAt = offset + static_cast<std::size_t>(scanner.StoppedAt() - chunk);
            break;
        }
        if (ctrlZ) {
            observer.OnCtrlZ(scanner.Line());
            stoppedAt = offset + static_cast<std::size_t>(ctrlZ - chunk);
            break;
        }
        offset += size;
        if (!moreToRead) break;
    }
    table.entryCount = scanner.Finish(stoppedAt ? *stoppedAt : offset);
    if (!kept) return table.entryCount;
    // On to the end of the stream, which a chunk shorter than the buffer marks.
    while (stoppedAt && moreToRead) {
        offset = kept->size();
        kept->resize(offset + ChunkSize);
        bool failed = false;
        const std::size_t size = ReadChunk(input, kept->data() + offset, failed);
        if (failed) throw TableFileError(TableFileError::Cause::Generic);
        kept->resize(offset + size);
        moreToRead = size == ChunkSize;
    }
    fileLines->lines_.clear();
    fileLines->lines_.reserve(bounds.size());
    for (std::size_t entry = 0; entry < bounds.size(); ++entry) {
        FileLines::DataLine line;
        line.begin = bounds[entry].begin;
        line.end = bounds[entry].end;
        line.lineEnd = LineEndStart(fileLines->Text(), line.begin, line.end);
        line.valuesEnd =
            line.begin + ValuesEnd(fileLines->Text().substr(line.begin, line.lineEnd - line.begin));
        line.words = table.entries[entry];
        fileLines->lines_.push_back(line);
    }
    return table.entryCount;
}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table) {
    TableReadObserver nobody;
    return ReadUniformTable(input, table, nobody);
}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, FileLines& fileLines) {
    TableReadObserver nobody;
    return ReadUniformTable(input, table, nobody, &fileLines);
}

void WriteUniformTable(const UniformTable& table, std::ostream& output) {
    WriteUniformTable(table, FileLines{}, output);
}

void WriteUniformTable(const UniformTable& table, const FileLines& fileLines,
                       std::ostream& output) {
    const std::string_view text = fileLines.Text();
    const auto put = [&](std::string_view bytes) {
        output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
    };
    std::size_t written = 0;  // the bytes of the file's text that are written or left out
    const auto copyTo = [&](std::size_t end) {
        put(text.substr(written, end - written));
        written = end;
    };
    const int linesRead = fileLines.DataLineCount();
    ValuesText values;
    try {
        for (int entry = 0; entry < std::min(table.entryCount, linesRead); ++entry) {
            const FileLines::DataLine& line = fileLines.Line(entry);
            if (table.entries[entry] != line.words) {
                copyTo(line.begin);
                put(WrittenValues(table.entries[entry], values));
                written = line.valuesEnd;
            }
            copyTo(line.end);
        }
        // The data lines of entries the table no longer holds go; the user's lines stay.
        for (int entry = table.entryCount; entry < linesRead; ++entry) {
            copyTo(fileLines.Line(entry).begin);
            written = fileLines.Line(entry).end;
        }
        if (table.entryCount > linesRead) {
            const std::size_t insertion = fileLines.InsertionPoint();
            const std::string_view lineEnd = fileLines.NewLineEnd();
            copyTo(insertion);
            if (insertion > 0 && text[insertion - 1] != '\n') put(lineEnd);
            for (int entry = linesRead; entry < table.entryCount; ++entry) {
                put(WrittenValues(table.entries[entry], values));
                put(lineEnd);
            }
        }
        copyTo(text.size());
        output.flush();
    } catch (const std::ios_base::failure&) {
        throw TableFileError(TableFileError::Cause::DiskFull);
    }
    if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
}

}  // namespace vantrel
