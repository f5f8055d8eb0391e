// SPDX-License-Identifier: MIT
// Palettes in and out: GIMP .gpl, .hex, Paint Shop Pro .pal and Adobe .ase.

#include "palette_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gimp_palette.h"
#include "quoted_text.h"
#include "swatch.h"

namespace vantrel {
namespace {

// Converts between a table's part colours and the bytes of palette files. Going out, the writers
// here fetch each colour through PartRgb, directly or by way of TableColors, and build the bytes
// in a string. Coming in, a reader turns bytes into a flat list of colours or throws PaletteError
// at the first thing it cannot accept; ImportColors then applies such a list to a copy of a table.
// FormatRows ties each format to its suffix, writer and reader, and the public functions look
// formats up there. The text readers take their position for errors from Lines, the binary one
// from ByteReader.
std::string HexPalette(const UniformTable& table, std::string_view) {
    std::string text;
    for (const Rgb8& color : TableColors(table)) {
        // Exactly large enough: six digits, the line feed and the closing zero. Each channel is
        // one byte, so %02x cannot yield more than two digits.
        char line[8];
        std::snprintf(line, sizeof line, "%02x%02x%02x\n", color.red, color.green, color.blue);
        text += line;
    }
    return text;
}

// Paint Shop Pro writes its palettes with CR LF line ends.
std::string JascPalette(const UniformTable& table, std::string_view) {
    // Collected before any text is built, because the number of colours stands ahead of them in
    // the file.
    const std::vector<Rgb8> colors = TableColors(table);
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colors.size()) + "\r\n";
    for (const Rgb8& color : colors) {
        text += std::to_string(color.red) + ' ' + std::to_string(color.green) + ' ' +
                std::to_string(color.blue) + "\r\n";
    }
    return text;
}

// Appends the lowest size bytes of value, highest first: 258 in two bytes gives shifts 8 and 0, so
// 01 02. Higher bits are dropped without notice, so the value must fit the size.
void AppendBigEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A name as the format stores it: its length in UTF-16 units with the closing zero, then the
// units. Our names are ASCII.
std::string SwatchName(const std::string& name) {
    std::string bytes;
    // "Uniform 3" has 9 characters, so the length written is 10 and 20 bytes of units follow it.
    AppendBigEndian(bytes, static_cast<std::uint32_t>(name.size() + 1), 2);
    // The cast to unsigned char keeps a negative char from being sign-extended into the upper byte
    // of its unit.
    for (const char c : name) AppendBigEndian(bytes, static_cast<unsigned char>(c), 2);
    AppendBigEndian(bytes, 0, 2);
    return bytes;
}

// The length covers the content alone, not the six bytes of type and length before it.
// ReadSwatchExchangePalette counts on this when it skips from block to block.
void AppendBlock(std::string& bytes, std::uint16_t type, const std::string& content) {
    AppendBigEndian(bytes, type, 2);
    AppendBigEndian(bytes, static_cast<std::uint32_t>(content.size()), 4);
    bytes += content;
}

constexpr std::uint16_t GroupStart = 0xC001;
constexpr std::uint16_t GroupEnd = 0xC002;
constexpr std::uint16_t ColorEntry = 0x0001;
constexpr std::uint16_t NormalColor = 2;

std::string SwatchExchangePalette(const UniformTable& table, std::string_view) {
    std::string bytes = "ASEF";
    AppendBigEndian(bytes, 1, 2);
    AppendBigEndian(bytes, 0, 2);
    // Each entry writes a group start, one block per column and a group end, hence 2 +
    // PartColumnCount. This must stay in step with the loop below, since a reader goes by this
    // count.
    AppendBigEndian(bytes, static_cast<std::uint32_t>(table.entryCount * (2 + PartColumnCount)), 4);
    for (int entry = 0; entry < table.entryCount; ++entry) {
        AppendBlock(bytes, GroupStart, SwatchName("Uniform " + std::to_string(entry)));
        for (int column = 0; column < PartColumnCount; ++column) {
            const Rgb8 color = PartRgb(table, entry, column);
            std::string content = SwatchName(PartColorName(entry, column)) + "RGB ";
            for (const int channel : {color.red, color.green, color.blue}) {
                // Channels are stored as floats from 0 to 1: 255 becomes 1.0f, whose bits
                // 0x3F800000 go out as 3F 80 00 00. The memcpy takes the bit pattern without
                // breaking the aliasing rules.
                const float value = static_cast<float>(channel) / 255.0f;
                std::uint32_t bits;
                std::memcpy(&bits, &value, sizeof bits);
                AppendBigEndian(content, bits, 4);
            }
            AppendBigEndian(content, NormalColor, 2);
            AppendBlock(bytes, ColorEntry, content);
        }
        // A group end has no content, so it is just its type and a length of zero.
        AppendBlock(bytes, GroupEnd, {});
    }
    return bytes;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of being read past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The lines of a text palette with their numbers from 1, without their LF or CR LF; a UTF-8
// byte-order mark before the first is no part of it.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {
        if (StartsWith(rest_, "\xEF\xBB\xBF")) rest_.remove_prefix(3);
    }

