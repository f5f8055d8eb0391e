// SPDX-License-Identifier: MIT
// The palette as a picture: one row of squares per uniform, written as a PNG file.

#include "palette_image.h"

#include <array>
#include <cstdint>
#include <vector>

#include "part_colors.h"

namespace vantrel {
namespace {

constexpr int BytesPerPixel = 3;

using Crc32Table = std::array<std::uint32_t, 256>;

Crc32Table MakeCrc32Table() {
    Crc32Table table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    static const Crc32Table table = MakeCrc32Table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    PutBigEndian(out, Crc32(out, typeAt));
}

// Deflate's bit stream: bits go in from the lowest bit of each byte, Huffman codes from their
// highest bit.
class BitWriter {
public:
    void PutBits(std::uint32_t value, int count) {
        for (int n = 0; n < count; ++n) PutBit((value >> n) & 1);
    }
    void PutCode(std::uint32_t code, int length) {
        for (int n = length - 1; n >= 0; --n) PutBit((code >> n) & 1);
    }
    std::string Finish() {
        if (used_ > 0) bytes_ += static_cast<char>(current_);
        return bytes_;
    }

private:
    void PutBit(std::uint32_t bit) {
        current_ |= static_cast<std::uint8_t>(bit << used_);
        if (++used_ == 8) {
            bytes_ += static_cast<char>(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::string bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// A symbol of the fixed Huffman code.
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xC0 + symbol - 280, 8);
    }
}

// A copy of the byte before, length 3 to 258 times.
void PutRepeat(BitWriter& bits, int length) {
    static constexpr std::array<int, 29> Bases = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> ExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int code = 28;
    while (Bases[code] > length) --code;
    PutSymbol(bits, 257 + code);
    bits.PutBits(static_cast<std::uint32_t>(length - Bases[code]), ExtraBits[code]);
    bits.PutCode(0, 5);  // distance 1
}

// One block of the fixed code, whose only matches are runs of one byte. The filtered rows are
// almost all zeros, so this is nearly as small as a full compressor makes them.
std::string Deflate(const std::vector<std::uint8_t>& data) {
    BitWriter bits;
    bits.PutBits(1, 1);  // the last block
    bits.PutBits(1, 2);  // fixed Huffman codes
    for (std::size_t i = 0; i < data.size();) {
        PutSymbol(bits, data[i]);
        std::size_t run = 0;
        while (i + 1 + run < data.size() && run < 258 && data[i + 1 + run] == data[i]) ++run;
        if (run >= 3) {
            PutRepeat(bits, static_cast<int>(run));
        } else {
            for (std::size_t n = 0; n < run; ++n) PutSymbol(bits, data[i]);
        }
        i += 1 + run;
    }
    PutSymbol(bits, 256);
    return bits.Finish();
}

}  // namespace

std::string PaletteImagePng(const UniformTable& table) {
    const int rows = table.entryCount > 0 ? table.entryCount : 1;
    const int width = PartColumnCount * PaletteSquareSize;
    const int height = rows * PaletteSquareSize;
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * BytesPerPixel;

    // The first line of each row of squares is stored as differences to the pixel on its left
    // ("sub"), the others as differences to the line above ("up"), which are all zero.
    std::vector<std::uint8_t> lines(rowBytes * static_cast<std::size_t>(height), 0);
    for (int entry = 0; entry < table.entryCount; ++entry) {
        std::uint8_t* line = &lines[rowBytes * static_cast<std::size_t>(entry) * PaletteSquareSize];
        line[0] = 1;
        Rgb8 left{0, 0, 0};
        for (int column = 0; column < PartColumnCount; ++column) {
            const Rgb8 color = PartRgb(table, entry, column);
            std::uint8_t* pixel = line + 1 + column * PaletteSquareSize * BytesPerPixel;
            pixel[0] = static_cast<std::uint8_t>(color.red - left.red);
            pixel[1] = static_cast<std::uint8_t>(color.green - left.green);
            pixel[2] = static_cast<std::uint8_t>(color.blue - left.blue);
            left = color;
        }
        for (int y = 1; y < PaletteSquareSize; ++y) line[rowBytes * y] = 2;
    }

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, not interlaced

    std::string compressed = "\x78\x01";
    compressed += Deflate(lines);
    PutBigEndian(compressed, Adler32(lines));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", compressed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace vantrel
