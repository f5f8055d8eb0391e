// SPDX-License-Identifier: MIT
// File > Export Palette and Import Palette.

#include "commands/palette_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <string>

#include "document/uniform_document.h"
#include "palette_file.h"
#include "palette_image.h"
#include "part_colors.h"
#include "platform/editor_words.h"
#include "platform/file_names.h"
#include "platform/user_prompts.h"

namespace vantrel {
namespace {

// More lines than this make a box taller than the screen.
constexpr int ListedInexactColors = 10;

// The context of the texts of the palette commands.
class PaletteCommands {
    Q_DECLARE_TR_FUNCTIONS(vantrel::PaletteCommands)
};

QString HexColor(const Rgb8& color) { return QString::fromStdString(HexText(color)); }

// Lists the first ListedInexactColors and counts the rest: 13 colours give ten lines and "and 3
// more", under a heading that gives the full 13. The caller checks that there is at least one.
QString InexactReport(const std::vector<InexactColor>& inexact) {
    QStringList lines;
    const int listed = std::min<int>(ListedInexactColors, static_cast<int>(inexact.size()));
    for (int i = 0; i < listed; ++i) {
        const InexactColor& color = inexact[i];
        lines << PaletteCommands::tr("Uniform %1 %2: %3 is painted as %4")
                     .arg(color.entry)
                     .arg(PartName(color.column), HexColor(color.wanted), HexColor(color.painted));
    }
    const int more = static_cast<int>(inexact.size()) - listed;
    if (more > 0) lines << PaletteCommands::tr("and %1 more").arg(more);
    const QString heading =
        PaletteCommands::tr("%n colour(s) of the palette cannot be shown exactly:", nullptr,
                            static_cast<int>(inexact.size()));
    return heading + '\n' + lines.join('\n');
}

}  // namespace

// The file name alone decides the format: "png" in any case gives a picture, a suffix
// PaletteFormatForFile knows gives its format, and anything else falls back to Gimp, so an export
// always has a format.
QByteArray ExportedPaletteBytes(const UniformTable& table, const QString& path) {
    const QFileInfo target(path);
    if (target.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return QByteArray::fromStdString(PaletteImagePng(table));
    const PaletteFormat format =
        PaletteFormatForFile(target.fileName().toStdString()).value_or(PaletteFormat::Gimp);
    // completeBaseName drops only the last suffix, so "my.set.gpl" gives the palette the name
    // "my.set".
    return QByteArray::fromStdString(
        PaletteBytes(table, format, target.completeBaseName().toStdString()));
}

void ImportPalette(QWidget* owner, UniformDocument& document, UserPrompts& prompts) {
    const QString path = prompts.GetImportPath(owner);
    if (path.isEmpty()) return;
    const QString name = QFileInfo(path).fileName();
    const std::optional<PaletteFormat> format = PaletteFormatForFile(name.toStdString());
    // Unlike the export, there is no fallback here: a suffix that names no format is refused
    // before the file is opened.
    if (!format) {
        prompts.ShowMessage(owner,
                            PaletteCommands::tr("%1 is not a palette: its name must end in %2.")
                                .arg(name, QString::fromStdString(PaletteSuffixes())));
        return;
    }
    std::ifstream file;
    std::string bytes;
    // Stream buffer iterators take every byte as it is, white space included. An empty file leaves
    // bytes empty and is left for ReadPalette to judge.
    if (OpenRegularFile(path, file)) bytes.assign(std::istreambuf_iterator<char>(file), {});
    if (!file.is_open() || file.bad()) {
        prompts.ShowMessage(owner, PaletteCommands::tr("Error: Unable to open file."));
        return;
    }
    PaletteImport imported;
    try {
        // Reading and matching both build a separate result, so a PaletteError from either leaves
        // the document as it was.
        imported = ImportColors(document.Table(), ReadPalette(bytes, *format));
    } catch (const PaletteError& error) {
        prompts.ShowMessage(owner, PaletteCommands::tr("Nothing was imported from %1: %2.")
                                       .arg(name, QString::fromStdString(error.what())));
        return;
    }
    // Replaces the table in one go, once the whole import has worked. Inexact colours do not stop
    // it; they are reported afterwards.
    document.ReplaceTable(imported.table, PaletteCommands::tr("Import palette %1").arg(name));
    if (!imported.inexact.empty()) prompts.ShowMessage(owner, InexactReport(imported.inexact));
}

}  // namespace vantrel
