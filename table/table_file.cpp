// SPDX-License-Identifier: MIT
// The uniform table's text file: the reader and the writer.

#include "table_file.h"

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
// Where the user's lines are kept, the comment lines since the last data line are in pending_,
// except those of the current run in this chunk, which start at keptFrom_ while inKeptRun_.
// A CR that was the last byte fed is held in pendingCarriageReturn_ until the next byte tells
// whether it ends the line; it belongs to the current line either way.
class LineScanner {
public:
    LineScanner(UniformTable& table, TableReadObserver& observer, UserLines* userLines)
        : table_(table), observer_(observer), userLines_(userLines) {}

    // Returns false at the first data line past a full table: nothing more is wanted.
    bool Feed(const char* p, const char* end) {
        if (inKeptRun_) keptFrom_ = p;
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
        if (inKeptRun_) pending_.append(keptFrom_, end);
        return mode_ != Mode::Stopped;
    }

    // Where the data line past a full table starts, once Feed has returned false.
    const char* StoppedAt() const { return stoppedAt_; }

    // The input ended: a last line without a line end still counts.
    std::int32_t Finish() {
        if (pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            OrdinaryCarriageReturn();
        }
        if (mode_ != Mode::LineStart && mode_ != Mode::Stopped) EndLine();
        if (userLines_) userLines_->tail = std::move(pending_);
        return line_.entry;
    }

    int Line() const { return line_.line; }

private:
    enum class Mode { LineStart, Data, Comment, RestOfData, Stopped };
    // How far the start of a data line has shown whether it is blanks and then "#".
    enum class Lead { Start, Blanks, Done };

    const char* StartLine(const char* p) {
        if (*p == '#') {
            if (userLines_ && !inKeptRun_) {
                inKeptRun_ = true;
                keptFrom_ = p;
            }
            mode_ = Mode::Comment;
            return p + 1;
        }
        EndKeptRun(p);
        if (line_.entry == MaxUniformEntries) {
            observer_.OnIgnoredDataLine(line_.line);
            mode_ = Mode::Stopped;
            stoppedAt_ = p;
            return p;
        }
        if (userLines_) {
            userLines_->before.push_back(std::move(pending_));
            pending_.clear();
        }
        mode_ = Mode::Data;
        return p;
    }

    void EndKeptRun(const char* p) {
        if (!inKeptRun_) return;
        pending_.append(keptFrom_, p);
        inKeptRun_ = false;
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
    UserLines* userLines_;
    std::string pending_;
    bool inKeptRun_ = false;
    const char* keptFrom_ = nullptr;
    const char* stoppedAt_ = nullptr;
};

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

}  // namespace

TableFileError::TableFileError(Cause cause)
    : std::runtime_error(cause == Cause::DiskFull ? "disk full" : "read error"), cause_(cause) {}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, TableReadObserver& observer,
                              UserLines* userLines) {
    std::array<char, ChunkSize> buffer;
    if (userLines) *userLines = UserLines{};
    LineScanner scanner(table, observer, userLines);
    bool first = true;
    // What the table does not read: from a Ctrl-Z, or from a data line past a full table.
    const char* unread = nullptr;
    const char* chunkEnd = nullptr;
    for (;;) {
        bool failed = false;
        const std::size_t size = ReadChunk(input, buffer.data(), failed);
        const char* begin = buffer.data();
        chunkEnd = begin + size;
        if (first && size >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
            observer.OnByteOrderMark();
        }
        first = false;
        const auto* ctrlZ = static_cast<const char*>(std::memchr(begin, CtrlZ, size));
        const bool wantsMore = scanner.Feed(begin, ctrlZ ? ctrlZ : chunkEnd);
        if (failed) throw TableFileError(TableFileError::Cause::Generic);
        if (!wantsMore) {
            unread = scanner.StoppedAt();
            break;
        }
        if (ctrlZ) {
            observer.OnCtrlZ(scanner.Line());
            unread = ctrlZ;
            break;
        }
        if (size < ChunkSize) break;
    }
    table.entryCount = scanner.Finish();
    if (userLines && unread) {
        userLines->tail.append(unread, chunkEnd);
        // On to the end of the stream, which a chunk shorter than the buffer marks.
        while (chunkEnd == buffer.data() + ChunkSize) {
            bool failed = false;
            const std::size_t size = ReadChunk(input, buffer.data(), failed);
            if (failed) throw TableFileError(TableFileError::Cause::Generic);
            chunkEnd = buffer.data() + size;
            userLines->tail.append(buffer.data(), size);
        }
    }
    return table.entryCount;
}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table) {
    TableReadObserver nobody;
    return ReadUniformTable(input, table, nobody);
}

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table, UserLines& userLines) {
    TableReadObserver nobody;
    return ReadUniformTable(input, table, nobody, &userLines);
}

void WriteUniformTable(const UniformTable& table, std::ostream& output) {
    WriteUniformTable(table, UserLines{}, output);
}

void WriteUniformTable(const UniformTable& table, const UserLines& userLines,
                       std::ostream& output) {
    const auto writeUserLines = [&](const std::string& lines) {
        output.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
    };
    const int anchored = static_cast<int>(userLines.before.size());
    // Eight values of at most ten characters, seven separators and CR LF.
    std::array<char, 8 * 10 + 7 * 2 + 2> line;
    try {
        for (int entry = 0; entry < table.entryCount; ++entry) {
            if (entry < anchored) writeUserLines(userLines.before[entry]);
            char* out = line.data();
            for (int column = 0; column < PartColumnCount; ++column) {
                if (column > 0) {
                    *out++ = ',';
                    *out++ = ' ';
                }
                out = AppendWord(out, table.entries[entry][column]);
            }
            *out++ = '\r';
            *out++ = '\n';
            output.write(line.data(), out - line.data());
            if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
        }
        for (int entry = table.entryCount; entry < anchored; ++entry)
            writeUserLines(userLines.before[entry]);
        writeUserLines(userLines.tail);
        output.flush();
    } catch (const std::ios_base::failure&) {
        throw TableFileError(TableFileError::Cause::DiskFull);
    }
    if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
}

}  // namespace vantrel
