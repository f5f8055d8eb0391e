// SPDX-License-Identifier: MIT
// Reads any bytes as each palette format: every input gives colours or an error that names the
// line or byte it stopped at, and the colours it gives go onto a table as near as five bits allow.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "palette_file.h"

namespace vantrel::fuzz {
namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

void CheckImport(const std::vector<Rgb8>& colors) {
    UniformTable table;
    if (colors.size() > TableColors(table).size()) return;
    const PaletteImport import = ImportColors(table, colors);
    const std::vector<Rgb8> painted = TableColors(import.table);
    std::size_t inexact = 0;
    for (std::size_t n = 0; n < colors.size(); ++n) {
        if (painted[n] == colors[n]) continue;
        Require(inexact < import.inexact.size(), "every inexact colour is reported");
        const InexactColor& report = import.inexact[inexact++];
        Require(report.entry * PartColumnCount + report.column == static_cast<int>(n) &&
                    report.wanted == colors[n] && report.painted == painted[n],
                "the report of an inexact colour");
        // Five bits per channel: no channel ends up more than half a level away.
        for (const auto [want, got] : {std::pair{report.wanted.red, report.painted.red},
                                       std::pair{report.wanted.green, report.painted.green},
                                       std::pair{report.wanted.blue, report.painted.blue}})
            Require(std::abs(want - got) <= 5, "the nearest level");
    }
    Require(inexact == import.inexact.size(), "only inexact colours are reported");
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const PaletteFormat format : {PaletteFormat::Gimp, PaletteFormat::Hex, PaletteFormat::Jasc,
                                       PaletteFormat::SwatchExchange}) {
        try {
            fuzz::CheckImport(ReadPalette(bytes, format));
        } catch (const PaletteError& error) {
            const std::string_view message = error.what();
            fuzz::Require(message.rfind("line ", 0) == 0 || message.rfind("byte ", 0) == 0,
                          "an error names its line or byte");
        }
    }
    return 0;
}
