// SPDX-License-Identifier: MIT
// The File menu's commands: Open's questions, Save, Save As, Export Palette, Compare With, Merge.

#include "commands/file_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "commands/palette_commands.h"
#include "platform/file_names.h"
#include "platform/user_prompts.h"
#include "platform/window_placement.h"
#include "table_merge.h"
#include "windows/merge_window.h"

namespace vantrel {
namespace {

// The texts are the main window's, where its translators find them.
QString Text(const char* text) {
    // The context here must be the one given to QT_TRANSLATE_NOOP below, letter for letter, or the
    // lookup finds nothing and the English text is shown.
    return QCoreApplication::translate("vantrel::FileCommands", text);
}

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the plain literal.
// These constants therefore hold the source text, and each use must go through Text to be
// translated.
const char* const UnableToOpen =
    QT_TRANSLATE_NOOP("vantrel::FileCommands", "Error: Unable to open file.");
const char* const UnableToSave =
    QT_TRANSLATE_NOOP("vantrel::FileCommands", "Error: Unable to save file.");
const char* const DiskFull =
    QT_TRANSLATE_NOOP("vantrel::FileCommands", "Disk full while accessing %1.");
const char* const ExportOverTable = QT_TRANSLATE_NOOP(
    "vantrel::FileCommands", "The palette would replace the open table. Choose another file.");
const char* const EmptyPicture = QT_TRANSLATE_NOOP(
    "vantrel::FileCommands",
    "The table holds no uniform, and a picture needs a row for at least one. Nothing was "
    "exported.");
const char* const SaveConvertedQuestion = QT_TRANSLATE_NOOP(
    "vantrel::FileCommands",
    "%1 is %2 text. Save writes it as single-byte text, which the game reads, with characters "
    "beyond ASCII in UTF-8. Save?");
const char* const EmptyMod =
    QT_TRANSLATE_NOOP("vantrel::FileCommands", "%1 holds no uniform. Nothing was merged.");
const char* const ModLacksUniforms = QT_TRANSLATE_NOOP(
    "vantrel::FileCommands",
    "%1 lacks uniforms %2 of the base; the merged table keeps them from the other tables.");

// Reads another table file, as Open does, with Open's messages when it cannot; a file that
// starts with a byte-order mark joins the marked ones.
bool ReadOtherTable(QWidget* owner, UserPrompts& prompts, const QString& path, UniformTable& table,
                    QStringList& marked) {
    bool byteOrderMark = false;
    const auto result = UniformDocument::ReadTableFile(path, table, nullptr, &byteOrderMark);
    // Noted before the result is judged. The callers return on a failed read before they warn, so
    // the marks are reported only when every file was read. The list grows over several calls,
    // which lets Merge give one warning for all its files.
    if (byteOrderMark) marked << path;
    return ReportRead(owner, prompts, result, path);
}

}  // namespace

QString AskFileToOpen(QWidget* owner, const UniformDocument& document, UserPrompts& prompts) {
    // Unsaved changes are asked about before the file is chosen, so a user who keeps them sees no
    // file dialog.
    if (!MayDropChanges(owner, document, prompts)) return QString();
    return prompts.GetOpenPath(owner);
}

void ReportWriteFailure(QWidget* owner, UserPrompts& prompts, SafeFileWriter::Result result,
                        const QString& path, const QString& unableToOpen) {
    // Every result but OpenFailed is told as a full disk, so callers must rule out Written first.
    // The text for a failed open comes in already translated, since Save and Save As word it
    // differently.
    if (result == SafeFileWriter::Result::OpenFailed)
        prompts.ShowMessage(owner, unableToOpen);
    else
        prompts.ShowError(owner, Text(DiskFull).arg(path));
}

bool SaveFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = document.Path();
    // Asked only where the table was read from wide text, because saving then changes the file's
    // encoding. Answering No leaves the file as it is and returns false, like a failure.
    if (document.ConvertedFrom() != WideText::None &&
        !prompts.AskYesNo(owner,
                          Text(SaveConvertedQuestion)
                              .arg(QFileInfo(path).fileName(),
                                   QString::fromLatin1(WideTextName(document.ConvertedFrom())))))
        return false;
    // The overload with an error code does not throw. A path that is missing or cannot be looked
    // up gives a status for which exists is false, so both end in the message below.
    std::error_code ignored;
    const auto target = std::filesystem::status(NativeFileName(path), ignored);
    // Save needs a file to write over: one removed since it was opened is refused here, not made
    // anew. The status follows symbolic links, so a link to a folder counts as a folder.
    if (path.isEmpty() || !std::filesystem::exists(target) ||
        std::filesystem::is_directory(target)) {
        prompts.ShowMessage(owner, Text(UnableToSave));
        return false;
    }
    const auto result = document.SaveTo(path);
    if (result == SafeFileWriter::Result::Written) return true;
    ReportWriteFailure(owner, prompts, result, path, Text(UnableToSave));
    return false;
}

