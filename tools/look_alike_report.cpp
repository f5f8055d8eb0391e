// SPDX-License-Identifier: MIT
// The similar command's report, as text and as JSON.

#include "look_alike_report.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "part_colors.h"
#include "quoted_text.h"
#include "tool_error.h"

namespace vantrel::tool {

namespace {

// Reads the option values of the similar command and reports the pairs of entries that lie
// closest. The parsers turn text into parts, a vision, a count or a distance and throw on what
// they do not take. ReportLookAlikes takes the measure's ordered pairs, cuts them first by
// distance and then by count, and formats what remains one pair at a time. Each pair is laid out
// in a Line on the stack, appended to a shared string and handed to the caller's function whenever
// 16 KiB have gathered. Text and JSON share PutParts and differ in labels and decimals.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z are folded, whatever the locale; other bytes must match exactly.
bool SameIgnoringCase(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (Lower(x[i]) != Lower(y[i])) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The caption of dashes marks a part without one, so it is neither accepted as a name nor listed
// among the option's values.
bool HasCaption(const PartInfo& part) { return part.caption != std::string_view("----"); }

std::optional<int> PartColumn(std::string_view item) {
    // A single digit is tried as a column number before the names. One past the last column falls
    // through to the names and, matching none, gives nullopt.
    if (item.size() == 1 && item[0] >= '0' && item[0] < '0' + PartColumnCount) {
        return item[0] - '0';
    }
    for (int column = 0; column < PartColumnCount; ++column) {
        const PartInfo& part = Parts[column];
        if (SameIgnoringCase(item, part.name) ||
            (HasCaption(part) && SameIgnoringCase(item, part.caption)))
            return column;
    }
    return std::nullopt;
}

void AppendNumber(std::string& out, unsigned long long number, int width = 1) {
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room and its error
    // code is not looked at.
    std::array<char, 24> digits;
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const auto length = static_cast<int>(end - digits.data());
    // Zeros in front matter for the decimals: a remainder of 5 at width 2 must become 05, or 4.05
    // would read as 4.5.
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits.data(), end);
}

}  // namespace

// Distances are never negative; rounding the scaled value keeps this quick and free of any
// locale.
void AppendFixed(std::string& out, double value, int decimals) {
    unsigned long long scale = 1;
    for (int n = 0; n < decimals; ++n) scale *= 10;
    // Rounding before the split lets a carry reach the whole part: 1.999 with 2 decimals becomes
    // 200, which is written as 2.00.
    const auto scaled =
        static_cast<unsigned long long>(std::llround(value * static_cast<double>(scale)));
    AppendNumber(out, scaled / scale);
    out += '.';
    AppendNumber(out, scaled % scale, decimals);
}

namespace {

// Writes a line's pieces into a buffer on the stack, which is then appended at once: building
// 18,336 lines piece by piece into the string cost more than measuring the pairs.
class Line {
public:
    // A literal: a copy of a known length, which the compiler writes out in place.
    template <std::size_t N>
    void Put(const char (&text)[N]) {
        // N counts the literal's closing zero, which is left out.
        std::memcpy(end_, text, N - 1);
        end_ += N - 1;
    }
    void Put(std::string_view text) {
        for (const char c : text) *end_++ = c;
    }
    void PutChar(char c) { *end_++ = c; }
    void PutNumber(std::uint64_t number) {
        const int digits = DigitCount(number);
        PutDigits(end_ + digits, number, digits);
        end_ += digits;
    }
    // As AppendFixed, for values of 0 or more, with 2 or 4 decimals.
    void PutFixed(double value, int decimals) {
        // Turns the run-time count into a constant one, so that the scale is known when the
        // divisions are compiled. A count other than 4 gives 2 decimals.
        if (decimals == 4) {
            PutFixed<4>(value);
        } else {
            PutFixed<2>(value);
        }
    }
    void AppendTo(std::string& out) const {
        out.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
    }

private:
    template <int Decimals>
    void PutFixed(double value) {
        constexpr std::uint64_t Scale = Decimals == 4 ? 10000 : 100;
        // Adding a half and cutting off rounds correctly only for values of 0 or more: 4.126 at 2
        // decimals gives 413, written as 4, a point and 13.
        const auto scaled = static_cast<std::uint64_t>(value * static_cast<double>(Scale) + 0.5);
        const std::uint64_t whole = scaled / Scale;
        const int digits = DigitCount(whole);
        PutDigits(end_ + digits, whole, digits);
        end_ += digits;
        *end_++ = '.';
        PutDigits(end_ + Decimals, scaled % Scale, Decimals);
        end_ += Decimals;
    }
    static int DigitCount(std::uint64_t number) {
        int digits = 1;
        // The limit of 20 is tested first because next cannot hold the 21-digit power of ten that
        // would follow; after the 20th digit its value is no longer looked at.
        for (std::uint64_t next = 10; digits < 20 && number >= next; next *= 10) ++digits;
        return digits;
    }
    // The last digits of number, that many, leading zeros included, written back from end two
    // at a time.
    static void PutDigits(char* end, std::uint64_t number, int digits) {
        static constexpr char TwoDigits[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        for (; digits >= 2; digits -= 2) {
            end -= 2;
            // The remainder picks a pair of characters from the table: 345 writes 45 in this loop,
            // and the odd digit 3 is left for the step after it.
            std::memcpy(end, TwoDigits + 2 * (number % 100), 2);
            number /= 100;
        }
        if (digits > 0) *--end = static_cast<char>('0' + number % 10);
    }

    // The longest line: two entry numbers, the distance, the vision and eight parts.
    char buffer_[640];
    // Points into this object's own buffer, so a Line must be passed by reference and not copied.
    // The Put methods do not test for room; whoever adds a piece to a line must check that the
    // longest one still fits.
    char* end_ = buffer_;
};

// The measure and the names of its parts, looked up once for all the lines: the text names a
// part as the editor does, the JSON by the key scripts already read.
struct Measured {
    // Fills both lists in the order of the measure's columns, so that one index fits the names,
    // the keys and the distances.
    explicit Measured(const LookAlikeMeasure& measure) : measure(measure) {
        for (const int column : measure.columns()) {
            names.push_back(Parts[column].name);
            keys.push_back(PartLabel(column));
        }
    }
    // Held by reference, so the measure must outlive this object.
    const LookAlikeMeasure& measure;
    std::vector<std::string_view> names;
    std::vector<std::string_view> keys;
};

void PutParts(Line& line, const Measured& measured, const LookAlikePair& pair, bool json) {
    const LookAlikeMeasure& measure = measured.measure;
    for (std::size_t k = 0; k < measured.keys.size(); ++k) {
        if (k > 0) line.Put(", ");
        if (json) line.PutChar('"');
        line.Put(json ? measured.keys[k] : measured.names[k]);
        if (json) {
            line.Put("\": ");
        } else {
            line.Put(" ");
        }
        // Here k is the position among the measured columns, not the table's column number: with
        // columns 1 and 3 chosen it is 0 and then 1.
        line.PutFixed(measure.PartDistanceAt(pair.first, pair.second, k), json ? 4 : 2);
    }
}

void AppendPairLine(std::string& out, const Measured& measured, const LookAlikePair& pair,
                    const std::string& fileName) {
    const LookAlikeMeasure& measure = measured.measure;
    // A file name has no fixed limit, so it goes straight into the string and not through the
    // Line's buffer.
    out += fileName;
    Line line;
    line.Put(": entries ");
    line.PutNumber(static_cast<unsigned>(pair.first));
    line.Put(" and ");
    line.PutNumber(static_cast<unsigned>(pair.second));
    line.Put(" look alike: distance ");
    line.PutFixed(pair.distance, 2);
    // The vision is named only when several were measured; otherwise it would be the same for
    // every pair.
    if (measure.vision().IsEveryone()) {
        line.Put(", closest for ");
        line.Put(std::string_view(Vision(pair.vision).reportName));
    }
    line.Put(" (");
    PutParts(line, measured, pair, false);
    line.Put(")\n");
    line.AppendTo(out);
}

void AppendPairJson(std::string& out, const Measured& measured, const LookAlikePair& pair) {
    const LookAlikeMeasure& measure = measured.measure;
    Line line;
    line.Put("{\"first\": ");
    line.PutNumber(static_cast<unsigned>(pair.first));
    line.Put(", \"second\": ");
    line.PutNumber(static_cast<unsigned>(pair.second));
    line.Put(", \"distance\": ");
    line.PutFixed(pair.distance, 4);
    if (measure.vision().IsEveryone()) {
        line.Put(", \"vision\": \"");
        line.Put(std::string_view(Vision(pair.vision).toolName));
        line.PutChar('"');
    }
    line.Put(", \"parts\": {");
    PutParts(line, measured, pair, true);
    line.Put("}}");
    line.AppendTo(out);
}

}  // namespace

std::string PartOptionValues() {
    std::string names;
    for (const PartInfo& part : Parts) {
        names += (names.empty() ? "" : ", ") + std::string(part.name);
        // A caption equal to the name is not repeated: Body stands alone, while Boots is followed
        // by (Boot).
        if (HasCaption(part) && part.caption != std::string_view(part.name))
            names += " (" + std::string(part.caption) + ')';
    }
    return "columns 0-" + std::to_string(PartColumnCount - 1) + " or " + names;
}

std::string VisionOptionValues() {
    std::string names;
    for (const VisionInfo& vision : Visions)
        names += (names.empty() ? "" : ", ") + std::string(vision.toolName);
    return names;
}

PartSet ParsePartsOption(std::string_view value) {
    PartSet parts;
    std::string_view rest = value;
    for (bool more = true; more;) {
        const std::size_t comma = rest.find(',');
        // Set before the item is parsed, so the text after the last comma still gets its turn: "1,
        // Head" gives column 1 and then Head. An empty item, as in "1,,2" or after a trailing
        // comma, matches no part and is refused.
        more = comma != std::string_view::npos;
        const std::optional<int> column = PartColumn(TrimBlanks(rest.substr(0, comma)));
        if (!column) {
            throw ToolError("--parts must be " + PartOptionValues() +
                            ", separated by commas, not " + Quoted(value));
        }
        parts.Add(*column);
        if (more) rest.remove_prefix(comma + 1);
    }
    return parts;
}

MeasuredVision ParseVisionOption(std::string_view value) {
    for (const VisionInfo& vision : Visions) {
        if (SameIgnoringCase(value, vision.toolName)) return vision.vision;
    }
    // The word all is not in the vision table, so it is matched here and added to the message by
    // hand.
    if (SameIgnoringCase(value, "all")) return MeasuredVision::Everyone();
    throw ToolError("--vision must be " + VisionOptionValues() + " or all, not " + Quoted(value));
}

bool IsPlainDecimal(std::string_view value) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : value) {
        digits += IsDigit(c) ? 1 : 0;
        points += c == '.' ? 1 : 0;
    }
    // The counts add up to the length only if there is no other character. ".5" and "5." pass,
    // while "." has no digit and "1.2.3" has two points.
    return digits > 0 && points <= 1 && digits + points == value.size();
}