    // Hands out a view into the original bytes, which must outlive it. A final line without a line
    // feed still counts, while a line feed at the very end opens no further empty line. At the
    // end, both the line and the number stay as they were, so number() still gives the last line
    // read.
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        // Without the test for npos, end + 1 would wrap to 0 and the last line would come back for
        // ever.
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

[[noreturn]] void FailAtLine(int line, const std::string& message) {
    throw PaletteError("line " + std::to_string(line) + ": " + message);
}

// A fixed set of characters, so the locale has no say. The line feed is missing because Lines has
// already split on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The next word of the line, or an empty one at its end.
std::string_view NextWord(std::string_view& line) {
    // Trimming both ends means that nothing is left of the line after its last word, even if
    // blanks followed it. The word is then cut from the caller's view, so repeated calls walk
    // along the line.
    line = Trimmed(line);
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

// Three whole numbers 0..255, then whatever the format allows after them (a GIMP colour name).
Rgb8 ReadDecimalColor(std::string_view& line, int lineNumber) {
    std::array<std::uint8_t, 3> channels{};
    for (int channel = 0; channel < 3; ++channel) {
        const std::string_view word = NextWord(line);
        int value = 0;
        // from_chars stops at the first character that is no digit, so "12a" leaves end short of
        // the word's end and is refused. A number too large for int passes this first test, to be
        // reported as out of range rather than as no number.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || end != word.data() + word.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range)) {
            FailAtLine(lineNumber, "expected three numbers R G B, found " + Quoted(word));
        }
        // The error has to be tested as well as the value: on overflow from_chars leaves value at
        // 0, which would otherwise pass as a valid channel. "300" and "-1" do parse and are caught
        // by the range.
        if (error != std::errc() || value < 0 || value > 255) {
            FailAtLine(lineNumber, std::string(ChannelNames[channel]) + ' ' + Shortened(word) +
                                       " is outside 0..255");
        }
        channels[channel] = static_cast<std::uint8_t>(value);
    }
    return {channels[0], channels[1], channels[2]};
}

std::vector<Rgb8> ReadGimpPalette(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view line;
    // An empty file has no first line and fails here too, which is why the line number is written
    // out as 1.
    if (!lines.Next(line) || Trimmed(line) != "GIMP Palette")
        FailAtLine(1, "not a GIMP palette: it must begin with \"GIMP Palette\"");
    std::vector<Rgb8> colors;
    while (lines.Next(line)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        // Header lines are accepted only until the first colour. After that a "Name:" line is
        // taken for a colour and fails, while comments and blank lines may stand anywhere below
        // the first line.
        if (colors.empty() && (StartsWith(text, "Name:") || StartsWith(text, "Columns:"))) continue;
        // Whatever ReadDecimalColor leaves in the line is ignored, so "255 0 0 Red" gives the same
        // colour as "255 0 0".
        colors.push_back(ReadDecimalColor(line, lines.number()));
    }
    return colors;
}

// The value of a digit in either case, or -1 for any other character; ReadHexPalette uses the -1
// to check a line before it converts anything.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<Rgb8> ReadHexPalette(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view line;
    std::vector<Rgb8> colors;
    while (lines.Next(line)) {
        std::string_view text = Trimmed(line);
        if (text.empty()) continue;
        // One leading '#' is optional, so "#FF8000" and "ff8000" read alike. It does not start a
        // comment: the rest must still be six digits.
        if (text.front() == '#') text.remove_prefix(1);
        const bool sixDigits =
            text.size() == 6 &&
            std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!sixDigits) {
            // Quotes the line rather than text, so that the message still shows a '#' removed
            // above.
            FailAtLine(lines.number(), Quoted(Trimmed(line)) + " is not a colour written RRGGBB");
        }
        std::array<std::uint8_t, 3> channels{};
        for (int channel = 0; channel < 3; ++channel) {
            // Two digits make a channel: "1f" gives 1 * 16 + 15 = 31. Channel 1 takes the digits
            // at 2 and 3.
            channels[channel] = static_cast<std::uint8_t>(HexDigit(text[2 * channel]) * 16 +
                                                          HexDigit(text[2 * channel + 1]));
        }
        colors.push_back({channels[0], channels[1], channels[2]});
    }
    return colors;
}

