// SPDX-License-Identifier: MIT
// The editor's shared state: its current uniform stays one the document holds.

#include "document/editor_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "commands/editor_actions.h"
#include "document/uniform_document.h"
#include "ui_test_support.h"

namespace vantrel {
namespace {

// Checks that the current uniform follows what happens to the document, and that running an
// undeclared command ends the program. TableOf writes a table with the wanted number of uniforms,
// and the test opens such files and changes the entry count while it watches one EditorState.
QString TableOf(const QTemporaryDir& folder, const QString& name, int uniforms) {
    QByteArray bytes;
    // Zero uniforms give an empty file, which the last step of the test below needs.
    for (int i = 0; i < uniforms; ++i) bytes += QByteArray::number(i) + ",0,0,0,0,0,0,0\n";
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST(KeepCurrentEntryValid, ANewTableStartsAtItsFirstUniformAndAShorterOneEndsAtItsLast) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    UniformDocument document;
    EditorState state;
    // Called once, before the first table is opened; the state must keep following the document
    // through all later steps.
    KeepCurrentEntryValid(state, document);

    ASSERT_EQ(document.Open(TableOf(folder, "long.txt", 192)), UniformDocument::OpenResult::Opened);
    state.SetCurrentEntry(150);
    // Uniform 3 would still exist in the shorter table, so the empty list further down shows that
    // opening drops all pins, not just those out of range.
    state.SetPinnedEntries({3, 160});
    ASSERT_EQ(document.Open(TableOf(folder, "short.txt", 10)), UniformDocument::OpenResult::Opened);
    EXPECT_EQ(state.CurrentEntry(), 0);
    EXPECT_TRUE(state.PinnedEntries().empty());

    // The same file again starts at its first uniform too.
    state.SetCurrentEntry(7);
    ASSERT_EQ(document.Open(folder.filePath("short.txt")), UniformDocument::OpenResult::Opened);
    EXPECT_EQ(state.CurrentEntry(), 0);

    state.SetCurrentEntry(8);
    // Uniforms count from 0, so of five the last is 4, and the current 8 moves there.
    document.ApplyEntryCount(5);
    EXPECT_EQ(state.CurrentEntry(), 4);
    document.ApplyEntryCount(9);
    EXPECT_EQ(state.CurrentEntry(), 4) << "a longer table keeps the uniform";
    document.ApplyEntryCount(0);
    // -1 stands for no current uniform, since an empty table has not even a uniform 0.
    EXPECT_EQ(state.CurrentEntry(), -1);
    ASSERT_EQ(document.Open(TableOf(folder, "empty.txt", 0)), UniformDocument::OpenResult::Opened);
    EXPECT_EQ(state.CurrentEntry(), -1);
}

TEST(EditorActionsDeathTest, RunningACommandNoRowDeclaresStopsTheProgram) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which matters once threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The objects are made inside the statement, so they exist only in the process that dies. The
    // name that is run is misspelled on purpose, and the message must repeat it.
    EXPECT_DEATH(
        {
            QWidget window;
            UniformDocument document;
            EditorState state;
            EditorActions actions(&window, document, state, [] { return true; });
            actions.Add(
                {QStringLiteral("file.open"), FileMenu, QStringLiteral("Open"), {}, NoFlag, [] {}});
            actions.Run(QStringLiteral("file.opne"));
        },
        "unknown command file.opne");
}

}  // namespace
}  // namespace vantrel
