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
QString Text(const char* text) { return QCoreApplication::translate("vantrel::CVantrelDlg", text); }

const char* const LoadQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?");
const char* const UnableToOpen =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Error: Unable to open file.");
const char* const UnableToSave =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Error: Unable to save file.");
const char* const ReadError =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "An unknown error occurred while accessing %1.");
const char* const DiskFull =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Disk full while accessing %1.");
const char* const ExportOverTable = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg", "The palette would replace the open table. Choose another file.");
const char* const EmptyPicture = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "The table holds no uniform, and a picture needs a row for at least one. Nothing was "
    "exported.");
const char* const ByteOrderMark = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "A byte-order mark starts %1. It is read as ordinary text: the first line may be taken for a "
    "uniform, and every uniform after it moves down by one. Save the file without the mark.");
const char* const OpenConvertedQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "%1 is %2 text, and the game reads single-byte text: read as it stands, every value would "
    "be 0. Open it converted? The table stays unsaved until Save writes it as single-byte text.");
const char* const SaveConvertedQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "%1 is %2 text. Save writes it as single-byte text, which the game reads, with characters "
    "beyond ASCII in UTF-8. Save?");
const char* const CrAloneNote = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "The lines of %1 end in CR alone, and the game takes only LF for a line end: it reads the "
    "file as one line. Uniforms read: %2. Saving keeps every byte after the first uniform's "
    "values.");
const char* const TextAfterValuesNote = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "In %1, the lines of uniforms %2 have text after their values. It is kept as it stands, and "
    "the game does not read it.");
const char* const EmptyMod =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "%1 holds no uniform. Nothing was merged.");
const char* const ModLacksUniforms = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "%1 lacks uniforms %2 of the base; the merged table keeps them from the other tables.");

// Reads another table file, as Open does, with Open's messages when it cannot.
bool ReadOtherTable(QWidget* owner, UserPrompts& prompts, const QString& path,
                    UniformTable& table) {
    return ReportRead(owner, prompts, UniformDocument::ReadTableFile(path, table), path);
}

}  // namespace

bool MayDropChanges(QWidget* owner, const UniformDocument& document, UserPrompts& prompts) {
    return !document.IsModified() || prompts.AskDiscardEdits(owner, Text(LoadQuestion));
}

void WarnOfByteOrderMarks(QWidget* owner, UserPrompts& prompts, const QStringList& paths) {
    QStringList marked;
    for (const QString& path : paths)
        if (UniformDocument::StartsWithByteOrderMark(path)) marked << QFileInfo(path).fileName();
    marked.removeDuplicates();
    if (!marked.isEmpty())
        prompts.ShowMessage(owner, Text(ByteOrderMark).arg(marked.join(QStringLiteral(", "))));
}

bool AskToOpenConverted(QWidget* owner, UserPrompts& prompts, const QString& path,
                        WideText encoding) {
    return prompts.AskYesNo(
        owner, Text(OpenConvertedQuestion)
                   .arg(QFileInfo(path).fileName(), QString::fromLatin1(WideTextName(encoding))));
}

QString ReadingSurprisesNote(const QString& path, const ReadingSurprises& surprises,
                             int entryCount) {
    QStringList notes;
    const QString name = QFileInfo(path).fileName();
    if (surprises.linesEndInCrAlone) notes << Text(CrAloneNote).arg(name).arg(entryCount);
    // Lines that end in CR alone hold the rest of the file after their values: said above.
    if (!surprises.textAfterValues.empty() && !surprises.linesEndInCrAlone) {
        // A long list names its first few and how many there are.
        constexpr std::size_t named = 8;
        QStringList entries;
        for (std::size_t i = 0; i < std::min(named, surprises.textAfterValues.size()); ++i)
            entries << QLocale().toString(surprises.textAfterValues[i]);
        if (surprises.textAfterValues.size() > named)
            entries << QStringLiteral("... (%1)")
                           .arg(QLocale().toString(
                               static_cast<int>(surprises.textAfterValues.size())));
        notes << Text(TextAfterValuesNote).arg(name, entries.join(QStringLiteral(", ")));
    }
    return notes.join(QStringLiteral("\n\n"));
}

void NoteReadingSurprises(QWidget* owner, UserPrompts& prompts, const QString& path,
                          const ReadingSurprises& surprises, int entryCount) {
    const QString note = ReadingSurprisesNote(path, surprises, entryCount);
    if (!note.isEmpty()) prompts.ShowMessage(owner, note);
}

