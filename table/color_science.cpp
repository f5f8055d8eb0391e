// SPDX-License-Identifier: MIT
// Colour science: sRGB, CIELAB, CIEDE2000 and the colour vision simulations.

#include "color_science.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr double Pi = 3.14159265358979323846;

// The matrix from linear sRGB to XYZ, and its white (the sum of each row), so that every grey
// comes out with a and b exactly 0.
constexpr Matrix3 SrgbToXyz = {{{0.4124, 0.3576, 0.1805},  //
                                {0.2126, 0.7152, 0.0722},
                                {0.0193, 0.1192, 0.9505}}};
constexpr double WhiteX = 0.4124 + 0.3576 + 0.1805;
constexpr double WhiteY = 0.2126 + 0.7152 + 0.0722;
constexpr double WhiteZ = 0.0193 + 0.1192 + 0.9505;

std::array<double, 3> Multiply(const Matrix3& matrix, const std::array<double, 3>& vector) {
    std::array<double, 3> result{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            result[row] += matrix[row][column] * vector[column];
    }
    return result;
}

std::array<double, 3> Linear(const Srgb& color) {
    return {SrgbToLinear(color.red), SrgbToLinear(color.green), SrgbToLinear(color.blue)};
}

// The CIE lightness function with its linear part near black, in exact fractions.
double LabF(double t) {
    constexpr double Delta = 6.0 / 29.0;
    if (t > Delta * Delta * Delta) return std::cbrt(t);
    return t / (3 * Delta * Delta) + 4.0 / 29.0;
}

double Degrees(double radians) { return radians * 180 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180; }

// Hue angle in degrees, 0..360; 0 for a colour without chroma.
double HueAngle(double b, double aPrime) {
    if (b == 0 && aPrime == 0) return 0;
    const double angle = Degrees(std::atan2(b, aPrime));
    return angle < 0 ? angle + 360 : angle;
}

// 1 - 0.17 cos(h - 30) + 0.24 cos(2h) + 0.32 cos(3h + 6) - 0.20 cos(4h - 63), from the cosine
// and sine of h: the multiple angles follow from them without any further trigonometry.
double HueWeight(double c1, double s1) {
    const double c2 = 2 * c1 * c1 - 1;
    const double s2 = 2 * s1 * c1;
    const double c3 = c2 * c1 - s2 * s1;
    const double s3 = s2 * c1 + c2 * s1;
    const double c4 = 2 * c2 * c2 - 1;
    const double s4 = 2 * s2 * c2;
    // cos(30), sin(30), cos(-6), sin(-6), cos(63), sin(63)
    constexpr double Cos30 = 0.86602540378443864676;
    constexpr double Sin30 = 0.5;
    constexpr double Cos6 = 0.99452189536827333692;
    constexpr double Sin6 = 0.10452846326765347140;
    constexpr double Cos63 = 0.45399049973954679156;
    constexpr double Sin63 = 0.89100652418836786236;
    return 1 - 0.17 * (c1 * Cos30 + s1 * Sin30) + 0.24 * c2 + 0.32 * (c3 * Cos6 - s3 * Sin6) -
           0.20 * (c4 * Cos63 + s4 * Sin63);
}

double Pow7(double x) {
    const double square = x * x;
    return square * square * square * x;
}

}  // namespace

