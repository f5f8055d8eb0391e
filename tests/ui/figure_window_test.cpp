// SPDX-License-Identifier: MIT
// Tests of the Figure window.

#include "windows/figure_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "part_colors.h"
#include "swatch.h"
#include "widgets/figure_painter.h"

namespace vantrel {
namespace {

using Figure = FigureWindow::Figure;
using Background = FigureWindow::Background;

constexpr int BodyColumn = 1;
constexpr int HeadColumn = 3;

Figure Plain(int entry) { return Figure{entry, {}}; }

// Every shade of the part at a corner of the colour cube, whatever its level: a colour that no
// other part and no background shows.
Figure Cornered(int entry) {
    // Starts from zero offsets because the loop below fills in each column.
    Figure figure = Plain(entry);
    for (int column = 0; column < PartColumnCount; ++column) {
        // Levels run from 0 to 31, so an offset of 31 or -31 pushes any of them to an end once
        // clamped. Column 5, binary 101, gets {31, -31, 31} and is drawn in pure magenta. Three
        // bits tell eight columns apart; a ninth would repeat the offsets of the first.
        const auto corner = [column](int bit) -> std::int8_t { return column & bit ? 31 : -31; };
        figure.offsets[column] = {corner(1), corner(2), corner(4)};
    }
    return figure;
}

// Must read the bits as Cornered does, 1 for red, 2 for green and 4 for blue, or a search for a
// part's colour finds nothing or the wrong part.
QRgb CornerColor(int column) {
    return qRgb(column & 1 ? 255 : 0, column & 2 ? 255 : 0, column & 4 ? 255 : 0);
}

// Counts exact matches only, so pixels blended at the edge of a shape are left out. That is why
// callers ask for at least 8 pixels and not for a shape's full area.
int Count(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color;
    return count;
}

// A pixel of the colour whose neighbours all have it too, so it lies inside a shape.
std::optional<QPoint> Inside(const QImage& image, QRgb color) {
    // Starting at 1 and stopping one short of the far edge keeps each neighbour within the image.
    // An image under three pixels wide or high gives no point.
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < image.width(); ++x) {
            bool inside = true;
            for (int dy = -1; dy <= 1 && inside; ++dy)
                for (int dx = -1; dx <= 1 && inside; ++dx)
                    inside = image.pixel(x + dx, y + dy) == color;
            if (inside) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Each test gets a fresh fixture, with its own settings folder, one active window and a record of
// what the window's callbacks report. Tests hand figures to the window, then judge it by the
// pixels of a grabbed view, by its answer to mouse and key events, or by child widgets looked up
// by object name.
class FigureWindowTest : public ::testing::Test {
protected:
    // Settings go to a folder of this test's own, never the user's.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override {
        ASSERT_TRUE(settingsFolder_.isValid());
        // The path has to be set before Open builds the window, because QSettings::setPath has no
        // effect on QSettings objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
        Open();
    }

    void Open() {
        // The new window is built before the assignment destroys the old one. After a second Open,
        // the new window's constructor can thus see only what the old one stored while still
        // alive.
        window_ = std::make_unique<FigureWindow>();
        window_->onPartClicked = [this](int column) { clicked_.push_back(column); };
        window_->onClearPins = [this] { ++clearPins_; };
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    template <typename T = QWidget>
    T* Child(const QString& name) {
        // Gives null when no child has both this name and this type; one test uses that to show
        // that there is no fifth view.
        return window_->findChild<T*>(name);
    }
    QWidget* View(int i) { return Child(QStringLiteral("figure%1").arg(i)); }
    QLabel* Number(int i) { return Child<QLabel>(QStringLiteral("figureNumber%1").arg(i)); }
    QComboBox* BackgroundBox() { return Child<QComboBox>(QStringLiteral("figureBackground")); }
    // At a device pixel ratio of 1 a position in this image is also a position in the view, so a
    // point found by Inside can be passed straight to Click.
    QImage Grab(int i) { return View(i)->grab().toImage(); }
    QRgb Corner(int i) { return Grab(i).pixel(1, 1); }

    void Click(int view, QPoint at) {
        QTest::mouseClick(View(view), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Declared before window_ and so destroyed after it: the folder outlives the window.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<FigureWindow> window_;
    std::vector<int> clicked_;
    int clearPins_ = 0;
};

TEST_F(FigureWindowTest, ShapesLieInTheFigureAndEveryPartHasItsSwatchGrey) {
    const QRectF figure(QPointF(0, 0), FigureSize);
    std::set<std::pair<int, int>> shades;
    for (const FigureShape& shape : FigureShapes()) {
        ASSERT_TRUE(shape.part >= 0 && shape.part < PartColumnCount) << shape.part;
        ASSERT_TRUE(shape.level >= 0 && shape.level <= 31) << shape.level;
        const QRectF bounds = shape.outline.boundingRect();
        EXPECT_FALSE(bounds.isEmpty()) << "part " << shape.part << " level " << shape.level;
        EXPECT_TRUE(figure.contains(bounds)) << "part " << shape.part << " level " << shape.level;
        shades.insert({shape.part, shape.level});
    }
    // The set keeps one copy of each pair, so the count is 1 however many shapes share a part and
    // level. Other shades of the part do not make up for a missing base level.
    for (int column = 0; column < PartColumnCount; ++column)
        EXPECT_EQ(shades.count({column, Parts[column].baseLevel}), 1u)
            << "part " << column << " has no shade in its swatch's grey";
}

TEST_F(FigureWindowTest, ShadesTakeTheOffsetsClampedAtBothEnds) {
    Figure figure = Plain(5);
    figure.offsets[HeadColumn] = {30, -12, 3};  // levels 6, 10 and 15
    figure.offsets[BodyColumn] = {-25, 20, 0};  // levels 15, 19 and 24
    window_->SetFigures({figure});
    const QImage image = Grab(0);

    // The eight-bit values are the clamped level times 8 plus a quarter of the level, rounded
    // down: 9 gives 72 + 2 = 74, and 31 gives 248 + 7 = 255. The legs, with no offsets, show that
    // the changes to head and body stay with those parts.
    const struct {
        const char* shade;
        QRgb color;
    } cases[] = {
        {"head shadow", qRgb(255, 0, 74)},        // 36 clamped to 31, -6 to 0, 9
        {"head", qRgb(255, 0, 107)},              // 40 to 31, -2 to 0, 13
        {"head light", qRgb(255, 24, 148)},       // 45 to 31, 3, 18
        {"body shadow", qRgb(0, 255, 123)},       // -10 to 0, 35 to 31, 15
        {"body", qRgb(0, 255, 156)},              // -6 to 0, 39 to 31, 19
        {"body light", qRgb(0, 255, 198)},        // -1 to 0, 44 to 31, 24
        {"legs untouched", qRgb(165, 165, 165)},  // the swatch's grey
    };
    for (const auto& expected : cases) EXPECT_GE(Count(image, expected.color), 8) << expected.shade;
}

TEST_F(FigureWindowTest, VisionChangesTheColorsShown) {
    Figure figure = Plain(5);
    figure.offsets[HeadColumn] = {30, -12, 3};
    window_->SetFigures({figure});
    const Rgb8 head{255, 0, 107};
    const QRgb normal = qRgb(head.red, head.green, head.blue);
    QLabel* note = Child<QLabel>(QStringLiteral("figureVision"));
    ASSERT_GE(Count(Grab(0), normal), 8);
    EXPECT_FALSE(note->isVisible());

    for (const auto& [vision, name] : {std::pair{ColorVision::Protanopia, "protanopia"},
                                       std::pair{ColorVision::Deuteranopia, "deuteranopia"},
                                       std::pair{ColorVision::Tritanopia, "tritanopia"}}) {
        window_->SetVision(vision);
        // The expected colour is computed with SimulateVision itself, so the test checks that the
        // view applies the simulation, not that the simulation's numbers are right.
        const Srgb seen = SimulateVision(vision, ToSrgb(head));
        const auto eightBits = [](double channel) {
            return static_cast<int>(std::lround(channel * 255));
        };
        const QRgb simulated =
            qRgb(eightBits(seen.red), eightBits(seen.green), eightBits(seen.blue));
        // If the simulation left the colour as it was, the two counts below would demand none and
        // at least eight of the same pixels.
        ASSERT_NE(simulated, normal) << name;
        const QImage image = Grab(0);
        EXPECT_EQ(Count(image, normal), 0) << name;
        EXPECT_GE(Count(image, simulated), 8) << name;
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QLatin1String(name))) << note->text().toStdString();
    }

    window_->SetVision(ColorVision::Normal);
    EXPECT_GE(Count(Grab(0), normal), 8);
    EXPECT_FALSE(note->isVisible());
}

TEST_F(FigureWindowTest, ShowsAtMostFourFiguresEachWithItsNumberAndItsOwnColors) {
    EXPECT_EQ(window_->windowTitle(), "Figure");
    EXPECT_TRUE(window_->isWindow());
    EXPECT_TRUE(Child(QStringLiteral("noFigure"))->isVisible());
    auto* clearPins = Child<QPushButton>(QStringLiteral("clearPins"));
    EXPECT_FALSE(clearPins->isEnabled());

    const int entries[] = {12, 57, 3, 99, 150, 7};
    std::vector<Figure> figures;
    for (int i = 0; i < 6; ++i) {
        figures.push_back(Plain(entries[i]));
        // Body's grey is level 19, so the first four figures have red at levels 19, 15, 11 and 7,
        // drawn as 156, 123, 90 and 57. None is clamped, so each view can be told from the others
        // by its body alone.
        figures.back().offsets[BodyColumn].red = static_cast<std::int8_t>(-4 * i);
    }
    window_->SetFigures(figures);
    EXPECT_FALSE(Child(QStringLiteral("noFigure"))->isVisible());
    EXPECT_EQ(Child(QStringLiteral("figure4")), nullptr);
    for (int i = 0; i < FigureWindow::MaxFigures; ++i) {
        EXPECT_TRUE(View(i)->isVisible()) << i;
        EXPECT_EQ(Number(i)->text(), QString::number(entries[i]));
        const int bodyRed = ExpandLevel(Parts[BodyColumn].baseLevel - 4 * i);
        EXPECT_GE(Count(Grab(i), qRgb(bodyRed, 156, 156)), 8) << "figure " << i;
    }
    EXPECT_GE(View(3)->width(), View(3)->sizeHint().width()) << "the window made room";

    ASSERT_TRUE(clearPins->isEnabled());
    QTest::mouseClick(clearPins, Qt::LeftButton);
    EXPECT_EQ(clearPins_, 1);

    window_->SetFigures({figures[0], figures[1]});
    EXPECT_TRUE(View(1)->isVisible());
    for (int i : {2, 3}) {
        EXPECT_FALSE(View(i)->isVisible()) << i;
        EXPECT_FALSE(Number(i)->isVisible()) << i;
    }
    // With only the first figure left there is no pin to clear. SetFigures must not call
    // onClearPins itself, which the unchanged count shows.
    window_->SetFigures({figures[0]});
    EXPECT_FALSE(clearPins->isEnabled());
    EXPECT_EQ(clearPins_, 1) << "only the button clears pins";
}

TEST_F(FigureWindowTest, CompareVisionsShowsTheCurrentUniformOnceForEachVision) {
    Figure current = Plain(57);
    current.offsets[HeadColumn] = {30, -12, 3};
    // The second figure is there to be pushed out: while visions are compared, all four views show
    // the first figure, and the second must come back afterwards.
    window_->SetFigures({current, Plain(3)});
    window_->SetVision(ColorVision::Deuteranopia);
    auto* compare = Child<QPushButton>(QStringLiteral("compareVisions"));
    ASSERT_TRUE(compare);
    EXPECT_TRUE(compare->isCheckable());
    compare->setFocus();
    QTest::keyClick(compare, Qt::Key_Space);
    ASSERT_TRUE(window_->ComparesVisions());

    const Rgb8 head{255, 0, 107};
    for (int i = 0; i < FigureWindow::MaxFigures; ++i) {
        // The views follow the order of Visions, so that table needs at least MaxFigures entries.
        // The vision set above has no say while the comparison is on.
        const ColorVision vision = Visions[i].vision;
        const Srgb seen = SimulateVision(vision, ToSrgb(head));
        const auto eightBits = [](double channel) {
            return static_cast<int>(std::lround(channel * 255));
        };
        EXPECT_TRUE(View(i)->isVisible()) << i;
        EXPECT_GE(
            Count(Grab(i), qRgb(eightBits(seen.red), eightBits(seen.green), eightBits(seen.blue))),
            8)
            << Visions[i].name;
        EXPECT_EQ(Number(i)->text(), QString::fromLatin1(Visions[i].name));
        EXPECT_EQ(View(i)->accessibleName(),
                  "Uniform 57, " + QString::fromLatin1(Visions[i].name).toLower());
    }
    EXPECT_FALSE(Child(QStringLiteral("figureVision"))->isVisible())
        << "each figure says its own vision";

    // Leaving the comparison brings back both figures and the vision chosen before it, which is
    // why the shared note shows again.
    QTest::keyClick(compare, Qt::Key_Space);
    EXPECT_EQ(Number(0)->text(), "57");
    EXPECT_EQ(Number(1)->text(), "3");
    EXPECT_FALSE(View(2)->isVisible());
    EXPECT_TRUE(Child(QStringLiteral("figureVision"))->isVisible());
}

TEST_F(FigureWindowTest, BackgroundChosenFromTheKeyboardIsRememberedByTheNextWindow) {
    window_->SetFigures({Plain(0)});
    EXPECT_EQ(window_->background(), Background::MidGrey);
    EXPECT_EQ(Corner(0), qRgb(0x80, 0x80, 0x80));

    QTest::keyClick(window_.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), BackgroundBox());
    QTest::keyClick(BackgroundBox(), Qt::Key_Down);
    EXPECT_EQ(window_->background(), Background::Dark);
    EXPECT_EQ(Corner(0), qRgb(0x20, 0x20, 0x20));

    Open();
    window_->SetFigures({Plain(0)});
    EXPECT_EQ(window_->background(), Background::Dark);
    EXPECT_EQ(BackgroundBox()->currentText(), "Dark");
    EXPECT_EQ(Corner(0), qRgb(0x20, 0x20, 0x20));

    BackgroundBox()->setFocus();
    QTest::keyClick(BackgroundBox(), Qt::Key_Down);
    EXPECT_EQ(window_->background(), Background::Checkered);
    const QImage checkered = Grab(0);
    // This fits squares of eight pixels: 1 lies in square 0 and 9 in square 1, so a step across
    // changes the shade, and a step both across and down brings it back.
    EXPECT_NE(checkered.pixel(1, 1), checkered.pixel(9, 1));
    EXPECT_EQ(checkered.pixel(1, 1), checkered.pixel(9, 9));

    QTest::keyClick(BackgroundBox(), Qt::Key_Home);
    EXPECT_EQ(window_->background(), Background::Light);
    Open();
    EXPECT_EQ(window_->background(), Background::Light);
}

TEST_F(FigureWindowTest, ClickingAPartOfAnyFigureReportsItsColumnAndTheBackgroundNothing) {
    window_->SetFigures({Cornered(4), Cornered(9)});
    const QImage images[] = {Grab(0), Grab(1)};
    for (int column = 0; column < PartColumnCount; ++column) {
        const int view = column % 2;
        const std::optional<QPoint> inside = Inside(images[view], CornerColor(column));
        ASSERT_TRUE(inside) << "part " << column << " is not drawn";
        // Emptied before each click, so the comparison also demands that one click reports exactly
        // once.
        clicked_.clear();
        Click(view, *inside);
        EXPECT_EQ(clicked_, std::vector<int>{column}) << "part " << column;
    }

    clicked_.clear();
    Click(0, QPoint(1, 1));
    Click(1, QPoint(View(1)->width() - 2, View(1)->height() / 2));
    EXPECT_TRUE(clicked_.empty());

    const std::optional<QPoint> head = Inside(images[0], CornerColor(HeadColumn));
    QTest::mouseClick(View(0), Qt::RightButton, Qt::NoModifier, *head);
    EXPECT_TRUE(clicked_.empty()) << "only the left button picks a part";
}

TEST_F(FigureWindowTest, HoveringAPartNamesItWithItsOffsets) {
    window_->SetFigures({Cornered(4)});
    const QImage image = Grab(0);
    const auto hover = [this](QPoint at) {
        // Sending the help event directly shows the tooltip without the hover delay. It takes the
        // point twice, in the view's coordinates and in the screen's.
        QHelpEvent help(QEvent::ToolTip, at, View(0)->mapToGlobal(at));
        QApplication::sendEvent(View(0), &help);
    };
    const std::optional<QPoint> head = Inside(image, CornerColor(HeadColumn));
    ASSERT_TRUE(head);
    hover(*head);
    EXPECT_EQ(QToolTip::text(), "Head: red 31, green 31, blue -31");
    EXPECT_EQ(View(0)->cursor().shape(), Qt::ArrowCursor) << "no move yet";
    QTest::mouseMove(View(0), *head);
    EXPECT_EQ(View(0)->cursor().shape(), Qt::PointingHandCursor);

    const std::optional<QPoint> band = Inside(image, CornerColor(0));
    ASSERT_TRUE(band);
    hover(*band);
    EXPECT_EQ(QToolTip::text(), "Part 0: red -31, green -31, blue -31");

    hover(QPoint(1, 1));
    // QToolTip hides after a short delay, so the test waits up to two seconds instead of reading
    // the state at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QTest::mouseMove(View(0), QPoint(1, 1));
    EXPECT_EQ(View(0)->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace vantrel
