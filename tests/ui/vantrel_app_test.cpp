// SPDX-License-Identifier: MIT
// Tests of the editor's application and command line.

#include "app/vantrel_app.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>

#include "platform/file_names.h"
#include "ui_test_support.h"

namespace vantrel {
namespace {

// Tests what the editor takes from its start: its name, its icons, the libraries its first frame
// loads, and the file named on the command line. The application object already exists when a test
// runs, so its name, icon and style are only read here. The StartFile tests go through
// RunMainWindow: a timer waits inside it for the window to show, notes its state and closes it,
// and the test compares the notes afterwards. File names are also followed as raw bytes, from the
// command line to the saved file.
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
    // The name of this test program, which shows that it is derived from the executable and not
    // fixed.
    EXPECT_EQ(QApplication::applicationName(), "vantrel_app_test");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The window icon is built from raw pixels; they must be those of the icon's PNG files, which
// the desktop shows.
TEST(VantrelApp, WindowIconShowsTheIconFiles) {
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 32, 48}) {
        // Both images are brought to one format, so that the comparison is of pixels and not of
        // how they are stored.
        const QImage drawn =
            QImage(QStringLiteral(VANTREL_SOURCE_DIR "/ui/resources/vantrel-%1.png").arg(size))
                .convertToFormat(QImage::Format_RGBA8888);
        // A file that cannot be read gives a null image of size 0 by 0 and stops the test here.
        ASSERT_EQ(drawn.size(), QSize(size, size));
        EXPECT_EQ(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGBA8888), drawn)
            << size;
    }
}

// The menu bar's overflow button, read from its file only when drawn, shows the platform style's
// own icon, pointing the way the layout runs.
TEST(VantrelApp, MenuBarOverflowIconIsThePlatformStylesOwn) {
    const auto* editorStyle = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(editorStyle);
    // The style that the editor's proxy wraps, asked directly for the icon to compare with.
    const QStyle* platform = editorStyle->baseStyle();
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QImage own =
            platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)
                .pixmap(16, 16)
                .toImage();
        // Two null images would be equal, and the comparison below would prove nothing.
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(editorStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)
                      .pixmap(16, 16)
                      .toImage(),
                  own)
            << direction;
    }
}

#if defined(Q_OS_LINUX)
// Linux lists each file mapped into the process in this one, and Qt keeps its image plugins in a
// folder named imageformats. If the list cannot be opened, the answer is false.
bool ImageReadersLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Reading an image file first loads every image-format plugin to find its reader, which cost
// start-up a millisecond; nothing the window shows at first needs one.
TEST(VantrelApp, ShowsItsFirstFrameWithoutLoadingImageReaders) {
    // A loaded plugin stays in the process, so the test can tell something only if no earlier one,
    // such as the window icon test, has read an image.
    if (ImageReadersLoaded()) GTEST_SKIP() << "an earlier test of this process read an image";
    CVantrelDlg dialog;
    ShowMainWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Grabbing draws the whole window, so whatever is loaded only on drawing has been loaded
    // before the last check.
    EXPECT_FALSE(dialog.grab().isNull());
    EXPECT_FALSE(ImageReadersLoaded());
}
#endif

// Remembers whether the window a message belongs to was on screen when it came.
class WatchingPrompts : public ScriptedPrompts {
public:
    void ShowMessage(QWidget* owner, const QString& message) override {
        // Noted at the time of the message, because the window is closed again by the time the
        // test looks. No owner counts as not visible.
        ownerVisible.push_back(owner && owner->isVisible());
        ScriptedPrompts::ShowMessage(owner, message);
    }
    std::vector<bool> ownerVisible;
};

// The main window run as start-up runs it, with a file named on the command line, looked at
// once it shows and then closed.
class StartFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        dialog_.SetUserPrompts(prompts_);
    }

    // The timer has to be running before RunMainWindow, which returns only once the window has
    // closed. The results go to the fixture's fields, so that they outlast the run.
    void Run(const QString& startFile) {
        QTimer inspector;
        inspector.setInterval(10);
        QObject::connect(&inspector, &QTimer::timeout, [&] {
            // Not shown yet, so look again at the next tick, 10 ms later.
            if (!dialog_.isVisible()) return;
            inspector.stop();
            entriesListed_ = dialog_.findChild<QComboBox*>(QStringLiteral("indexList"))->count();
            saveEnabled_ = dialog_.findChild<QAction*>(QStringLiteral("file.save"))->isEnabled();
            // Closes the window, which ends the run.
            dialog_.reject();
        });
        inspector.start();
        RunMainWindow(dialog_, startFile);
    }

    QTemporaryDir folder_;
    WatchingPrompts prompts_;
    // Declared after the prompts it was given and so destroyed before them.
    CVantrelDlg dialog_;
    // No list has this count, so a run whose window was never inspected cannot pass for an empty
    // one.
    int entriesListed_ = -1;
    bool saveEnabled_ = false;
};

