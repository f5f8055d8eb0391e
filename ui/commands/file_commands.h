// SPDX-License-Identifier: MIT
// The File menu's commands: Open's questions, Save, Save As, Export Palette, Compare With, Merge.

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "document/file_session.h"
#include "document/safe_file_writer.h"
#include "document/uniform_document.h"

class QWidget;

namespace vantrel {

class UserPrompts;

// File > Open's questions: the file to open, or none.
QString AskFileToOpen(QWidget* owner, const UniformDocument& document, UserPrompts& prompts);

// What a failed write says: unableToOpen where the file could not be opened, else a disk full.
void ReportWriteFailure(QWidget* owner, UserPrompts& prompts, SafeFileWriter::Result result,
                        const QString& path, const QString& unableToOpen);

// File > Save writes over the file the table came from and never creates one; true when written.
bool SaveFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts);

// File > Save As: the file written, or none.
QString SaveFileAs(QWidget* owner, UniformDocument& document, UserPrompts& prompts);

// File > Export Palette: the table's colours into a palette file, never over the table's own.
void ExportPalette(QWidget* owner, UniformDocument& document, UserPrompts& prompts);

// File > Compare With: marks what differs from another table file.
void CompareWithFile(QWidget* owner, UniformDocument& document, UserPrompts& prompts);

// File > Merge: a base and its mods merged into the table as one step; the conflicts open in
// the Merge Conflicts window beside the owner, whose choices pass the gate first.
void MergeFiles(QWidget* owner, UniformDocument& document, UserPrompts& prompts,
                std::function<bool()> gate);

}  // namespace vantrel