std::vector<Rgb8> ReadJascPalette(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view line;
    if (!lines.Next(line) || Trimmed(line) != "JASC-PAL")
        FailAtLine(1, "not a JASC palette: it must begin with \"JASC-PAL\"");
    if (!lines.Next(line) || Trimmed(line) != "0100")
        FailAtLine(2, "the JASC palette version must be \"0100\"");
    // Unsigned, so from_chars refuses a minus sign. The count is only compared with the colours
    // found and reserves no memory, so a huge one merely ends in the error after the loop.
    std::size_t count = 0;
    const std::string_view countText = lines.Next(line) ? Trimmed(line) : std::string_view();
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (countText.empty() || error != std::errc() || end != countText.data() + countText.size())
        FailAtLine(3, "expected the number of colours, found " + Quoted(countText));
    std::vector<Rgb8> colors;
    while (lines.Next(line)) {
        if (Trimmed(line).empty()) continue;
        // Tested before the line is parsed, so a surplus line is reported as one colour too many
        // whatever it holds. Blank lines are passed over first and do not count.
        if (colors.size() == count)
            FailAtLine(lines.number(),
                       "more colours than the " + std::to_string(count) + " announced");
        std::string_view rest = line;
        colors.push_back(ReadDecimalColor(rest, lines.number()));
        // Unlike a GIMP palette, this format gets no colour names: "255 0 0 Red" is an error here.
        if (!Trimmed(rest).empty())
            FailAtLine(lines.number(), "text after the three numbers R G B");
    }
    if (colors.size() < count) {
        FailAtLine(lines.number(), "the palette ends after " + std::to_string(colors.size()) +
                                       " of the " + std::to_string(count) + " colours announced");
    }
    return colors;
}

// Reads big-endian numbers from a stretch of the bytes, the whole file or one block; running
// past its end is an error naming the offset.
class ByteReader {
public:
    // start and end are offsets into the whole of bytes even for a single block, so that errors
    // name a position in the file. start must not exceed end, nor end the size of bytes, because
    // the later checks compare with end alone.
    ByteReader(std::string_view bytes, std::size_t start, std::size_t end, const char* stretch)
        : bytes_(bytes), offset_(start), end_(end), stretch_(stretch) {}

    std::size_t offset() const { return offset_; }

    // Checks the whole size before taking a byte, then shifts each one in from the right: 01 02
    // gives 1 * 256 + 2 = 258. Sizes above 4 would push the first bytes out of the result.
    std::uint32_t Number(int size, const char* what) {
        Need(static_cast<std::size_t>(size), what);
        std::uint32_t value = 0;
        for (int n = 0; n < size; ++n)
            value = value << 8 | static_cast<unsigned char>(bytes_[offset_++]);
        return value;
    }

    void Skip(std::size_t size, const char* what) {
        Need(size, what);
        offset_ += size;
    }

    // Static and given its offset, because callers often report a place the reader has already
    // passed.
    [[noreturn]] static void Fail(std::size_t offset, const std::string& message) {
        throw PaletteError("byte " + std::to_string(offset) + ": " + message);
    }

private:
    void Need(std::size_t size, const char* what) const {
        // Compares with what is left instead of adding size to the offset, as that sum could wrap
        // for a large length. The subtraction cannot wrap while offset_ stays at or below end_,
        // which this check itself maintains.
        if (end_ - offset_ < size)
            Fail(offset_, std::string("the ") + stretch_ + " ends inside " + what);
    }

