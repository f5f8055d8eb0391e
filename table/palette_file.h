// SPDX-License-Identifier: MIT
// Palettes in and out: GIMP .gpl, .hex, Paint Shop Pro .pal and Adobe .ase.

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "part_colors.h"
#include "translatable.h"
#include "uniform_table.h"

namespace vantrel {

enum class PaletteFormat { Gimp, Hex, Jasc, SwatchExchange };

struct PaletteFormatInfo {
    PaletteFormat format;
    const char* name;    // for file dialogs, translated in the context "PaletteFormat"
    const char* suffix;  // with its dot: ".gpl"
};

// The formats in the order the Export dialog lists them; the first is the default.
std::vector<PaletteFormatInfo> PaletteFormats();

// The format a file's suffix names (.gpl, .hex, .pal, .ase, in any case), or none.
std::optional<PaletteFormat> PaletteFormatForFile(std::string_view fileName);

// The suffixes of the palette formats, for messages and file dialogs: ".gpl, .hex, .pal or .ase".
std::string PaletteSuffixes();

// The part colours of every entry in use, as their swatches paint them, uniform by uniform and
// part by part: the order every palette is written and read in.
std::vector<Rgb8> TableColors(const UniformTable& table);

// A palette of TableColors in the format; name titles it where the format has a title. In the
// formats that name colours, each is named like "Uniform 12 Body", and the Swatch Exchange file
// groups each uniform's colours as "Uniform 12".
std::string PaletteBytes(const UniformTable& table, PaletteFormat format, std::string_view name);

// A palette that cannot be read; the message names the line (or, in the binary format, the byte
// offset) where reading stopped.
class PaletteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The colours of a palette file's bytes in file order. Throws PaletteError.
std::vector<Rgb8> ReadPalette(std::string_view bytes, PaletteFormat format);

// A colour that five bits per channel cannot show: the part paints the nearest one instead.
struct InexactColor {
    int entry = 0;
    int column = 0;
    Rgb8 wanted;
    Rgb8 painted;
};

struct PaletteImport {
    UniformTable table;
    std::vector<InexactColor> inexact;
};

// Sets the parts of the table, in TableColors order, to the offsets whose swatches come nearest
// to the colours; fewer colours change only the first parts. The carried byte of each word stays.
// Throws PaletteError when there are more colours than parts in use.
PaletteImport ImportColors(const UniformTable& table, const std::vector<Rgb8>& colors);

}  // namespace vantrel
