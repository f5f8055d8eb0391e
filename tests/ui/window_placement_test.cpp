// SPDX-License-Identifier: MIT
// Tests of window placement.

#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <ostream>

#include "platform/editor_settings.h"

// Checks where windows end up with made-up screen rectangles, so the exact results don't depend on
// the machine. Two tables of cases drive the pure rectangle functions FitOnScreens and
// PlaceBeside; later tests put real QWidgets through placing, saving and restoring. The saving
// tests share one settings store, so each uses window names of its own. PrintTo must sit in the
// namespace of QRect, because GoogleTest finds it by argument-dependent lookup; failures then read
// like (580, 100, 700x500).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << 'x' << rect.height()
         << ')';
}
QT_END_NAMESPACE

namespace vantrel {
namespace {

const QRect Screen1280(0, 0, 1280, 1024);
const QRect ScreenOnTheRight(1280, 0, 1920, 1080);
const QList<QRect> OneScreen = {Screen1280};
// Copies the two rectangles above, so it has to be defined after them. The screens touch at x =
// 1280, and the right one is 56 pixels taller.
const QList<QRect> TwoScreens = {Screen1280, ScreenOnTheRight};

struct FitCase {
    // Becomes part of the test's name through the lambda below, so it must be unique within the
    // table and hold only letters, digits or underscores.
    const char* name;
    QRect wanted;
    QList<QRect> screens;
    QRect expected;
};

class FitOnScreensTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitOnScreensTest, LiesWhollyOnOneScreenAsNearAsFits) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitOnScreens(c.wanted, c.screens), c.expected);
}

// Rectangles are x, y, width, height. A window past an edge is moved just far enough: 700 wide on
// a 1280 screen gives x = 580. Shrinking comes in only where a side exceeds the screen. With two
// screens the larger share decides: from x = 1200, 80 pixels lie on the first and 620 on the
// second, so the window goes to 1280; from x = 800 it is 480 against 220, so it stays on the
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitOnScreensTest,
    testing::Values(
        FitCase{"AlreadyOnScreen", {100, 100, 700, 500}, OneScreen, {100, 100, 700, 500}},
        FitCase{"PastTheRightEdge", {900, 100, 700, 500}, OneScreen, {580, 100, 700, 500}},
        FitCase{"AboveAndLeftOfTheScreen", {-50, -30, 700, 500}, OneScreen, {0, 0, 700, 500}},
        FitCase{"BelowAPanel", {100, 0, 700, 500}, {{0, 32, 1280, 992}}, {100, 32, 700, 500}},
        FitCase{
            "LargerThanTheScreenShrinks", {-100, 50, 1500, 1200}, OneScreen, {0, 0, 1280, 1024}},
        FitCase{
            "TooTallShrinksOnlyInHeight", {100, 600, 700, 1100}, OneScreen, {100, 0, 700, 1024}},
        FitCase{
            "MostlyOnTheSecondScreen", {1200, 100, 700, 500}, TwoScreens, {1280, 100, 700, 500}},
        FitCase{"MostlyOnTheFirstScreen", {800, 100, 700, 500}, TwoScreens, {580, 100, 700, 500}},
        FitCase{"PastTheFootOfTheSecondScreen",
                {1500, 900, 700, 500},
                TwoScreens,
                {1500, 580, 700, 500}},
        FitCase{"OnAScreenThatIsGone", {2000, 100, 700, 500}, OneScreen, {580, 100, 700, 500}},
        FitCase{"FarLeftOfEveryScreen", {-3000, 200, 700, 500}, TwoScreens, {0, 200, 700, 500}},
        FitCase{"NoScreensLeaveItAlone", {-3000, 200, 700, 500}, {}, {-3000, 200, 700, 500}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

struct BesideCase {
    const char* name;
    // The rectangle to be placed beside; the result takes its top edge when going across, its left
    // edge when going down, as far as the screen allows.
    QRect owner;
    QSize size;
    QList<QRect> screens;
    BesideSide side;
    QRect expected;
};

class PlaceBesideTest : public testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBesideTest, BesideTheOwnerWhereItFits) {
    const BesideCase& c = GetParam();
    EXPECT_EQ(PlaceBeside(c.owner, c.size, c.screens, c.side), c.expected);
}

constexpr BesideSide Across = BesideSide::RightThenLeft;
constexpr BesideSide Down = BesideSide::BelowThenAbove;

// The expected gap is 8 pixels: an owner from 20 to 520 puts the window at 528, and on the left
// 900 - 8 - 300 = 592. Where neither side has room, the window is pushed back onto the screen and
// may cover the owner: 608 becomes 580 in one case, and -8 becomes 0 in another, though a second
// screen lies free to the right.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBesideTest,
    testing::Values(
        BesideCase{"RightWithAGap",
                   {20, 100, 500, 400},
                   {300, 400},
                   OneScreen,
                   Across,
                   {528, 100, 300, 400}},
        BesideCase{"LeftWhenTheRightIsFull",
                   {900, 100, 370, 400},
                   {300, 400},
                   OneScreen,
                   Across,
                   {592, 100, 300, 400}},
        BesideCase{"NeitherSideFitsSoAsNearAsFits",
                   {100, 100, 500, 400},
                   {700, 600},
                   OneScreen,
                   Across,
                   {580, 100, 700, 600}},
        BesideCase{"OnTheOwnersScreenNotAcrossTwo",
                   {700, 100, 500, 400},
                   {700, 400},
                   TwoScreens,
                   Across,
                   {0, 100, 700, 400}},
        BesideCase{"OnTheSecondScreen",
                   {1400, 100, 500, 400},
                   {700, 500},
                   TwoScreens,
                   Across,
                   {1908, 100, 700, 500}},
        BesideCase{
            "Below", {100, 100, 500, 400}, {500, 300}, OneScreen, Down, {100, 508, 500, 300}},
        BesideCase{"AboveWhenThereIsNoRoomBelow",
                   {100, 700, 500, 300},
                   {500, 300},
                   OneScreen,
                   Down,
                   {100, 392, 500, 300}}),
    [](const testing::TestParamInfo<BesideCase>& info) { return info.param.name; });

