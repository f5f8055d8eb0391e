// SPDX-License-Identifier: MIT
// The File menu's commands: Open's questions, Save, Save As, Export Palette, Compare With, Merge.

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "document/safe_file_writer.h"
#include "document/uniform_document.h"

class QWidget;

namespace vantrel {

class UserPrompts;

// Asks before unsaved changes are dropped for another file; true when they may be.
bool MayDropChanges(QWidget* owner, const UniformDocument& document, UserPrompts& prompts);

// One message naming the files whose first line a byte-order mark may have spoiled.
void WarnOfByteOrderMarks(QWidget* owner, UserPrompts& prompts, const QStringList& paths);
// Asks whether to open a file of wide characters converted; true for Yes.
bool AskToOpenConverted(QWidget* owner, UserPrompts& prompts, const QString& path,
                        WideText encoding);
// Where the game reads the file otherwise than a person sees it, in a few sentences; empty where
// it reads as it looks.
QString ReadingSurprisesNote(const QString& path, const ReadingSurprises& surprises,
                             int entryCount);
// Says that in one message.
void NoteReadingSurprises(QWidget* owner, UserPrompts& prompts, const QString& path,
                          const ReadingSurprises& surprises, int entryCount);

// File > Open's questions: the file to open, or none.
QString AskFileToOpen(QWidget* owner, const UniformDocument& document, UserPrompts& prompts);

// Open's message where a file could not be read; true when it was.
bool ReportRead(QWidget* owner, UserPrompts& prompts, UniformDocument::OpenResult result,
                const QString& path);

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
