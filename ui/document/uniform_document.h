// SPDX-License-Identifier: MIT
// The document: the table, its file, its history and what differs from the saved file.

#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <vector>

#include "document/safe_file_writer.h"
#include "table_file.h"
#include "uniform_table.h"

namespace vantrel {

// The table as the file's writer writes it, with the user's lines where they stood.
QByteArray TableBytes(const UniformTable& table, const FileLines& fileLines = {});

// The table being edited, the table as the file on disk holds it, the file's path and the
// history of edits, and the file's own lines that are the user's (comments, and whatever follows
// the table), which Save writes back where they stood. Modified means that the two tables differ,
// so undoing back to the file, or putting a value back by hand, leaves nothing to save; a table
// converted from wide characters is modified until saved. The marks
// of what changed compare with the compared table: the file on disk, unless the user chose another
// file to compare with.
class UniformDocument : public QObject {
    Q_OBJECT

public:
    enum class OpenResult { Opened, CannotOpen, ReadFailed };

    explicit UniformDocument(QObject* parent = nullptr);
    ~UniformDocument() override;

    const UniformTable& Table() const { return table_; }
    const UniformTable& SavedTable() const { return savedTable_; }
    const QString& Path() const { return path_; }
    const FileLines& LinesRead() const { return fileLines_; }
    bool IsModified() const { return modified_; }
    // Whether an edit was ever taken, even one that changed nothing.
    bool HasBeenEdited() const { return edited_; }
    // Against the compared table; a uniform that a shorter compared table lacks differs whole.
    bool UniformDiffers(int entry) const;
    bool UniformAbsentFromCompared(int entry) const { return entry >= ComparedTable().entryCount; }
    bool OffsetDiffers(int entry, int column, ColorChannel channel) const;
    // Against the file on disk, whatever is compared.
    bool UniformDiffersFromSaved(int entry) const;
    const UniformTable& ComparedTable() const { return comparing_ ? comparedTable_ : savedTable_; }
    // The other file the marks compare with; empty while they compare with the file on disk.
    const QString& ComparedPath() const { return comparedPath_; }
    void CompareWith(const UniformTable& other, const QString& path);
    void CompareWithDisk();
    QUndoStack& History() { return history_; }

    // How Save and Save As reach the disk; not owned.
    void SetFileWriter(SafeFileWriter& writer) { writer_ = &writer; }
    SafeFileWriter& Writer() { return *writer_; }

    // Only regular files are read (a link to one is followed), so that a FIFO or a device
    // cannot hold the window up. A file that cannot be read whole leaves everything as it was.
    OpenResult Open(const QString& path);
    // Reads a table file as Open does, without making it the document's; byteOrderMark tells
    // whether the reader met one at its start.
    static OpenResult ReadTableFile(const QString& path, UniformTable& table,
                                    FileLines* fileLines = nullptr, bool* byteOrderMark = nullptr);
    // Text of wider characters than the game reads, told by the file's first bytes.
    static WideText WideTextOf(const QString& path);
    // Opens a file of wide characters decoded (comments beyond ASCII in UTF-8), as a table
    // that stays unsaved until a save writes it as single-byte text.
    OpenResult OpenConverted(const QString& path);
    // The encoding of the file the table was converted from, until it is saved.
    WideText ConvertedFrom() const { return convertedFrom_; }
    // The reader takes a UTF-8 byte-order mark for ordinary text: the first line then counts as
    // a data line, and every uniform after it moves down by one. Whether the file Open read last
    // started with one.
    bool StartedWithByteOrderMark() const { return startedWithByteOrderMark_; }
    // A table brought back after a crash: path (possibly empty) is its file, savedTable what
    // that file holds; the history starts empty, as after Open.
    void TakeRecovered(const UniformTable& table, const QString& path,
                       const UniformTable& savedTable, const FileLines& fileLines);
    // The file's own lines as another program left them, where its table is still the saved one.
    void TakeLinesRead(const FileLines& fileLines) { fileLines_ = fileLines; }
    // On success path becomes the document's file and the table as saved.
    SafeFileWriter::Result SaveTo(const QString& path);

    // Each of these is one step of the history, unless it changes nothing.
    void SetOffset(int entry, int column, ColorChannel channel, int value);
    // Nudges of one field merge into one step until EndNudges.
    void NudgeOffset(int entry, int column, ColorChannel channel, int value);
    void EndNudges() { ++nudgeBurst_; }
    void SetPartOffsets(int entry, int column, PartOffsets offsets);
    void RevertUniform(int entry);
    // Replaces entries from first on, as many as there are uniforms and entries, in one step.
    void PasteUniforms(int first, const std::vector<UniformWords>& uniforms);
    // The whole table becomes after, its length included, in one step named text.
    void ReplaceTable(const UniformTable& after, const QString& text);
    // Takes the entries' words from table, whose entry count is the document's, in one step
    // named text.
    void ReplaceUniforms(const UniformTable& table, const std::vector<int>& entries,
                         const QString& text);

    // What one step does to one uniform.
    struct UniformChange {
        int entry;
        UniformWords before;
        UniformWords after;
    };
    // The history's steps come through here; a step may change the number of entries too.
    void ApplyChanges(const std::vector<UniformChange>& changes, bool forward);
    void ApplyEntryCount(int entryCount);

signals:
    void offsetChanged(int entry, int column, vantrel::ColorChannel channel);
    void uniformChanged(int entry);
    // A file was opened: everything may be new.
    void tableReset();
    // The table on disk changed: every mark of a difference may be new.
    void savedTableChanged();
    // The marks compare with another table (the file on disk, or another file) now.
    void comparedTableChanged();
    // A step changed how many entries are in use.
    void entryCountChanged();
    void pathChanged(const QString& path);
    void modifiedChanged(bool modified);
    // An edit was taken, even one that changed nothing.
    void editTaken();
    // An undo or redo (not the first doing of a step) touched this field.
    void stepRevisited(int entry, int column, vantrel::ColorChannel channel);

private:
    void PushChanges(std::vector<UniformChange> changes, const QString& text);
    void MarkEdited();
    void Take(const UniformTable& table, const QString& path, const UniformTable& savedTable,
              const FileLines& fileLines);
    void PushEdit(int entry, const UniformWords& after, const QString& text, int column,
                  ColorChannel channel, int nudgeBurst);
    void UpdateModified();

    UniformTable table_;
    UniformTable savedTable_;
    WideText convertedFrom_ = WideText::None;
    bool startedWithByteOrderMark_ = false;
    UniformTable comparedTable_;
    FileLines fileLines_;
    bool comparing_ = false;
    QString comparedPath_;
    QString path_;
    bool modified_ = false;
    bool edited_ = false;
    QUndoStack history_;
    SafeFileWriter ownWriter_;
    SafeFileWriter* writer_ = &ownWriter_;
    int nudgeBurst_ = 0;
};

}  // namespace vantrel
