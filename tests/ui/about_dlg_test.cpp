// SPDX-License-Identifier: MIT
// Tests of the About box.

#include "windows/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "ui_test_support.h"

namespace vantrel {
namespace {

// Checks what the About box shows without opening it, then runs it as a modal box and ends it in
// different ways. LabelTexts leaves out labels without text, so the label that carries the icon
// does not appear among the text lines and is counted separately by its pixmap. Each EndCase pairs
// an action on the open box with the result that exec() must return for it.
QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

TEST(AboutDlg, ShowsNameVersionLicenceIconAndADefaultOkButton) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About Vantrel");
    EXPECT_EQ(LabelTexts(about), QStringList({"Vantrel Version 1.0", "Uniform colour table editor",
                                              "Released under the MIT License"}));
    int icons = 0;
    for (QLabel* label : about.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) ++icons;
    EXPECT_EQ(icons, 1);
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

struct EndCase {
    // Becomes the last part of the test's name, as in EndsTheBox/Enter, so it must be unique and
    // hold no spaces.
    const char* name;
    std::function<void(QWidget*)> end;
    int result;
};

class AboutDlgEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(AboutDlgEnd, EndsTheBox) {
    CAboutDlg about;
    // Arranged before exec(), which returns only once the box has ended; afterwards would be too
    // late.
    WhenModalOpens(GetParam().end);
    EXPECT_EQ(about.exec(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutDlgEnd,
    ::testing::Values(EndCase{"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
                              QDialog::Accepted},
                      EndCase{"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
                              QDialog::Rejected},
                      EndCase{"OkButton",
                              [](QWidget* box) {
                                  QTest::mouseClick(
                                      box->findChild<QPushButton*>(QStringLiteral("ok")),
                                      Qt::LeftButton);
                              },
                              QDialog::Accepted},
                      EndCase{"CloseBox", [](QWidget* box) { box->close(); }, QDialog::Rejected}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
