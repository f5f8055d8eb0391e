#include "table_file.h"

#include <array>
#include <cstring>
#include <ios>

namespace vantrel {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char CtrlZ = 0x1A;

bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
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

    PartColor Word() const {
        if (!negative_) return static_cast<PartColor>(beyond32Bits_ ? 0x7FFFFFFFu : value_);
        if (Clamped()) return static_cast<PartColor>(0x80000000u);
        return static_cast<PartColor>(0u - static_cast<std::uint32_t>(value_));
    }
    // Nothing more of the value can change its word.
    bool Settled() const { return state_ == State::Tail || beyond32Bits_; }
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

// Splits the input into lines and data lines into values, in one pass over chunks of any size,
// keeping nothing of a line but the value being read.
class LineScanner {
public:
    LineScanner(UniformTable& table, TableReadObserver* observer)
        : table_(table), observer_(observer) {}

    // Returns false once the table is full and nothing more is wanted.
    bool Feed(const char* p, const char* end) {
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
                    StartLine(*p);
                    if (mode_ == Mode::SkipLine) ++p;  // the "#" of a comment line
                    break;
                case Mode::Data:
                    p = FeedData(p, end);
                    break;
                case Mode::SkipLine:
                    p = SkipLine(p, end);
                    break;
                case Mode::Stopped:
                    break;
            }
        }
        return mode_ != Mode::Stopped;
    }

    // The input ended: a last line without a line end still counts.
    std::int32_t Finish() {
        if (pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            OrdinaryCarriageReturn();
        }
        if (mode_ == Mode::Data || mode_ == Mode::SkipLine) EndLine();
        return rows_;
    }

    int Line() const { return line_; }

private:
    enum class Mode { LineStart, Data, SkipLine, Stopped };
    enum class Lead { Start, Blanks, Done };

    void StartLine(char first) {
        lineIsData_ = first != '#';
        if (tableFull_) {
            if (lineIsData_) {
                observer_->OnIgnoredDataLine(line_);
                mode_ = Mode::Stopped;
                return;
            }
        }
        mode_ = lineIsData_ ? Mode::Data : Mode::SkipLine;
    }

    const char* FeedData(const char* p, const char* end) {
        for (; p < end; ++p) {
            // The rest of a value whose word is known only needs its end found; an observer
            // still wants to hear what it holds.
            if (inToken_ && !observer_ && value_.Settled()) {
                while (!ValueEnds[static_cast<unsigned char>(*p)]) {
                    if (++p == end) return end;
                }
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

    const char* SkipLine(const char* p, const char* end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (observer_ && !loneCarriageReturnReported_) {
            const char* stop = lineEnd ? lineEnd : end;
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
        if (observer_ && !loneCarriageReturnReported_) {
            loneCarriageReturnReported_ = true;
            observer_->OnLoneCarriageReturn(line_);
        }
    }

    void DataCharacter(char c) {
        if (lead_ != Lead::Done) {
            if (c == ' ' || c == '\t') {
                lead_ = Lead::Blanks;
            } else {
                blanksThenHash_ = c == '#' && lead_ == Lead::Blanks;
                lead_ = Lead::Done;
            }
        }
        if (tokenCount_ == PartColumnCount) {
            // Only an observer gets here: it wants to know whether a ninth value follows.
            if (!IsDelimiter(c)) {
                moreThanEight_ = true;
                mode_ = Mode::SkipLine;
            }
            return;
        }
        if (IsDelimiter(c)) {
            if (inToken_) EndToken();
            return;
        }
        if (!inToken_) {
            inToken_ = true;
            value_ = ValueParser();
        }
        value_.Feed(static_cast<unsigned char>(c));
    }

    void EndToken() {
        inToken_ = false;
        const PartColor word = value_.Word();
        table_.entries[rows_][tokenCount_] = word;
        if (observer_) {
            TokenReport report;
            report.line = line_;
            report.entry = rows_;
            report.column = tokenCount_;
            report.word = word;
            report.hasDigits = value_.HasDigits();
            report.trailingText = value_.TrailingText();
            report.clamped = value_.Clamped();
            observer_->OnToken(report);
        }
        if (++tokenCount_ == PartColumnCount && !observer_) mode_ = Mode::SkipLine;
    }

    void EndLine() {
        if (lineIsData_ && !tableFull_) {
            if (inToken_) EndToken();
            if (observer_) {
                observer_->OnDataLine(line_, rows_, tokenCount_, moreThanEight_, blanksThenHash_);
            }
            ++rows_;
        }
        ++line_;
        mode_ = Mode::LineStart;
        tokenCount_ = 0;
        inToken_ = false;
        moreThanEight_ = false;
        blanksThenHash_ = false;
        loneCarriageReturnReported_ = false;
        lead_ = Lead::Start;
        if (rows_ == MaxUniformEntries && !tableFull_) {
            tableFull_ = true;
            if (!observer_) mode_ = Mode::Stopped;
        }
    }

    UniformTable& table_;
    TableReadObserver* observer_;
    Mode mode_ = Mode::LineStart;
    std::int32_t rows_ = 0;
    int line_ = 1;
    bool tableFull_ = false;
    bool lineIsData_ = false;
    bool pendingCarriageReturn_ = false;
    bool loneCarriageReturnReported_ = false;
    int tokenCount_ = 0;
    bool inToken_ = false;
    bool moreThanEight_ = false;
    bool blanksThenHash_ = false;
    Lead lead_ = Lead::Start;
    ValueParser value_;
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

std::int32_t ReadUniformTable(std::istream& input, UniformTable& table,
                              TableReadObserver* observer) {
    std::array<char, ChunkSize> buffer;
    LineScanner scanner(table, observer);
    bool first = true;
    for (;;) {
        bool failed = false;
        const std::size_t size = ReadChunk(input, buffer.data(), failed);
        const char* begin = buffer.data();
        if (first && observer && size >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
            observer->OnByteOrderMark();
        }
        first = false;
        const auto* ctrlZ = static_cast<const char*>(std::memchr(begin, CtrlZ, size));
        const bool wantsMore = scanner.Feed(begin, ctrlZ ? ctrlZ : begin + size);
        if (failed) throw TableFileError(TableFileError::Cause::Generic);
        if (!wantsMore) break;
        if (ctrlZ) {
            if (observer) observer->OnCtrlZ(scanner.Line());
            break;
        }
        if (size < ChunkSize) break;
    }
    table.entryCount = scanner.Finish();
    return table.entryCount;
}

void WriteUniformTable(const UniformTable& table, std::ostream& output) {
    // Eight values of at most ten characters, seven separators and CR LF.
    std::array<char, 8 * 10 + 7 * 2 + 2> line;
    try {
        for (int entry = 0; entry < table.entryCount; ++entry) {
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
        output.flush();
    } catch (const std::ios_base::failure&) {
        throw TableFileError(TableFileError::Cause::DiskFull);
    }
    if (!output) throw TableFileError(TableFileError::Cause::DiskFull);
}

}  // namespace vantrel