    std::string_view bytes_;
    std::size_t offset_;
    std::size_t end_;
    const char* stretch_;
};

std::uint8_t ReadUnitChannel(ByteReader& reader, const char* channel) {
    // Kept before Number moves on, so that the error points at the first byte of the value.
    const std::size_t offset = reader.offset();
    const std::uint32_t bits = reader.Number(4, "a colour");
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(value >= 0.0f && value <= 1.0f)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        ByteReader::Fail(offset, std::string(channel) + ' ' + text + " is outside 0..1");
    }
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Truncation could turn a written
    // channel into the one below it after the float division.
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

Rgb8 ReadSwatchColor(ByteReader& reader) {
    // The length counts two-byte units including the closing zero, so doubling it passes the
    // entire name, which is not used.
    reader.Skip(2 * static_cast<std::size_t>(reader.Number(2, "a colour name")), "a colour name");
    const std::size_t modelOffset = reader.offset();
    std::string model;
    for (int n = 0; n < 4; ++n) model += static_cast<char>(reader.Number(1, "a colour model"));
    if (model == "RGB ") {
        const std::uint8_t red = ReadUnitChannel(reader, "red");
        const std::uint8_t green = ReadUnitChannel(reader, "green");
        const std::uint8_t blue = ReadUnitChannel(reader, "blue");
        return {red, green, blue};
    }
    if (model == "Gray") {
        const std::uint8_t grey = ReadUnitChannel(reader, "grey");
        return {grey, grey, grey};
    }
    std::string shown;
    // Bytes outside printable ASCII are shown as '?', so that a damaged file cannot put control
    // characters into the message.
    for (const char c : model) shown += c >= 0x20 && c < 0x7F ? c : '?';
    ByteReader::Fail(modelOffset, "colour model '" + shown + "' is neither RGB nor Gray");
}

std::vector<Rgb8> ReadSwatchExchangePalette(std::string_view bytes) {
    ByteReader file(bytes, 0, bytes.size(), "file");
    if (bytes.substr(0, 4) != "ASEF")
        ByteReader::Fail(0, "not an Adobe Swatch Exchange file: it must begin with \"ASEF\"");
    file.Skip(4, "the signature");
    const std::uint32_t major = file.Number(2, "the version");
    // The minor version is read only to move past it; any value is accepted.
    file.Number(2, "the version");
    if (major != 1) ByteReader::Fail(4, "version " + std::to_string(major) + " is not 1");
    const std::uint32_t blocks = file.Number(4, "the number of blocks");
    std::vector<Rgb8> colors;
    for (std::uint32_t block = 0; block < blocks; ++block) {
        const std::uint16_t type = static_cast<std::uint16_t>(file.Number(2, "a block"));
        const std::uint32_t length = file.Number(4, "a block");
        const std::size_t start = file.offset();
        // Moves past the block before its content is looked at. This proves that start + length
        // lies within the file, which the block's own reader relies on, and leaves file at the
        // next block however much of the content is used. Groups and other block types are passed
        // over this way, as is the colour type that ends a colour entry.
        file.Skip(length, "a block");
        if (type == ColorEntry) {
            ByteReader content(bytes, start, start + length, "block");
            colors.push_back(ReadSwatchColor(content));
        }
    }
    return colors;
}

// All writers share one signature, so those whose format has no title take the name and ignore it.
struct PaletteFormatRow {
    PaletteFormatInfo info;
    std::string (*write)(const UniformTable&, std::string_view name);
    std::vector<Rgb8> (*read)(std::string_view bytes);
};

// In the order the Export dialog lists them; the first is the default.
const std::array<PaletteFormatRow, 4> FormatRows = {{
    {{PaletteFormat::Gimp, QT_TRANSLATE_NOOP("PaletteFormat", "GIMP Palette"), ".gpl"},
     GimpPalette,
     ReadGimpPalette},
    {{PaletteFormat::Hex, QT_TRANSLATE_NOOP("PaletteFormat", "Hex Colours"), ".hex"},
     HexPalette,
     ReadHexPalette},
    {{PaletteFormat::Jasc, QT_TRANSLATE_NOOP("PaletteFormat", "JASC Palette"), ".pal"},
     JascPalette,
     ReadJascPalette},
    {{PaletteFormat::SwatchExchange, QT_TRANSLATE_NOOP("PaletteFormat", "Adobe Swatch Exchange"),
      ".ase"},
     SwatchExchangePalette,
     ReadSwatchExchangePalette},
}};