QString AskFileToOpen(QWidget* owner, const UniformDocument& document, UserPrompts& prompts) {
    if (!MayDropChanges(owner, document, prompts)) return QString();
    return prompts.GetOpenPath(owner);
}

bool ReportRead(QWidget* owner, UserPrompts& prompts, UniformDocument::OpenResult result,
                const QString& path) {
    switch (result) {
        case UniformDocument::OpenResult::CannotOpen:
            prompts.ShowMessage(owner, Text(UnableToOpen));
            return false;
        case UniformDocument::OpenResult::ReadFailed:
            prompts.ShowError(owner, Text(ReadError).arg(path));
            return false;
        case UniformDocument::OpenResult::Opened:
            break;
    }
    return true;
}

void ReportWriteFailure(QWidget* owner, UserPrompts& prompts, SafeFileWriter::Result result,
                        const QString& path, const QString& unableToOpen) {
    if (result == SafeFileWriter::Result::OpenFailed)
        prompts.ShowMessage(owner, unableToOpen);
    else
        prompts.ShowError(owner, Text(DiskFull).arg(path));
}

bool SaveFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = document.Path();
    if (document.ConvertedFrom() != WideText::None &&
        !prompts.AskYesNo(owner,
                          Text(SaveConvertedQuestion)
                              .arg(QFileInfo(path).fileName(),
                                   QString::fromLatin1(WideTextName(document.ConvertedFrom())))))
        return false;
    std::error_code ignored;
    const auto target = std::filesystem::status(NativeFileName(path), ignored);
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
    const auto result = document.Writer().Write(path, ExportedPaletteBytes(document.Table(), path));
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(owner, prompts, result, path, Text(UnableToSave));
}

void CompareWithFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = prompts.GetTablePath(
        owner, QCoreApplication::translate("vantrel::CVantrelDlg", "Compare With"));
    if (path.isEmpty()) return;
    UniformTable other;
    if (!ReadOtherTable(owner, prompts, path, other)) return;
    document.CompareWith(other, path);
    WarnOfByteOrderMarks(owner, prompts, {path});
}

void MergeFiles(QWidget* owner, UniformDocument& document, UserPrompts& prompts,
                std::function<bool()> gate) {
    const QString basePath = prompts.GetTablePath(
        owner, QCoreApplication::translate("vantrel::CVantrelDlg", "Merge: Choose the Base"));
    if (basePath.isEmpty()) return;
    const QStringList modPaths = prompts.GetTablePaths(
        owner, QCoreApplication::translate("vantrel::CVantrelDlg", "Merge: Choose the Mods"));
    if (modPaths.isEmpty()) return;
    UniformTable base;
    if (!ReadOtherTable(owner, prompts, basePath, base)) return;
    std::vector<UniformTable> mods(modPaths.size());
    QStringList modNames;
    for (int mod = 0; mod < modPaths.size(); ++mod) {
        if (!ReadOtherTable(owner, prompts, modPaths[mod], mods[mod])) return;
        modNames << QFileInfo(modPaths[mod]).fileName();
    }
    WarnOfByteOrderMarks(owner, prompts, QStringList(basePath) + modPaths);
    // An empty mod would empty the table.
    for (int mod = 0; mod < modPaths.size(); ++mod) {
        if (mods[mod].entryCount == 0) {
            prompts.ShowMessage(owner, Text(EmptyMod).arg(modNames[mod]));
            return;
        }
    }
    const MergeResult merged = MergeTables(base, mods);
    document.ReplaceTable(merged.table,
                          QCoreApplication::translate("vantrel::CVantrelDlg", "Merge"));
    // The conflicts of an earlier merge are settled by this one.
    for (MergeWindow* earlier : owner->findChildren<MergeWindow*>()) earlier->close();
    // A short mod is no deletion: what it lacks is said, not taken from it silently.
    QStringList lacking;
    for (const MissingUniforms& missing : merged.missing) {
        const QString range = missing.first == missing.last
                                  ? QString::number(missing.first)
                                  : QStringLiteral("%1-%2").arg(missing.first).arg(missing.last);
        lacking << Text(ModLacksUniforms).arg(modNames[static_cast<int>(missing.mod)], range);
    }
    if (!lacking.isEmpty()) prompts.ShowMessage(owner, lacking.join(QLatin1Char('\n')));
    if (merged.conflicts.empty()) return;
    auto* window = new MergeWindow(document, merged.conflicts, modNames, std::move(gate), owner);
    PlaceWindowBeside(*window, *owner);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace vantrel
