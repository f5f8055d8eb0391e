// SPDX-License-Identifier: MIT
// Tests of the colour science: CIELAB, CIEDE2000 and the vision simulations.

#include "color_science.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// Checks colour conversions, colour differences and simulated colour vision against reference
// numbers. Constant tables hold inputs beside expected results; plain tests loop over them, while
// the parameterised suites make one named test of each row. Inputs to the conversion and
// simulation are encoded sRGB from 0 to 1, but the vision matrices apply to linear light, so the
// tests move between the two with the transfer curve. Tolerances follow the source of the expected
// value: wide for rounded published numbers, and close to rounding noise for identities.
struct SharmaPair {
    Lab first;
    Lab second;
    double difference;
};

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula: implementation notes,
// supplementary test data, and mathematical observations", Table 1, pairs 1 to 34.
const SharmaPair SharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesEveryPairOfThePublishedTestDataToFourDecimals) {
    int pair = 1;
    for (const SharmaPair& p : SharmaPairs) {
        // Scaling by 10^4 and rounding leaves whole numbers, so exact comparison is sound: 2.04246
        // and 2.0425 both become 20425.
        EXPECT_EQ(std::round(Ciede2000(p.first, p.second) * 1e4), std::round(p.difference * 1e4))
            << "pair " << pair << ": " << Ciede2000(p.first, p.second);
        // The formula is symmetric, so swapping the colours may change the result by rounding
        // noise and no more.
        EXPECT_NEAR(Ciede2000(p.second, p.first), Ciede2000(p.first, p.second), 1e-12)
            << "pair " << pair;
        ++pair;
    }
    // The count starts at 1 and rises after each row, so 34 rows leave 35; a row lost from the
    // table fails here.
    EXPECT_EQ(pair, 35);
}

// 5-bit grid colours whose hues stand exactly 180 degrees apart in exact arithmetic: the
// |h1' - h2'| <= 180 branches of Sharma et al., whichever way rounding leans, in both orders.
TEST(Ciede2000, OppositeHuesTakeTheBranchesOfExactArithmetic) {
    struct OppositeCase {
        int first[3];
        int second[3];
        double difference;
    };
    // Brings 8-bit channels into the 0 to 1 range of Srgb. Taking the array by reference keeps its
    // length of three in the type.
    const auto lab = [](const int(&rgb)[3]) {
        return SrgbToLab({rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0});
    };
    // These colours are so dark that CIELAB's linear piece applies, where a and b are linear in
    // linear light and grey adds nothing to them. Yellow is grey minus blue, so it lies exactly
    // opposite blue; in the second pair magenta lies opposite a green that stands on a grey base.
    for (const OppositeCase& c : {OppositeCase{{16, 16, 0}, {0, 0, 8}, 10.03},
                                  OppositeCase{{16, 0, 16}, {8, 24, 8}, 20.27}}) {
        // Each order is held to the same fixed number, because two wrong results that agreed would
        // pass a mere symmetry check.
        EXPECT_NEAR(Ciede2000(lab(c.first), lab(c.second)), c.difference, 0.005) << c.difference;
        EXPECT_NEAR(Ciede2000(lab(c.second), lab(c.first)), c.difference, 0.005) << c.difference;
    }
}

TEST(Ciede2000, IsZeroForTheSameColor) {
    // No tolerance here: for equal inputs every difference in the formula is exactly zero.
    for (const SharmaPair& p : SharmaPairs) EXPECT_EQ(Ciede2000(p.first, p.first), 0.0);
}

struct LabCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    Srgb color;
    Lab lab;
};

// Carries no state of its own; it ties the TEST_P body to the LabCase rows instantiated below.
class SrgbToLabTest : public testing::TestWithParam<LabCase> {};

// Published values for the sRGB primaries, to the two decimals on which the usual D65 whites
// agree; white and greys exactly neutral.
TEST_P(SrgbToLabTest, Converts) {
    const LabCase& c = GetParam();
    const Lab lab = SrgbToLab(c.color);
    EXPECT_NEAR(lab.lightness, c.lab.lightness, 0.05);
    EXPECT_NEAR(lab.a, c.lab.a, 0.05);
    EXPECT_NEAR(lab.b, c.lab.b, 0.05);
}