// The result of find_if is dereferenced as it is, so every PaletteFormat needs its row in
// FormatRows.
const PaletteFormatRow& RowOf(PaletteFormat format) {
    return *std::find_if(FormatRows.begin(), FormatRows.end(),
                         [&](const PaletteFormatRow& row) { return row.info.format == format; });
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<PaletteFormat> PaletteFormatForFile(std::string_view fileName) {
    for (const PaletteFormatRow& row : FormatRows) {
        const std::string_view suffix = row.info.suffix;
        // Keeps the subtraction below from wrapping when the name is shorter than the suffix.
        if (fileName.size() < suffix.size()) continue;
        const std::string_view end = fileName.substr(fileName.size() - suffix.size());
        // Only the file name is lowered, so "FIRE.GPL" matches ".gpl"; the suffixes in FormatRows
        // must themselves be in lower case.
        if (std::equal(end.begin(), end.end(), suffix.begin(),
                       [](char a, char b) { return Lower(a) == b; }))
            return row.info.format;
    }
    return std::nullopt;
}

std::string PaletteSuffixes() {
    std::string text;
    for (std::size_t n = 0; n < FormatRows.size(); ++n) {
        // With four rows, n = 1 and 2 put a comma before the suffix and n = 3, the last, puts " or
        // ".
        if (n > 0) text += n + 1 < FormatRows.size() ? ", " : " or ";
        text += FormatRows[n].info.suffix;
    }
    return text;
}

std::vector<PaletteFormatInfo> PaletteFormats() {
    std::vector<PaletteFormatInfo> formats;
    for (const PaletteFormatRow& row : FormatRows) formats.push_back(row.info);
    return formats;
}

// ImportColors undoes this order by division, and SwatchExchangePalette repeats it with loops of
// its own, so the three must change together.
std::vector<Rgb8> TableColors(const UniformTable& table) {
    std::vector<Rgb8> colors;
    for (int entry = 0; entry < table.entryCount; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column)
            colors.push_back(PartRgb(table, entry, column));
    }
    return colors;
}

std::string PaletteBytes(const UniformTable& table, PaletteFormat format, std::string_view name) {
    return RowOf(format).write(table, name);
}

std::vector<Rgb8> ReadPalette(std::string_view bytes, PaletteFormat format) {
    return RowOf(format).read(bytes);
}

PaletteImport ImportColors(const UniformTable& table, const std::vector<Rgb8>& colors) {
    const std::size_t parts = static_cast<std::size_t>(table.entryCount) * PartColumnCount;
    // Checked before anything is set, so too long a palette is refused whole rather than applied
    // in part.
    if (colors.size() > parts) {
        throw PaletteError("the palette has " + Counted(colors.size(), "colour") +
                           ", more than the " + Counted(parts, "part") + " of the " +
                           Counted(static_cast<std::size_t>(table.entryCount), "uniform"));
    }
    // Starts from a copy; the caller's table stays as it is, and parts beyond the last colour keep
    // their values.
    PaletteImport import{table, {}};
    for (std::size_t n = 0; n < colors.size(); ++n) {
        // Colour number PartColumnCount + 2 belongs to entry 1, column 2.
        const int entry = static_cast<int>(n / PartColumnCount);
        const int column = static_cast<int>(n % PartColumnCount);
        const Rgb8& wanted = colors[n];
        SetPartOffsets(import.table, entry, column,
                       OffsetsForColor(column, wanted.red, wanted.green, wanted.blue));
        // Read back from the changed table, so the comparison uses what the part will really
        // paint, after clamping and widening, and not what was asked for.
        const Rgb8 painted = PartRgb(import.table, entry, column);
        if (painted != wanted) import.inexact.push_back({entry, column, wanted, painted});
    }
    return import;
}

}  // namespace vantrel