TEST_F(StartFile, OpensTheFileNamedRelativeToTheWorkingFolder) {
    QFile file(folder_.filePath(QStringLiteral("UniformColor.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two lines make two entries. The first gives two columns and the second only one.
    file.write("0x1F0000, 0x00E100\r\n0x000003\r\n");
    file.close();
    // The working folder belongs to the whole process, so it is put back before the checks, and a
    // failing one cannot leave later tests in a folder that is about to be deleted.
    const QString startFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));

    Run(QStringLiteral("UniformColor.txt"));
    QDir::setCurrent(startFolder);

    EXPECT_TRUE(prompts_.shown.empty());
    // The path is kept as absolute, so it still names the file after the working folder has
    // changed back.
    EXPECT_EQ(dialog_.CurrentPath(), QFileInfo(file).absoluteFilePath());
    EXPECT_FALSE(dialog_.IsModified());
    EXPECT_EQ(entriesListed_, 2);
    EXPECT_TRUE(saveEnabled_);
    EXPECT_EQ(GetPartOffset(dialog_.Table(), 0, 0, ColorChannel::Red), 31);
    // Each channel is a signed byte: 0xE1 is 225, which stands for 225 - 256 = -31, while 0x1F
    // above is plain 31.
    EXPECT_EQ(GetPartOffset(dialog_.Table(), 0, 1, ColorChannel::Green), -31);
    EXPECT_EQ(GetPartOffset(dialog_.Table(), 1, 0, ColorChannel::Blue), 3);
}

TEST_F(StartFile, OneThatCannotBeOpenedIsReportedOverAnEmptyEditor) {
    // One name that does not exist and one that exists but is a folder.
    for (const QString& name : {QStringLiteral("missing.txt"), QStringLiteral("folder")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("folder")));
        // Both passes use the same window and prompts, so the first pass's message must not count
        // in the second.
        prompts_.shown.clear();
        prompts_.ownerVisible.clear();

        Run(folder_.filePath(name));

        const ScriptedPrompts::Shown unableToOpen{ScriptedPrompts::Kind::Message,
                                                  "Error: Unable to open file."};
        EXPECT_EQ(prompts_.shown, std::vector<ScriptedPrompts::Shown>{unableToOpen});
        // The one message came when its window was already on screen.
        EXPECT_EQ(prompts_.ownerVisible, std::vector<bool>{true});
        EXPECT_TRUE(dialog_.CurrentPath().isEmpty());
        EXPECT_EQ(entriesListed_, MaxUniformEntries);
        EXPECT_FALSE(saveEnabled_);
    }
}

// A file name is bytes, and not always UTF-8: the editor opens it by the bytes it was given and
// saves back to the same file.
TEST_F(StartFile, NameThatIsNoUtf8OpensAndSaves) {
    // In UTF-8, E9 must be followed by continuation bytes and FF never occurs, so this name has no
    // ordinary decoding.
    const QByteArray bytes = QFile::encodeName(folder_.path()) + "/caf\xE9 \xFF.txt";
    {
        // Written with the standard library, so that the name reaches the system as these bytes
        // without passing through Qt.
        std::ofstream file(bytes.toStdString(), std::ios::binary);
        file << "0x1F0000\r\n0x000003\r\n";
    }
    QByteArray program("vantrel");
    QByteArray argument = bytes;
    char* argv[] = {program.data(), argument.data()};
    const QStringList arguments = CommandLineArguments(2, argv);
    ASSERT_EQ(arguments.size(), 2);

    Run(arguments[1]);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(entriesListed_, 2);
    dialog_.Document().SetOffset(1, 0, ColorChannel::Blue, 4);
    dialog_.findChild<QAction*>(QStringLiteral("file.save"))->trigger();
    // Nothing was asked, so saving went to the opened file without a Save As dialog.
    EXPECT_TRUE(prompts_.shown.empty());
    std::ifstream saved(bytes.toStdString(), std::ios::binary);
    // The untouched first line is written back as it was, with its single value. The changed entry
    // is written with all eight columns, its blue now 4.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              "0x1F0000\r\n0x000004, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, "
              "0x000000, 0x000000\r\n");
}

TEST(FileNames, EveryByteSequenceComesBackAsItWas) {
    // Besides valid names there are a lone E9, bytes that UTF-8 never uses, a sequence cut short,
    // an overlong form, a surrogate and a code point above U+10FFFF.
    const QByteArray names[] = {"plain.txt",   "caf\xC3\xA9.txt", "\xF0\x9F\x98\x80",
                                "caf\xE9.txt", "\xFF\xFE",        "\xE2\x82",
                                "\xC0\xAF",    "\xED\xA0\x80",    "\xF4\x90\x80\x80"};
    for (const QByteArray& name : names) {
        EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << name.toHex().toStdString();
        // Picks the names that are valid UTF-8; these must also decode to their ordinary text, not
        // merely survive the round trip.
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(DecodeFileName(name), QString::fromUtf8(name)) << name.toHex().toStdString();
        }
    }
}

TEST_F(StartFile, NoneGivenStartsEmptyWithoutAWord) {
    // An empty name means no file, unlike a missing one: no message, and the full list of a new
    // table.
    Run(QString());
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_TRUE(dialog_.CurrentPath().isEmpty());
    EXPECT_EQ(entriesListed_, MaxUniformEntries);
}

}  // namespace
}  // namespace vantrel
