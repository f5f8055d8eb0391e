#pragma once

#include <array>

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

enum class ColorVision { Normal, Protanopia, Deuteranopia, Tritanopia };

constexpr std::array<ColorVision, 4> AllColorVisions = {
    ColorVision::Normal, ColorVision::Protanopia, ColorVision::Deuteranopia,
    ColorVision::Tritanopia};

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The full-severity simulation matrix of a vision, applied to linear RGB; the identity for
// normal vision.
const Matrix3& VisionMatrix(ColorVision vision);

// How the colour looks with the vision: linear light through the vision's matrix, clamped to
// 0..1 and encoded again. Not rounded to 8 bits.
Srgb SimulateVision(ColorVision vision, const Srgb& color);

}  // namespace vantrel
