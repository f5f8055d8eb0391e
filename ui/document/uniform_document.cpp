// SPDX-License-Identifier: MIT
// The document: the table, its file, its history and what differs from the saved file.

#include "document/uniform_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/editor_words.h"
#include "platform/file_names.h"
#include "table_file.h"

namespace vantrel {
namespace {

// QUndoStack offers a new step to mergeWith only when its id equals that of the step before it and
// is not -1. All nudges share this id, so mergeWith has to tell one burst or field from another.
constexpr int NudgeCommandId = 1;

// The part and channel go in through one two-argument arg call, so a percent sign in either name
// cannot be taken for a later placeholder.
QString FieldStepText(int entry, int column, ColorChannel channel) {
    return UniformDocument::tr("%1 %2 of uniform %3")
        .arg(PartName(column), ChannelName(static_cast<int>(channel)))
        .arg(entry);
}

// One step of the history: uniforms replaced whole, and the field the user sees it in.
class UniformEditCommand : public QUndoCommand {
public:
    // Building the step changes nothing: the table changes when the stack's push runs redo.
    UniformEditCommand(UniformDocument& document,
                       std::vector<UniformDocument::UniformChange> changes, const QString& text,
                       int column, ColorChannel channel, int nudgeBurst)
        : QUndoCommand(text),
          document_(document),
          changes_(std::move(changes)),
          column_(column),
          channel_(channel),
          nudgeBurst_(nudgeBurst) {}

    // A step that also changes how many entries are in use.
    void SetEntryCounts(int before, int after) {
        // Has to be called before the step is pushed, because push runs redo at once. Steps that
        // never call it keep 0 and 0, and then redo and undo leave the count alone.
        entryCountBefore_ = before;
        entryCountAfter_ = after;
    }

    int id() const override { return nudgeBurst_ < 0 ? -1 : NudgeCommandId; }

    // When the stack calls this, the newer nudge has already been redone, so the table holds its
    // value and only the record is joined here. A nudge step carries exactly one change, which is
    // why front() is enough.
    bool mergeWith(const QUndoCommand* other) override {
        const auto& next = static_cast<const UniformEditCommand&>(*other);
        if (next.nudgeBurst_ != nudgeBurst_ || next.column_ != column_ ||
            next.channel_ != channel_ || next.changes_.front().entry != changes_.front().entry)
            return false;
        // The older before is kept: a nudge from 3 to 4 followed by one from 4 to 5 becomes a
        // single step from 3 to 5, and one undo returns to 3.
        changes_.front().after = next.changes_.front().after;
        // Nudged back to where the burst began: nothing is left to undo.
        setObsolete(changes_.front().after == changes_.front().before);
        // True makes the stack delete the newer step, and this one too if it was just marked
        // obsolete.
        return true;
    }

    // Runs for the first doing, from push, as well as for each later redo; done_ tells the two
    // apart, so that stepRevisited stays quiet while the user is making the edit.
    void redo() override {
        // Entries come into use before they change, and go out of use after.
        if (entryCountAfter_ > entryCountBefore_) document_.ApplyEntryCount(entryCountAfter_);
        document_.ApplyChanges(changes_, true);
        if (entryCountAfter_ < entryCountBefore_) document_.ApplyEntryCount(entryCountAfter_);
        if (done_) Revisit();
        done_ = true;
    }

    // The mirror of redo: if the step shortened the table from 64 entries to 60, undo first brings
    // the count back to 64 and then restores the words of the last four.
    void undo() override {
        if (entryCountBefore_ > entryCountAfter_) document_.ApplyEntryCount(entryCountBefore_);
        document_.ApplyChanges(changes_, false);
        if (entryCountBefore_ < entryCountAfter_) document_.ApplyEntryCount(entryCountBefore_);
        Revisit();
    }

private:
    void Revisit() {
        // A step that only changed the number of entries shows where the table ends.
        if (changes_.empty()) return;
        // A step over several uniforms points the user at its first one only.
        emit document_.stepRevisited(changes_.front().entry, column_, channel_);
    }

