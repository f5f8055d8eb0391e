// SPDX-License-Identifier: MIT
// Tests of dialogs built from templates.

#include "resources/dialog_template.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "resources/resources.h"

namespace vantrel {
namespace {

// Checks the arithmetic that turns dialog units into pixels, first against literal numbers, then
// through the main dialog built from its template. The fixture BuiltMainDialog builds the controls
// on a plain widget, and its tests compare their positions, focus order and label with the
// template. They reckon expected places with MapDialogRect, so they rely on the literal cases
// having proved it.
TEST(DialogTemplate, MapsDialogUnitsWithRounding) {
    // A horizontal unit is a quarter of base.x, a vertical one an eighth of base.y, and halves
    // round up. Width and height are rounded on their own, not as the distance between rounded
    // edges: at base 6 the unit from 233 to 234 has edges at 349.5 and 351, yet its width is 1.5
    // rounded to 2.
    const struct {
        QRect units;
        DialogBaseUnits base;
        QRect pixels;
    } cases[] = {
        {QRect(0, 0, 4, 8), {7, 13}, QRect(0, 0, 7, 13)},
        {QRect(21, 66, 18, 12), {7, 13}, QRect(37, 107, 32, 20)},  // 36.75, 107.25, 31.5, 19.5
        {QRect(233, 131, 1, 1), {6, 12}, QRect(350, 197, 2, 2)},   // 349.5, 196.5, 1.5, 1.5
        {QRect(1, 1, 1, 1), {5, 11}, QRect(1, 1, 1, 1)},           // 1.25, 1.375
    };
    for (const auto& c : cases) EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.units.x();
}

TEST(DialogTemplate, BaseUnitsComeFromTheLettersAndTheHeight) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits units = BaseUnitsOf(font);
    // Adding 26, half of the 52 letters, rounds the average width to the nearest pixel: 338
    // pixels, 6.5 a letter, give 7.
    EXPECT_EQ(units.x, (letters + 26) / 52);
    EXPECT_EQ(units.y, metrics.height());
}

TEST(DialogTemplate, MainDialogFontIsAMonospacedEightPoint) {
    const QFont font = TemplateFont(MainDialogTemplate());
    EXPECT_EQ(font.pixelSize(), 11);  // 8 points at 96 dots per inch, in whole pixels
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
}

class BuiltMainDialog : public ::testing::Test {
protected:
    void SetUp() override {
        BuildDialogControls(MainDialogTemplate(), &client_, QIcon());
        // Read after the build, so that the units follow the font the client has by then.
        units_ = BaseUnitsOf(client_.font());
    }
    QRect Pixels(const DialogItem& item) const {
        return MapDialogRect(QRect(item.x, item.y, item.width, item.height), units_);
    }
    QWidget client_;
    DialogBaseUnits units_{};
};

TEST_F(BuiltMainDialog, PlacesEveryControlWhereTheTemplateSays) {
    EXPECT_EQ(client_.size(), MapDialogRect(QRect(0, 0, 233, 131), units_).size());
    for (const DialogItem& item : MainDialogTemplate().items) {
        // Without a name there is nothing to find the control by.
        if (item.name.isEmpty()) continue;
        const std::string name = item.name.toStdString();
        auto* control = client_.findChild<QWidget*>(item.name);
        ASSERT_TRUE(control) << name;
        const QRect expected = Pixels(item);
        EXPECT_EQ(control->pos(), expected.topLeft()) << name;
        // How strictly the size is compared depends on the kind: fields and owner-drawn controls
        // must match exactly, a combo box only in width, and a label may be wider than its
        // template says.
        if (item.kind == ControlKind::Edit || item.kind == ControlKind::OwnerDraw) {
            EXPECT_EQ(control->size(), expected.size()) << name;
        } else if (item.kind == ControlKind::ComboBox) {
            EXPECT_EQ(control->width(), expected.width());
        } else if (item.kind == ControlKind::Label) {
            EXPECT_GE(control->width(), expected.width()) << name;
        }
    }
}

TEST_F(BuiltMainDialog, FieldsStandInColumnsAndRows) {
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int row = 0; row < ColorChannelCount; ++row) {
            const QString name = OffsetFieldName(column, static_cast<ColorChannel>(row));
            auto* field = client_.findChild<QLineEdit*>(name);
            ASSERT_TRUE(field) << name.toStdString();
            // The grid is written out here rather than read from the template: columns 24 units
            // apart, rows 18. Steps are added in units and rounded once, so errors do not add up.
            // Column 2, row 1 is at 69, 84, which at a base of 7 by 13 gives 121, 137.
            EXPECT_EQ(field->pos(),
                      MapDialogRect(QRect(21 + 24 * column, 66 + 18 * row, 0, 0), units_).topLeft())
                << name.toStdString();
        }
    }
}

TEST_F(BuiltMainDialog, OnlyTheListAndTheFieldsTakeTheFocus) {
    QStringList chain;
    // The focus chain is a ring that also holds widgets Tab passes over, so the walk ends on
    // coming back to the client and keeps only those with Tab focus.
    for (QWidget* w = client_.nextInFocusChain(); w != &client_; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
    QStringList expected{QStringLiteral("indexList")};
    // Tab runs down the channels of one column before it goes on to the next.
    for (int column = 0; column < PartColumnCount; ++column)
        for (int row = 0; row < ColorChannelCount; ++row)
            expected << OffsetFieldName(column, static_cast<ColorChannel>(row));
    EXPECT_EQ(chain, expected);
}

TEST_F(BuiltMainDialog, LabelMnemonicPointsAtTheNextTabStop) {
    QLabel* index = nullptr;
    for (QLabel* label : client_.findChildren<QLabel*>())
        if (label->text() == "Uni I&ndex:") index = label;
    ASSERT_TRUE(index);
    // The mnemonic moves the focus to the label's buddy, which is the first field and not the
    // index list.
    EXPECT_EQ(index->buddy(), client_.findChild<QWidget*>(OffsetFieldName(0, ColorChannel::Red)));
    // The mask drops the vertical flags, which would otherwise spoil the comparison.
    EXPECT_EQ(index->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

}  // namespace
}  // namespace vantrel
