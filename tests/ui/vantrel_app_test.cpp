#include "vantrel_app.h"

#include <gtest/gtest.h>

#include <QIcon>

namespace vantrel {
namespace {

TEST(VantrelApp, NameIsTheExecutablesBaseName) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/usr/bin/vantrel", "vantrel"},
        {"/opt/tools/edit.exe", "edit"},
        {"relative/my.tool.exe", "my.tool"},
        {"vantrel", "vantrel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationNameFromPath(QString::fromLatin1(c.path)), c.name) << c.path;
}

TEST(VantrelApp, TakesItsNameFromTheRunningExecutable) {
    EXPECT_EQ(QApplication::applicationName(), "vantrel_app_test");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

}  // namespace
}  // namespace vantrel