std::size_t ParseTopOption(std::string_view value) {
    bool digits = !value.empty();
    // Checked beforehand because from_chars stops at the first character it cannot use and would
    // take "12x" as 12.
    for (const char c : value) digits = digits && IsDigit(c);
    if (!digits) throw ToolError("--top must be a whole number, not " + Quoted(value));
    std::size_t count = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), count);
    // More than there can be pairs is as good as all of them.
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<std::size_t>::max();
    return count;
}

double ParseBelowOption(std::string_view value) {
    // Plain decimals only: no sign, exponent, infinity or NaN.
    if (!IsPlainDecimal(value)) {
        throw ToolError("--below must be a number of 0 or more, not " + Quoted(value));
    }
    double distance = 0;
    std::from_chars(value.data(), value.data() + value.size(), distance, std::chars_format::fixed);
    return distance;
}

bool ReportLookAlikes(const UniformTable& table, const std::string& fileName,
                      const LookAlikeQuery& query,
                      const std::function<void(std::string_view)>& write) {
    const LookAlikeMeasure measure(table, query.vision, query.parts);
    std::vector<EntryPair> pairs = measure.ClosestOrder();
    bool anyBelow = false;
    if (query.below) {
        std::size_t closer = 0;
        // Stopping at the first pair that is not closer relies on ClosestOrder putting the nearest
        // first. The comparison is strict: a limit of 4 leaves out a pair at exactly 4.
        while (closer < pairs.size() && measure.Pair(pairs[closer]).distance < *query.below)
            ++closer;
        pairs.resize(closer);
        // Taken before the cut to top, so the result, on which the exit status depends, is the
        // same however few pairs are listed.
        anyBelow = closer > 0;
    }
    // Here 0 means no limit. With neither option 10 pairs are listed, with below alone every pair
    // under it, and with both at most top of those.
    const std::size_t top = query.top.value_or(query.below ? 0 : 10);
    if (top > 0 && pairs.size() > top) pairs.resize(top);

    // Handed on a piece at a time: one string of every line would be megabytes of fresh
    // memory, and taking fresh pages from the system cost more than writing the lines.
    constexpr std::size_t Piece = 16 * 1024;
    const Measured measured(measure);
    std::string out;
    // The extra room takes the pair that carries a nearly full piece over the limit, so the string
    // need not grow.
    out.reserve(Piece + fileName.size() + 1024);
    const auto handOnFull = [&] {
        if (out.size() < Piece) return;
        write(out);
        out.clear();
    };
    if (query.json) {
        // Without pairs the array closes on the same line, as [].
        out += pairs.empty() ? "[" : "[\n";
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            out += "  ";
            AppendPairJson(out, measured, measure.Pair(pairs[n]));
            out += n + 1 < pairs.size() ? ",\n" : "\n";
            handOnFull();
        }
        out += "]\n";
    } else {
        for (const EntryPair pair : pairs) {
            AppendPairLine(out, measured, measure.Pair(pair), fileName);
            handOnFull();
        }
    }
    // Hands on the last, partly filled piece. A text report without pairs writes nothing.
    if (!out.empty()) write(out);
    return anyBelow;
}

}  // namespace vantrel::tool
