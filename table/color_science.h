// SPDX-License-Identifier: MIT
// Colour science: sRGB, CIELAB, CIEDE2000 and the colour vision simulations.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "translatable.h"

namespace vantrel {

// sRGB with its transfer curve applied, each channel 0..1.
struct Srgb {
    double red;
    double green;
    double blue;
};

// CIELAB under a D65 white.
struct Lab {
    double lightness;
    double a;
    double b;
};

// The sRGB transfer curve and its inverse, for one channel.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

Lab SrgbToLab(const Srgb& color);

// CIEDE2000 with all weights 1.
double Ciede2000(const Lab& first, const Lab& second);

enum class ColorVision : std::uint8_t { Normal, Protanopia, Deuteranopia, Tritanopia };

using Matrix3 = std::array<std::array<double, 3>, 3>;

// One row per colour vision, in the order of ColorVision. The matrix is the full-severity
// simulation of Machado, Oliveira and Fernandes (2009), applied to linear RGB.
struct VisionInfo {
    ColorVision vision;
    const char* name;        // as the editor names it
    const char* menuText;    // with the menu's mnemonic
    const char* toolName;    // the tool's --vision value
    const char* reportName;  // how the tool's reports name it
    Matrix3 matrix;
};

constexpr std::array<VisionInfo, 4> Visions = {{
    {ColorVision::Normal,
     QT_TRANSLATE_NOOP("Vision", "Normal"),
     QT_TRANSLATE_NOOP("Vision", "&Normal"),
     "normal",
     "normal vision",
     {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {ColorVision::Protanopia,
     QT_TRANSLATE_NOOP("Vision", "Protanopia"),
     QT_TRANSLATE_NOOP("Vision", "&Protanopia"),
     "protan",
     "protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {ColorVision::Deuteranopia,
     QT_TRANSLATE_NOOP("Vision", "Deuteranopia"),
     QT_TRANSLATE_NOOP("Vision", "&Deuteranopia"),
     "deutan",
     "deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {ColorVision::Tritanopia,
     QT_TRANSLATE_NOOP("Vision", "Tritanopia"),
     QT_TRANSLATE_NOOP("Vision", "&Tritanopia"),
     "tritan",
     "tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

constexpr bool VisionsInEnumOrder() {
    for (std::size_t i = 0; i < Visions.size(); ++i)
        if (static_cast<std::size_t>(Visions[i].vision) != i) return false;
    return true;
}
static_assert(VisionsInEnumOrder(), "a vision's row is found by its enumerator");

constexpr const VisionInfo& Vision(ColorVision vision) {
    return Visions[static_cast<std::size_t>(vision)];
}

// The simulation matrix of a vision; the identity for normal vision.
inline const Matrix3& VisionMatrix(ColorVision vision) { return Vision(vision).matrix; }

// How the colour looks with the vision: linear light through the vision's matrix, clamped to
// 0..1 and encoded again. Not rounded to 8 bits.
Srgb SimulateVision(ColorVision vision, const Srgb& color);

}  // namespace vantrel