double SrgbToLinear(double encoded) {
    if (encoded <= 0.04045) return encoded / 12.92;
    return std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
    if (linear <= 0.0031308) return linear * 12.92;
    return 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

Lab SrgbToLab(const Srgb& color) {
    const std::array<double, 3> xyz = Multiply(SrgbToXyz, Linear(color));
    const double fx = LabF(xyz[0] / WhiteX);
    const double fy = LabF(xyz[1] / WhiteY);
    const double fz = LabF(xyz[2] / WhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second) {
    constexpr double Pow7Of25 = 6103515625.0;
    const double chroma1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double chroma2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double meanChroma7 = Pow7((chroma1 + chroma2) / 2);
    const double g = 0.5 * (1 - std::sqrt(meanChroma7 / (meanChroma7 + Pow7Of25)));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1 = std::sqrt(a1 * a1 + first.b * first.b);
    const double c2 = std::sqrt(a2 * a2 + second.b * second.b);

    const double deltaL = second.lightness - first.lightness;
    const double deltaC = c2 - c1;
    // The hue angles are needed only through their difference and their mean. Both follow from
    // the unit hue vectors: the chord between them is 2 sin(|h2 - h1| / 2), and their sum points
    // at the mean of the two hues on the shorter arc, which is the mean of Sharma et al.'s
    // branches.
    double deltaH = 0;
    double meanH = 0;  // degrees, 0..360
    double cosMeanH = 1;
    double sinMeanH = 0;
    const double product = c1 * c2;
    if (product == 0) {
        // One colour without chroma: its hue counts as 0, and the mean hue is the other's.
        meanH = HueAngle(first.b, a1) + HueAngle(second.b, a2);
        cosMeanH = std::cos(Radians(meanH));
        sinMeanH = std::sin(Radians(meanH));
    } else {
        const double x1 = a1 / c1;
        const double y1 = first.b / c1;
        const double x2 = a2 / c2;
        const double y2 = second.b / c2;
        const double sumX = x1 + x2;
        const double sumY = y1 + y2;
        const double sumLength2 = sumX * sumX + sumY * sumY;
        // Hues within about 1e-8 degrees of opposite count as exactly opposite (5-bit grid
        // colours can be): the |h1 - h2| <= 180 branches, whichever way rounding leans.
        constexpr double OppositeTolerance2 = 1e-20;
        if (sumLength2 <= OppositeTolerance2) {
            const double h1 = HueAngle(first.b, a1);
            const double h2 = HueAngle(second.b, a2);
            meanH = (h1 + h2) / 2;
            deltaH = 2 * std::sqrt(product) * std::sin(Radians((h2 - h1) / 2));
            cosMeanH = std::cos(Radians(meanH));
            sinMeanH = std::sin(Radians(meanH));
        } else {
            const double chordX = x1 - x2;
            const double chordY = y1 - y2;
            const double chord = std::sqrt(chordX * chordX + chordY * chordY);
            const double cross = x1 * y2 - y1 * x2;  // sin(h2 - h1)
            deltaH = std::sqrt(product) * (cross < 0 ? -chord : chord);
            const double sumLength = std::sqrt(sumLength2);
            cosMeanH = sumX / sumLength;
            sinMeanH = sumY / sumLength;
            // The blue term below is below 1e-15 of a degree from 0 to 120 degrees (cos 120 =
            // -0.5), and is left out there.
            if (sinMeanH < 0 || cosMeanH < -0.5) {
                meanH = Degrees(std::atan2(sinMeanH, cosMeanH));
                if (meanH < 0) meanH += 360;
            } else {
                meanH = -1;
            }
        }
    }

    const double meanL = (first.lightness + second.lightness) / 2;
    const double meanC = (c1 + c2) / 2;
    const double t = HueWeight(cosMeanH, sinMeanH);
    const double meanC7 = Pow7(meanC);
    double rt = 0;
    if (meanH >= 0) {
        const double hueFromBlue = (meanH - 275) / 25;
        const double deltaTheta = 30 * std::exp(-hueFromBlue * hueFromBlue);
        const double rc = 2 * std::sqrt(meanC7 / (meanC7 + Pow7Of25));
        rt = -std::sin(Radians(2 * deltaTheta)) * rc;
    }
    const double lightnessOffset = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * lightnessOffset / std::sqrt(20 + lightnessOffset);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;

    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

Srgb SimulateVision(ColorVision vision, const Srgb& color) {
    if (vision == ColorVision::Normal) return color;
    const std::array<double, 3> seen = Multiply(VisionMatrix(vision), Linear(color));
    const auto encode = [](double linear) { return LinearToSrgb(std::clamp(linear, 0.0, 1.0)); };
    return {encode(seen[0]), encode(seen[1]), encode(seen[2])};
}

}  // namespace vantrel