// MidGrey shows how a lightness comes about: 128 / 255 is 0.2159 in linear light, and 116 *
// 0.2159^(1/3) - 16 gives 53.59.
INSTANTIATE_TEST_SUITE_P(
    Colors, SrgbToLabTest,
    testing::Values(LabCase{"Black", {0, 0, 0}, {0, 0, 0}},
                    LabCase{"White", {1, 1, 1}, {100, 0, 0}},
                    LabCase{"MidGrey", {128 / 255.0, 128 / 255.0, 128 / 255.0}, {53.59, 0, 0}},
                    LabCase{"Red", {1, 0, 0}, {53.24, 80.09, 67.20}},
                    LabCase{"Green", {0, 1, 0}, {87.73, -86.18, 83.18}},
                    LabCase{"Blue", {0, 0, 1}, {32.30, 79.19, -107.86}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SrgbToLab, GreysHaveNoChroma) {
    for (int level = 0; level <= 255; ++level) {
        // Equal channels cancel in a and b only if the white point matches what the RGB matrix
        // yields for (1, 1, 1). A white rounded differently would leave a small tint that the 1e-9
        // bound catches.
        const double v = level / 255.0;
        const Lab lab = SrgbToLab({v, v, v});
        EXPECT_NEAR(lab.a, 0, 1e-9) << level;
        EXPECT_NEAR(lab.b, 0, 1e-9) << level;
    }
}

TEST(SrgbTransferCurve, FollowsBothPiecesAndRoundTrips) {
    // 0.04045 is the upper end of the straight piece, hence the plain division. The next value,
    // 0.5, is on the power piece: ((0.5 + 0.055) / 1.055)^2.4 is 0.214041.
    EXPECT_DOUBLE_EQ(SrgbToLinear(0.04045), 0.04045 / 12.92);
    EXPECT_NEAR(SrgbToLinear(0.5), 0.214041, 1e-6);
    EXPECT_DOUBLE_EQ(SrgbToLinear(1), 1);
    // 0.002 is below 0.0031308, where the inverse curve is still a straight line.
    EXPECT_DOUBLE_EQ(LinearToSrgb(0.002), 0.002 * 12.92);
    // The levels cross the join of the two pieces: 10 / 255 is 0.0392, below 0.04045, and 11 / 255
    // is 0.0431, above it.
    for (int level = 0; level <= 255; ++level) {
        EXPECT_NEAR(LinearToSrgb(SrgbToLinear(level / 255.0)), level / 255.0, 1e-12) << level;
    }
}

// Machado, Oliveira and Fernandes (2009), severity 1.0.
const Matrix3 PaperProtanopia = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
// In all three matrices a row makes one output channel and a column belongs to one input channel.
// Each row adds up to 1 within rounding, which keeps white and greys unchanged.
const Matrix3 PaperDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};
const Matrix3 PaperTritanopia = {{{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}}};

struct VisionCase {
    ColorVision vision;
    // Points at one of the constants above, which outlive every test.
    const Matrix3* matrix;
};

TEST(SimulateVision, EachPrimaryBecomesItsColumnOfThePaperMatrixClamped) {
    for (const VisionCase& c : {VisionCase{ColorVision::Protanopia, &PaperProtanopia},
                                VisionCase{ColorVision::Deuteranopia, &PaperDeuteranopia},
                                VisionCase{ColorVision::Tritanopia, &PaperTritanopia}}) {
        // Compared exactly, so the matrix must hold the same six-decimal values and not merely
        // close ones.
        EXPECT_EQ(VisionMatrix(c.vision), *c.matrix);
        for (int primary = 0; primary < 3; ++primary) {
            // The transfer curve leaves 0 and 1 as they are, so a primary is a unit vector in
            // linear light too and the matrix product is a single column.
            Srgb color{0, 0, 0};
            (primary == 0 ? color.red : primary == 1 ? color.green : color.blue) = 1;
            const Srgb seen = SimulateVision(c.vision, color);
            const double channels[] = {seen.red, seen.green, seen.blue};
            for (int row = 0; row < 3; ++row) {
                // Both ends of the clamp are reached: protanopia gives blue a red of -0.204868,
                // which becomes 0, and tritanopia gives red a red of 1.255528, which becomes 1.
                const double expected = std::clamp((*c.matrix)[row][primary], 0.0, 1.0);
                // The simulated colour comes back encoded, so it is made linear again before it
                // meets a matrix entry.
                EXPECT_NEAR(SrgbToLinear(channels[row]), expected, 1e-12)
                    << static_cast<int>(c.vision) << ' ' << primary << ' ' << row;
            }
        }
    }
}

// Both colours are encoded sRGB, so the expected one already includes the clamp and the encoding
// after the matrix.
struct SimulationCase {
    const char* name;
    ColorVision vision;
    Srgb color;
    Srgb seen;
};

class SimulateVisionTest : public testing::TestWithParam<SimulationCase> {};

TEST_P(SimulateVisionTest, KeepsTheFullPrecision) {
    const SimulationCase& c = GetParam();
    // For the protanopia orange, linear red is 0.152286 * 0.577580 + 1.052583 * 0.127438 -
    // 0.204868 * 0.031896 = 0.215562, which encodes to 0.501639.
    const Srgb seen = SimulateVision(c.vision, c.color);
    // Half a unit of the sixth decimal, the last one written in the table. A result rounded to
    // 8-bit levels, which are about 0.0039 apart, would miss this bound for most of the mixed
    // colours.
    EXPECT_NEAR(seen.red, c.seen.red, 5e-7);
    EXPECT_NEAR(seen.green, c.seen.green, 5e-7);
    EXPECT_NEAR(seen.blue, c.seen.blue, 5e-7);
}

// Worked by hand: red is linear (1, 0, 0), so protanopia sees the first column
// (0.152286, 0.114503, -0.003882); blue clamps to 0 and 1.055 x^(1/2.4) - 0.055 encodes the rest.
// The orange (200, 100, 50) is linear (0.577580, 0.127438, 0.031896) first.
INSTANTIATE_TEST_SUITE_P(
    Colors, SimulateVisionTest,
    testing::Values(
        SimulationCase{
            "NormalLeavesItAlone", ColorVision::Normal, {0.3, 0.6, 0.9}, {0.3, 0.6, 0.9}},
        SimulationCase{
            "ProtanopiaRed", ColorVision::Protanopia, {1, 0, 0}, {0.426608, 0.372654, 0}},
        SimulationCase{
            "DeuteranopiaRed", ColorVision::Deuteranopia, {1, 0, 0}, {0.640060, 0.565807, 0}},
        SimulationCase{
            "TritanopiaRedClampsRedAtOne", ColorVision::Tritanopia, {1, 0, 0}, {1, 0, 0.058386}},
        SimulationCase{"ProtanopiaOrange",
                       ColorVision::Protanopia,
                       {200 / 255.0, 100 / 255.0, 50 / 255.0},
                       {0.501639, 0.448587, 0.172525}},
        SimulationCase{"DeuteranopiaOrange",
                       ColorVision::Deuteranopia,
                       {200 / 255.0, 100 / 255.0, 50 / 255.0},
                       {0.596576, 0.536097, 0.188207}},
        SimulationCase{"TritanopiaOrange",
                       ColorVision::Tritanopia,
                       {200 / 255.0, 100 / 255.0, 50 / 255.0},
                       {0.859527, 0.309516, 0.350087}},
        SimulationCase{"BlackStaysBlack", ColorVision::Deuteranopia, {0, 0, 0}, {0, 0, 0}},
        SimulationCase{"WhiteStaysWhite", ColorVision::Tritanopia, {1, 1, 1}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