    UniformDocument& document_;
    // Whole words from before and after, so undo and redo need nothing from the table's present
    // state. Empty when the step only changes the entry count.
    std::vector<UniformDocument::UniformChange> changes_;
    int column_;
    ColorChannel channel_;
    int nudgeBurst_;  // -1: a step that never merges
    int entryCountBefore_ = 0;
    int entryCountAfter_ = 0;
    bool done_ = false;
};

// The first column whose word differs, where an undo or redo of the step shows it.
int FirstDifferentColumn(const UniformWords& before, const UniformWords& after) {
    // The last column is never compared: it is the answer when no earlier one differs, so the
    // result is a valid column even for equal words.
    int column = 0;
    while (column < PartColumnCount - 1 && before[column] == after[column]) ++column;
    return column;
}

}  // namespace

QByteArray TableBytes(const UniformTable& table, const FileLines& fileLines) {
    std::ostringstream output;
    WriteUniformTable(table, fileLines, output);
    return QByteArray::fromStdString(output.str());
}

UniformDocument::UniformDocument(QObject* parent) : QObject(parent) {}

// The history clears itself as it goes, telling of undo steps no longer there: by then its
// listeners, the window that owns this document among them, may be half destroyed.
UniformDocument::~UniformDocument() { history_.blockSignals(true); }

// The count is asked first: with 40 entries in the compared table, entry 45 differs even if the
// unused words stored there happen to match.
bool UniformDocument::UniformDiffers(int entry) const {
    return UniformAbsentFromCompared(entry) ||
           table_.entries[entry] != ComparedTable().entries[entry];
}

bool UniformDocument::OffsetDiffers(int entry, int column, ColorChannel channel) const {
    return UniformAbsentFromCompared(entry) ||
           GetPartOffset(table_, entry, column, channel) !=
               GetPartOffset(ComparedTable(), entry, column, channel);
}

// Compares words only, not entry counts, so an entry beyond the saved count differs only if its
// stored words do.
bool UniformDocument::UniformDiffersFromSaved(int entry) const {
    return table_.entries[entry] != savedTable_.entries[entry];
}

// Keeps its own copy of the table, and sets all three fields before the signal, since listeners
// read ComparedTable and ComparedPath in answer to it.
void UniformDocument::CompareWith(const UniformTable& other, const QString& path) {
    comparedTable_ = other;
    comparing_ = true;
    comparedPath_ = path;
    emit comparedTableChanged();
}

// Does nothing, and signals nothing, when the marks already compare with the file on disk. The
// other table stays in memory, but ComparedTable no longer returns it.
void UniformDocument::CompareWithDisk() {
    if (!comparing_) return;
    comparing_ = false;
    comparedPath_.clear();
    emit comparedTableChanged();
}

// The caller's table, lines and flag are written only once the whole file has been read, so on
// CannotOpen or ReadFailed they keep what they held. Passing null for fileLines also spares the
// reader from collecting them.
UniformDocument::OpenResult UniformDocument::ReadTableFile(const QString& path, UniformTable& table,
                                                           FileLines* fileLines,
                                                           bool* byteOrderMark) {
    std::ifstream input;
    if (!OpenRegularFile(path, input)) return OpenResult::CannotOpen;
    // A fresh table, so that nothing of the previous file shows through lines of this one
    // that hold fewer values.
    UniformTable loaded;
    FileLines loadedLines;
    // The reader reports the mark through a callback; this local observer just remembers that it
    // came.
    struct : TableReadObserver {
        void OnByteOrderMark() override { seen = true; }
        bool seen = false;
    } byteOrderMarkSeen;
    try {
        ReadUniformTable(input, loaded, byteOrderMarkSeen, fileLines ? &loadedLines : nullptr);
    } catch (const TableFileError&) {
        return OpenResult::ReadFailed;
    }
    if (byteOrderMark) *byteOrderMark = byteOrderMarkSeen.seen;
    table = loaded;
    if (fileLines) *fileLines = std::move(loadedLines);
    return OpenResult::Opened;
}

// The table read is passed to Take both as the current and as the saved one, so the document
// starts out unmodified.
UniformDocument::OpenResult UniformDocument::Open(const QString& path) {
    UniformTable loaded;
    FileLines fileLines;
    bool byteOrderMark = false;
    const OpenResult result = ReadTableFile(path, loaded, &fileLines, &byteOrderMark);
    if (result != OpenResult::Opened) return result;
    // Set before Take, whose last step works out the modified state from it.
    convertedFrom_ = WideText::None;
    startedWithByteOrderMark_ = byteOrderMark;
    Take(loaded, path, loaded, fileLines);
    return OpenResult::Opened;
}

WideText UniformDocument::WideTextOf(const QString& path) {
    // Only a regular file, as Open reads: a FIFO would hold the window up.
    std::ifstream input;
    if (!OpenRegularFile(path, input)) return WideText::None;
    char start[4] = {};
    input.read(start, sizeof start);
    // A file shorter than four bytes is judged by the bytes it has: gcount keeps the zero padding
    // out of the view.
    return DetectWideText(std::string_view(start, static_cast<std::size_t>(input.gcount())));
}

// Decodes the whole file in memory and gives the reader UTF-8. As in Open, the table read becomes
// both current and saved table; here it is convertedFrom_ alone that makes the document modified.
UniformDocument::OpenResult UniformDocument::OpenConverted(const QString& path) {
    std::ifstream input;
    if (!OpenRegularFile(path, input)) return OpenResult::CannotOpen;
    std::ostringstream bytes(std::ios::binary);
    bytes << input.rdbuf();
    if (input.bad()) return OpenResult::ReadFailed;
    const std::string raw = bytes.str();
    std::istringstream decoded(WideTextToUtf8(raw, DetectWideText(raw.substr(0, 4))),
                               std::ios::binary);
    UniformTable loaded;
    FileLines fileLines;
    ReadUniformTable(decoded, loaded, fileLines);
    // Has to come before Take: the two tables are equal, so UpdateModified would otherwise find
    // nothing to save.
    convertedFrom_ = DetectWideText(raw.substr(0, 4));
    startedWithByteOrderMark_ = false;
    Take(loaded, path, loaded, fileLines);
    return OpenResult::Opened;
}

// Counts as an edit although no step is pushed. The table and savedTable may differ, in which case
// Take leaves the document modified with an empty history.
void UniformDocument::TakeRecovered(const UniformTable& table, const QString& path,
                                    const UniformTable& savedTable, const FileLines& fileLines) {
    MarkEdited();
    convertedFrom_ = WideText::None;
    startedWithByteOrderMark_ = false;
    Take(table, path, savedTable, fileLines);
}

// The edit methods call this before they check for a change, so editTaken comes ahead of any
// change to the table and also when none follows. Nothing here sets edited_ back to false.
void UniformDocument::MarkEdited() {
    edited_ = true;
    emit editTaken();
}

// The common end of opening, converting and recovering. Tables, lines and path are all in place
// before tableReset goes out, so a listener that reads the document then finds the new file
// throughout.
void UniformDocument::Take(const UniformTable& table, const QString& path,
                           const UniformTable& savedTable, const FileLines& fileLines) {
    table_ = table;
    savedTable_ = savedTable;
    fileLines_ = fileLines;
    // Another file opened: the marks go back to the file on disk.
    comparing_ = false;
    comparedPath_.clear();
    // The old steps hold words of the previous table; undoing one now would write them into the
    // new one.
    history_.clear();
    // Noted before path_ is overwritten, so that opening the same file again resets the table
    // without announcing a new path.
    const bool newPath = path_ != path;
    path_ = path;
    emit tableReset();
    if (newPath) emit pathChanged(path_);
    UpdateModified();
}

// A write that fails returns before any field changes: the document keeps its path, its saved
// table and its modified state. The history is kept on success too, so undoing past a save makes
// the document modified again.
SafeFileWriter::Result UniformDocument::SaveTo(const QString& path) {
    const auto result = writer_->Write(path, TableBytes(table_, fileLines_));
    if (result != SafeFileWriter::Result::Written) return result;
    savedTable_ = table_;
    convertedFrom_ = WideText::None;
    const bool newPath = path_ != path;
    path_ = path;
    emit savedTableChanged();
    // Saving moves the marks only while they compare with the file on disk; another compared file
    // is not touched by it.
    if (!comparing_) emit comparedTableChanged();
    if (newPath) emit pathChanged(path_);
    UpdateModified();
    return result;
}

void UniformDocument::SetOffset(int entry, int column, ColorChannel channel, int value) {
    // The field is set in a copy, which yields the uniform's complete words for the step. The
    // document's own table changes only when the step is redone.
    UniformTable after = table_;
    SetPartOffset(after, entry, column, channel, value);
    PushEdit(entry, after.entries[entry], FieldStepText(entry, column, channel), column, channel,
             -1);
}

// Differs from SetOffset only in passing the current burst. After EndNudges raises it, say from 0
// to 1, the next nudge no longer matches the last step and starts one of its own.
void UniformDocument::NudgeOffset(int entry, int column, ColorChannel channel, int value) {
    UniformTable after = table_;
    SetPartOffset(after, entry, column, channel, value);
    PushEdit(entry, after.entries[entry], FieldStepText(entry, column, channel), column, channel,
             nudgeBurst_);
}

void UniformDocument::SetPartOffsets(int entry, int column, PartOffsets offsets) {
    UniformTable after = table_;
    // Qualified, because the plain name would find this member function and not the free one that
    // works on a table.
    vantrel::SetPartOffsets(after, entry, column, offsets);
    PushEdit(entry, after.entries[entry],
             tr("%1 colour of uniform %2").arg(PartName(column)).arg(entry), column,
             ColorChannel::Red, -1);
}

// Goes back to the file on disk even while the marks compare with another file, and is itself a
// step that can be undone.
void UniformDocument::RevertUniform(int entry) {
    PushEdit(entry, savedTable_.entries[entry], tr("Revert uniform %1").arg(entry),
             FirstDifferentColumn(table_.entries[entry], savedTable_.entries[entry]),
             ColorChannel::Red, -1);
}

// Uniforms that would run past the table's end are dropped. In a table of 64 entries, five
// uniforms pasted at 62 replace 62 and 63, and the step is named for those two.
void UniformDocument::PasteUniforms(int first, const std::vector<UniformWords>& uniforms) {
    MarkEdited();
    std::vector<UniformChange> changes;
    int last = first;
    for (std::size_t i = 0; i < uniforms.size() && first + static_cast<int>(i) < table_.entryCount;
         ++i) {
        // Moves on for equal uniforms as well, so the step's name covers the range pasted and not
        // just the entries that changed.
        last = first + static_cast<int>(i);
        if (uniforms[i] != table_.entries[last])
            changes.push_back({last, table_.entries[last], uniforms[i]});
    }
    PushChanges(std::move(changes), last == first
                                        ? tr("Paste uniform %1").arg(first)
                                        : tr("Paste uniforms %1 to %2").arg(first).arg(last));
}

void UniformDocument::ReplaceUniforms(const UniformTable& table, const std::vector<int>& entries,
                                      const QString& text) {
    MarkEdited();
    std::vector<UniformChange> changes;
    for (const int entry : entries) {
        // Entries outside the table are passed over, and the rest still go into the step.
        if (entry < 0 || entry >= table_.entryCount) continue;
        if (table.entries[entry] != table_.entries[entry])
            changes.push_back({entry, table_.entries[entry], table.entries[entry]});
    }
    PushChanges(std::move(changes), text);
}

void UniformDocument::PushChanges(std::vector<UniformChange> changes, const QString& text) {
    if (changes.empty()) return;
    // Worked out before the changes are moved into the command, which leaves the vector unusable
    // for this.
    const int column = FirstDifferentColumn(changes.front().before, changes.front().after);
    history_.push(
        new UniformEditCommand(*this, std::move(changes), text, column, ColorChannel::Red, -1));
}

void UniformDocument::ReplaceTable(const UniformTable& after, const QString& text) {
    MarkEdited();
    if (after == table_) return;
    std::vector<UniformChange> changes;
    // Runs over the full storage, not just the entries in use, so that words beyond either count
    // also match after and come back on undo.
    for (int entry = 0; entry < MaxUniformEntries; ++entry)
        if (after.entries[entry] != table_.entries[entry])
            changes.push_back({entry, table_.entries[entry], after.entries[entry]});
    // Tables that differ only in length give no changes, and then there is no front() to look at.
    const int column =
        changes.empty() ? 0 : FirstDifferentColumn(changes.front().before, changes.front().after);
    auto* command =
        new UniformEditCommand(*this, std::move(changes), text, column, ColorChannel::Red, -1);
    command->SetEntryCounts(table_.entryCount, after.entryCount);
    history_.push(command);
}

// Called by the history's steps. An equal count returns early, so entryCountChanged always means a
// new length.
void UniformDocument::ApplyEntryCount(int entryCount) {
    if (entryCount == table_.entryCount) return;
    table_.entryCount = entryCount;
    emit entryCountChanged();
    UpdateModified();
}

// Where the edits of a single uniform end up. An edit that leaves the words as they are is
// announced but adds no step, and so keeps whatever could still be redone.
void UniformDocument::PushEdit(int entry, const UniformWords& after, const QString& text,
                               int column, ColorChannel channel, int nudgeBurst) {
    MarkEdited();
    if (after == table_.entries[entry]) return;
    history_.push(new UniformEditCommand(*this, {{entry, table_.entries[entry], after}}, text,
                                         column, channel, nudgeBurst));
}

void UniformDocument::ApplyChanges(const std::vector<UniformChange>& changes, bool forward) {
    for (const UniformChange& change : changes) {
        const UniformWords& words = forward ? change.after : change.before;
        // The signals wait until all columns of the uniform are written, so a listener never reads
        // a half-changed uniform.
        std::vector<std::pair<int, ColorChannel>> changed;
        for (int column = 0; column < PartColumnCount; ++column) {
            // Offsets are read before and after the word is replaced, because one word holds three
            // channels: if only green moved, only green is signalled.
            const PartOffsets was = GetPartOffsets(table_, change.entry, column);
            table_.entries[change.entry][column] = words[column];
            const PartOffsets now = GetPartOffsets(table_, change.entry, column);
            if (was.red != now.red) changed.emplace_back(column, ColorChannel::Red);
            if (was.green != now.green) changed.emplace_back(column, ColorChannel::Green);
            if (was.blue != now.blue) changed.emplace_back(column, ColorChannel::Blue);
        }
        for (const auto& [column, channel] : changed)
            emit offsetChanged(change.entry, column, channel);
        emit uniformChanged(change.entry);
    }
    // Once, after the last uniform, so modifiedChanged does not flicker in the middle of a step.
    UpdateModified();
}

// Compares whole tables each time instead of counting steps, and signals only when the answer
// turns.
void UniformDocument::UpdateModified() {
    const bool modified = table_ != savedTable_ || convertedFrom_ != WideText::None;
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

}  // namespace vantrel