TEST(WindowPlacement, PlacesANewWindowBesideItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 100, 500, 400);
    QWidget window;
    // Too wide for either side of the owner, so this repeats the table's overlapping case with
    // real widgets.
    window.setFixedSize(700, 600);
    PlaceWindowBeside(window, owner, Across, OneScreen);
    EXPECT_EQ(window.frameGeometry(), QRect(580, 100, 700, 600));
}

// The settings of these tests go to a folder of the test run's own (ui_test_main.cpp).
TEST(WindowPlacement, RestoresWhatWasSavedFittedToTheScreensPresent) {
    // Saved once at x = 1500, on the second screen, then restored under three made-up screen
    // layouts and the real one.
    QWidget saved;
    saved.setGeometry(1500, 200, 640, 480);
    SaveWindowPlacement(saved, QStringLiteral("Resizable"));

    QWidget sameScreens;
    // An assertion rather than an expectation, since the geometry means nothing if nothing was
    // restored.
    ASSERT_TRUE(RestoreWindowPlacement(sameScreens, QStringLiteral("Resizable"), TwoScreens));
    EXPECT_EQ(sameScreens.frameGeometry(), QRect(1500, 200, 640, 480));

    QWidget secondScreenGone;
    ASSERT_TRUE(RestoreWindowPlacement(secondScreenGone, QStringLiteral("Resizable"), OneScreen));
    // With the second screen gone, the window moves left until its right edge meets 1280: 1280 -
    // 640 = 640. Its size stays.
    EXPECT_EQ(secondScreenGone.frameGeometry(), QRect(640, 200, 640, 480));

    QWidget smallScreen;
    ASSERT_TRUE(
        RestoreWindowPlacement(smallScreen, QStringLiteral("Resizable"), {{0, 0, 800, 400}}));
    // The height shrinks from 480 to 400 and y becomes 0, while the width still fits and x becomes
    // 800 - 640 = 160.
    EXPECT_EQ(smallScreen.frameGeometry(), QRect(160, 0, 640, 400));

    QWidget realScreens;
    // Without a screen list the machine's own screens count. Their sizes are unknown here, so the
    // test asks only that one screen holds the whole frame.
    ASSERT_TRUE(RestoreWindowPlacement(realScreens, QStringLiteral("Resizable")));
    bool onAScreen = false;
    for (const QRect& screen : AvailableScreenGeometries())
        onAScreen = onAScreen || screen.contains(realScreens.frameGeometry());
    EXPECT_TRUE(onAScreen);
}

TEST(WindowPlacement, AFixedSizeWindowKeepsItsOwnSize) {
    QWidget saved;
    saved.setFixedSize(300, 200);
    saved.move(40, 50);
    SaveWindowPlacement(saved, QStringLiteral("Fixed"));
    // No size may be stored for a fixed-size window, or a later change of its built-in size would
    // be at odds with the settings.
    EXPECT_FALSE(OpenEditorSettings()->contains(QStringLiteral("windows/Fixed/size")));

    QWidget restored;
    // Differs from the saved 300 by 200 on purpose: the position must come from the settings, the
    // size from the window itself.
    restored.setFixedSize(320, 210);
    ASSERT_TRUE(RestoreWindowPlacement(restored, QStringLiteral("Fixed"), OneScreen));
    EXPECT_EQ(restored.frameGeometry(), QRect(40, 50, 320, 210));
}

TEST(WindowPlacement, NothingOrNonsenseSavedLeavesTheWindowAlone) {
    // Written straight to the key a saved position would use, so that restoring meets text that is
    // no position.
    OpenEditorSettings()->setValue(QStringLiteral("windows/Garbled/position"),
                                   QStringLiteral("left of the moon"));
    for (const QString& name : {QStringLiteral("NeverSaved"), QStringLiteral("Garbled")}) {
        QWidget window;
        window.setGeometry(10, 20, 300, 200);
        // The name is added to the message to tell which round of the loop failed.
        EXPECT_FALSE(RestoreWindowPlacement(window, name, OneScreen)) << name.toStdString();
        EXPECT_EQ(window.frameGeometry(), QRect(10, 20, 300, 200)) << name.toStdString();
    }
}

}  // namespace
}  // namespace vantrel