QString SaveFileAs(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = prompts.GetSaveAsPath(owner);
    // Empty means the user chose no file; nothing is written and no message is shown.
    if (path.isEmpty()) return QString();
    const auto result = document.SaveTo(path);
    if (result == SafeFileWriter::Result::Written) return path;
    ReportWriteFailure(owner, prompts, result, path, Text(UnableToOpen));
    return QString();
}

void ExportPalette(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = prompts.GetExportPath(owner);
    if (path.isEmpty()) return;
    // By name too: where another program removed the table's file, a palette put there would
    // be taken for the table by a reload or a later Open.
    const QString tablePath = document.Path();
    // The first test compares the files themselves, the second their absolute names, so a relative
    // path and a full one to the same place match even with nothing on disk. A table without a
    // path has no name to compare and skips the second.
    const bool overTable = SameRegularFile(path, tablePath) ||
                           (!tablePath.isEmpty() && QFileInfo(path).absoluteFilePath() ==
                                                        QFileInfo(tablePath).absoluteFilePath());
    if (overTable) {
        prompts.ShowMessage(owner, Text(ExportOverTable));
        return;
    }
    // A picture has a row for each uniform, and no image can have none.
    if (document.Table().entryCount == 0 &&
        QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        prompts.ShowMessage(owner, Text(EmptyPicture));
        return;
    }
    // Written through the document's writer, not SaveTo, as the palette does not become the
    // table's file. The path also decides the format of the bytes.
    const auto result = document.Writer().Write(path, ExportedPaletteBytes(document.Table(), path));
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(owner, prompts, result, path, Text(UnableToSave));
}

void CompareWithFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = prompts.GetTablePath(
        owner, QCoreApplication::translate("vantrel::FileCommands", "Compare With"));
    if (path.isEmpty()) return;
    UniformTable other;
    QStringList marked;
    // The user has been told by now why the read failed, and the marks of any earlier comparison
    // are left alone.
    if (!ReadOtherTable(owner, prompts, path, other, marked)) return;
    document.CompareWith(other, path);
    WarnOfByteOrderMarks(owner, prompts, marked);
}

void MergeFiles(QWidget* owner, UniformDocument& document, UserPrompts& prompts,
                std::function<bool()> gate) {
    // All questions and reads come before the first change. A cancelled dialog, an unreadable file
    // or an empty mod ends the command with the open table untouched.
    const QString basePath = prompts.GetTablePath(
        owner, QCoreApplication::translate("vantrel::FileCommands", "Merge: Choose the Base"));
    if (basePath.isEmpty()) return;
    const QStringList modPaths = prompts.GetTablePaths(
        owner, QCoreApplication::translate("vantrel::FileCommands", "Merge: Choose the Mods"));
    if (modPaths.isEmpty()) return;
    UniformTable base;
    QStringList marked;
    if (!ReadOtherTable(owner, prompts, basePath, base, marked)) return;
    // Sized ahead so that mods, modPaths and modNames share one index, which the merge result uses
    // to say which mod it means.
    std::vector<UniformTable> mods(modPaths.size());
    QStringList modNames;
    for (int mod = 0; mod < modPaths.size(); ++mod) {
        if (!ReadOtherTable(owner, prompts, modPaths[mod], mods[mod], marked)) return;
        modNames << QFileInfo(modPaths[mod]).fileName();
    }
    WarnOfByteOrderMarks(owner, prompts, marked);
    // An empty mod would empty the table.
    for (int mod = 0; mod < modPaths.size(); ++mod) {
        if (mods[mod].entryCount == 0) {
            prompts.ShowMessage(owner, Text(EmptyMod).arg(modNames[mod]));
            return;
        }
    }
    // The open table is no input: the result comes from the base and the mods alone, and then
    // takes the open table's place.
    const MergeResult merged = MergeTables(base, mods);
    document.ReplaceTable(merged.table,
                          QCoreApplication::translate("vantrel::FileCommands", "Merge"));
    // The conflicts of an earlier merge are settled by this one.
    for (MergeWindow* earlier : owner->findChildren<MergeWindow*>()) earlier->close();
    // A short mod is no deletion: what it lacks is said, not taken from it silently.
    QStringList lacking;
    for (const MissingUniforms& missing : merged.missing) {
        // A single uniform reads "5", a run from 5 to 8 reads "5-8"; both ends are included.
        const QString range = missing.first == missing.last
                                  ? QString::number(missing.first)
                                  : QStringLiteral("%1-%2").arg(missing.first).arg(missing.last);
        lacking << Text(ModLacksUniforms).arg(modNames[static_cast<int>(missing.mod)], range);
    }
    // One message with a line for each gap, so a mod with two separate gaps is named twice.
    if (!lacking.isEmpty()) prompts.ShowMessage(owner, lacking.join(QLatin1Char('\n')));
    // The table is already replaced at this point, so without conflicts there is nothing more to
    // do.
    if (merged.conflicts.empty()) return;
    // The owner goes in as the last argument, and the next merge looks for this window among the
    // owner's children to close it. The gate is moved, so it must not be used after this.
    auto* window = new MergeWindow(document, merged.conflicts, modNames, std::move(gate), owner);
    // Placed before it is shown, so that it does not appear elsewhere and then jump.
    PlaceWindowBeside(*window, *owner);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace vantrel
