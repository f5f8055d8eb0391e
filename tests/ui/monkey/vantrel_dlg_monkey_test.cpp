// SPDX-License-Identifier: MIT
// A seeded monkey on the real window: random keys, clicks, menu commands, file choices and
// answers, with the window's state checked after every action against what the actions alone
// say it must be.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/vantrel_dlg.h"
#include "commands/file_commands.h"
#include "document/recovery_store.h"
#include "document/safe_file_writer.h"
#include "gimp_palette.h"
#include "look_alike.h"
#include "palette_file.h"
#include "platform/editor_words.h"
#include "platform/qt_user_prompts.h"
#include "platform/user_prompts.h"
#include "separation.h"
#include "swatch.h"
#include "table_file.h"
#include "ui_test_support.h"
#include "widgets/color_view.h"
#include "widgets/swatch_strip.h"
#include "windows/about_dlg.h"
#include "windows/figure_window.h"
#include "windows/overview_window.h"
#include "windows/separate_dialog.h"

namespace vantrel {
namespace {

// The seed and the number of actions can be set from the environment, by VANTREL_MONKEY_SEED and
// VANTREL_MONKEY_ACTIONS; a failure prints both, so a run can be repeated up to the action that
// failed.
constexpr std::uint64_t DefaultSeed = 20240611;
// This is also the threshold in Run from which every listed path must have been reached. A shorter
// run, such as the replay of a failure, skips that demand.
constexpr long DefaultActions = 100000;
// Fields are numbered column by column: field / ColorChannelCount is the column and field %
// ColorChannelCount the channel. With three channels to a column, field 7 is channel 1 of column
// 2. The steps, the focus and the marks all use this numbering.
constexpr int FieldCount = PartColumnCount * ColorChannelCount;

// NextPrompt compares whole texts, so each of these must match what the window shows character for
// character. A reworded message in the editor needs the same change here.
const QString LoadQuestion = QStringLiteral(
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?");
const QString ExitQuestion =
    QStringLiteral("You have unsaved changes. Are you sure you want to exit?");
const QString UnableToOpen = QStringLiteral("Error: Unable to open file.");
const QString UnableToSave = QStringLiteral("Error: Unable to save file.");
const QString ExportOverTable =
    QStringLiteral("The palette would replace the open table. Choose another file.");

// This is the error expected when FlakyWriter breaks off a write on request. It comes through
// ShowError, while a place that cannot be written at all is reported through ShowMessage.
QString DiskFull(const QString& path) {
    return QStringLiteral("Disk full while accessing %1.").arg(path);
}

// Reads an unsigned decimal number. An unset variable reads as an empty byte array, which does not
// parse, so it gives the fallback just as text that is no number does. A 0 does parse: with 0
// actions the window opens and closes and no action runs.
template <typename T>
T FromEnvironment(const char* name, T fallback) {
    bool ok = false;
    const qulonglong value = qgetenv(name).toULongLong(&ok);
    return ok ? static_cast<T>(value) : fallback;
}

// Every save is synced to the disk; thousands of them cost nothing in memory.
QString WorkFolderTemplate() {
    // QTemporaryDir replaces the six X's with characters of its own, so runs side by side get
    // different folders. Where there is no writable /dev/shm the system's temporary folder is used
    // instead.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString name = QStringLiteral("vantrel-monkey-XXXXXX");
    return memory.isDir() && memory.isWritable() ? memory.filePath() + '/' + name
                                                 : QDir::temp().filePath(name);
}

// The same sequence from the same seed on every machine, which std's distributions do not
// promise.
class Random {
public:
    // The C++ standard fixes the numbers mt19937_64 gives for a seed. The methods below only add
    // integer arithmetic to them, so the whole sequence is fixed too.
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // The bound must be above 0, since a bound of 0 would divide by zero. Callers that draw from
    // something that may be empty, such as a list of uniforms, test for that first.
    int Below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound)); }
    // Both ends are included: Between(-36, 36) is -36 + Below(73), so it gives -36 to 36.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int chance) { return Below(100) < chance; }
    // The result refers into the vector passed in, which must not be empty. Where the vector is a
    // temporary written in the call, the reference is good only to the end of that statement, so
    // such callers copy the item.
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<int>(items.size()))];
    }

private:
    std::mt19937_64 engine_;
};

// What a field's text stands for, worked out apart from the editor: leading blanks, one sign,
// the decimal digits up to the first other character, saturated.
std::int64_t ReferenceValue(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    int i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
    // Just one sign is taken. In "--5" the second sign is no digit, so the number ends there and
    // the value is 0; "-" alone is 0 as well, and " 07" is 7.
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    std::int64_t value = 0;
    // The cap of 2^40 keeps the product by ten within 64 bits however many digits follow. It lies
    // far above anything a field may hold, so a capped value is still refused. No bits are cut off
    // either: "65541" stays 65541 and is refused, where its low 16 bits alone would be an
    // acceptable 5.
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (bytes[i] - '0'), std::int64_t{1} << 40);
    return negative ? -value : value;
}

// Channel n of a column is byte 2 - n of the column's word.
int ByteShift(int field) { return 8 * (2 - field % ColorChannelCount); }

// Replaces one byte of the column's word. Field 4 is channel 1 of column 1, so its shift is 8;
// storing -3 puts 0xFD into bits 8 to 15 and leaves the rest as it was.
void StoreOffset(UniformTable& table, int entry, int field, std::int64_t value) {
    PartColor& word = table.entries[entry][field / ColorChannelCount];
    // The mask clears just the byte being stored. Byte 3, which no field shows but a file may
    // fill, comes through unchanged, and ChangeCameThroughAField checks that the window keeps it
    // too.
    const std::uint32_t others = static_cast<std::uint32_t>(word) & ~(0xFFu << ByteShift(field));
    const std::uint32_t offset = (static_cast<std::uint32_t>(value) & 0xFFu) << ByteShift(field);
    word = static_cast<PartColor>(others | offset);
}

// The cast to a signed byte restores the sign: 0xFD gives -3 and 0x1F gives 31. A file may hold
// bytes outside what a field accepts, so this can return anything from -128 to 127.
std::int8_t OffsetOf(const UniformTable& table, int entry, int field) {
    const auto word = static_cast<std::uint32_t>(table.entries[entry][field / ColorChannelCount]);
    return static_cast<std::int8_t>((word >> ByteShift(field)) & 0xFFu);
}

// The result is the object name by which NewWindow finds the line edit. It also names the field in
// the trail and in failures.
QString FieldName(int field) {
    return OffsetFieldName(field / ColorChannelCount,
                           static_cast<ColorChannel>(field % ColorChannelCount));
}

// The expected bytes come from the editor's own writer. What ExpectSaved learns from them is that
// the complete output for the expected table and lines reached the file, and nothing else did.
QByteArray WrittenForm(const UniformTable& table, const FileLines& fileLines = {}) {
    std::ostringstream output;
    WriteUniformTable(table, fileLines, output);
    return QByteArray::fromStdString(output.str());
}

// Reads a file the way the window is expected to. The model uses it for a newly opened file and
// ExpectSaved uses it to check a save. Pass fileLines where the file's own lines matter, as a
// later save must write them back.
UniformTable ReadBack(const QString& path, FileLines* fileLines = nullptr) {
    UniformTable table;
    // Binary mode hands the reader the bytes as they are on every platform, carriage returns and
    // the 0x1A of some generated files included.
    std::ifstream input(QFile::encodeName(path).toStdString(), std::ios::binary);
    FileLines ignored;
    ReadUniformTable(input, table, fileLines ? *fileLines : ignored);
    return table;
}

// Words as other programs write them, byte 3 and bit 31 included.
QByteArray RandomToken(Random& random) {
    // A few tokens are broken on purpose. They reach the reader in files only; the clipboard's
    // words come from CleanToken and RandomClipboard, which must know exactly what is wrong with
    // them.
    if (random.Percent(3)) return random.Pick<QByteArray>({"zz", "#", "-", "+", "0x", "g7"});
    // Mostly an offset a field could hold, as its two's complement byte, so -1 becomes 0xFF. The
    // other draws take any byte, which puts offsets in the table that no field would accept.
    const auto offset = [&random] {
        return random.Percent(85) ? random.Between(OffsetMin, OffsetMax) & 0xFF : random.Below(256);
    };
    // The first byte drawn ends up highest: 1, -1 and 0 give 0x01FF00.
    std::uint32_t word = 0;
    for (int byte = 0; byte < 3; ++byte) word = (word << 8) | offset();
    if (random.Percent(10)) word |= static_cast<std::uint32_t>(random.Between(1, 0xFF)) << 24;
    // One word in four spellings: 0x01FF00 is written "0x01FF00", "0x1ff00", "1FF00" or
    // "+0X0001ff00". With and without prefix, sign, padding and capitals, they stand for the same
    // number.
    const char* const forms[] = {"0x%06X", "0x%x", "%X", "+0X%08x"};
    return QString::asprintf(forms[random.Below(4)], word).toLatin1();
}

// Builds a table file from valid and damaged lines. Nothing here says what the result should mean:
// the model reads the written file back with ReadBack, so any mixture will do.
QByteArray RandomTableFile(Random& random) {
    // The counts run from no data lines at all, which can leave the table without entries and the
    // fields disabled, to a file of 200 lines.
    const int dataLines = random.Pick<int>({0, 1, 2, 3, 7, 40, 192, 200});
    const QByteArray lineEnd = random.Percent(50) ? "\r\n" : "\n";
    QByteArray text;
    if (random.Percent(30)) text += "# uniforms" + lineEnd;
    for (int line = 0; line < dataLines; ++line) {
        if (random.Percent(4)) text += "# more" + lineEnd;
        // Most lines have one word for each part. The others have 0 to 10, so the reader meets
        // empty, short and overlong lines as well.
        const int tokens = random.Percent(85) ? PartColumnCount : random.Between(0, 10);
        for (int k = 0; k < tokens; ++k) {
            if (k > 0) text += random.Pick<QByteArray>({", ", ", ", ",", " ", " ,, "});
            text += RandomToken(random);
        }
        text += lineEnd;
    }
    // The 0x1A byte stands in a literal of its own because a hex escape takes every hex digit that
    // follows it: written together, the "0" of "0x1F1F1F" would become part of the escape.
    if (random.Percent(5)) text += QByteArray("\x1a") + "0x1F1F1F, after the end";
    // Taking off the last line end gives files whose final line is not terminated.
    if (random.Percent(20) && text.endsWith(lineEnd)) text.chop(lineEnd.size());
    return text;
}

// The bytes as UTF-16 with its byte-order mark, each a character of its own.
QByteArray Utf16(const QByteArray& bytes) {
    // The byte-order mark FF FE says little-endian, so each byte is followed by a zero byte: "0x"
    // becomes FF FE 30 00 78 00.
    QByteArray wide("\xFF\xFE", 2);
    for (const char c : bytes) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The detection gets the first four bytes at most, and min keeps the view inside a file shorter
// than that, down to an empty one.
WideText WideTextIn(const QByteArray& bytes) {
    return DetectWideText(std::string_view(
        bytes.constData(), static_cast<std::size_t>(std::min<qsizetype>(bytes.size(), 4))));
}

// Mixes values a field accepts with values and texts it must refuse or cut short. Every list entry
// has a defined meaning in ReferenceValue, so the model can foretell each commit.
QString RandomFieldText(Random& random) {
    static const std::vector<const char*> oddities = {"32",         "-32",         "100",
                                                      "-128",       "127",         "128",
                                                      "255",        "256",         "-256",
                                                      "65536",      "65541",       "65505",
                                                      "-65531",     "99999999999", "-99999999999",
                                                      "2147483648", "-2147483649", "4294967301",
                                                      "",           "-",           "+",
                                                      " ",          "abc",         "0x1F",
                                                      "1e3",        "--5",         "+-5",
                                                      "5x",         "x5",          " 07",
                                                      "+5",         "\u00a04",     "\u00e9",
                                                      "\u4e2d",     "\u0663",      "\u00bd"};
    // The range goes a little past the -31 to 31 a field accepts, so 63 of its 73 values are
    // accepted and ten are refused.
    if (random.Percent(65)) return QString::number(random.Between(-36, 36));
    QString text;
    // Two pieces may join into a text that neither is alone: "-" and "5x" give "-5x", which stands
    // for -5. Two empty pieces give an empty text, which stands for 0.
    for (int piece = random.Between(1, 2); piece > 0; --piece)
        text += QString::fromUtf8(random.Pick(oddities));
    return text;
}

// QTest types ASCII only; any other character comes as a key event that carries it as text.
void TypeCharacters(QWidget* widget, const QString& text) {
    // Each character of the texts used here is a single UTF-16 unit, so sending unit by unit never
    // splits one.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The name is what the trail prints for the key, so that a failure can be followed by hand.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys pressed inside a field. TypeText expects the focus to stay where it is after all of them
// except Ctrl+Z and Ctrl+Shift+Z in a field without typed text, which step through the table's
// history.
const std::vector<Key> EditingKeys = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
};

// These move the selection, both in the closed index list and in its dropped view. The closed list
// changes the entry at each key, the dropped one only when the choice is confirmed.
const std::vector<Key> ListKeys = {
    {Qt::Key_Down, Qt::NoModifier, "Down"},     {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_PageDown, Qt::NoModifier, "PgDn"}, {Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},     {Qt::Key_End, Qt::NoModifier, "End"},
};

// Answers at random and keeps what was shown, with the answers given.
class MonkeyPrompts : public UserPrompts {
public:
    using Kind = PromptKind;
    // What the members mean depends on the kind. The text is the question, message or caption, or
    // the chosen colour's name; yes is the answer, or that a colour was accepted; the path is the
    // file dialogs' result and is empty for Cancel.
    struct Shown {
        Kind kind;
        QString text;
        bool yes = false;  // for a recovery question: Recover
        QString path;
    };

    // In the order shown. BeginAction empties the list, and NextPrompt takes the items one after
    // another. A pointer to an item lasts only until the next prompt, because adding one may move
    // the vector's storage.
    std::vector<Shown> shown;
    // Each of these functions must be set before the window can call the prompt that uses it,
    // since calling an empty std::function throws. The Monkey sets the first five when it is
    // constructed and the two colour ones in PickColor.
    std::function<bool()> answer;
    std::function<int()> answerWay;  // a click on Yes or No, Enter or Escape
    std::function<bool()> recover;   // else Discard
    std::function<QString()> choosePath;
    std::function<QString()> choosePalette;
    // Points at a few colours, then gives one or none (Cancel).
    std::function<std::vector<QColor>()> pointColors;
    std::function<bool()> acceptColor;

    // The answer is drawn when the question comes, from the generator that also chooses the
    // actions. One question more or fewer therefore changes everything drawn after it, which is
    // how a run with a changed editor soon takes a different course from the same seed.
    bool AskYesNo(QWidget*, const QString& question) override {
        shown.push_back({Kind::Question, question, answer(), QString()});
        return shown.back().yes;
    }
    // Answered in the real box: a click on Yes or No, or a key that may have been pressed once
    // too often, Enter or Escape. Neither key ever discards the edits.
    bool AskDiscardEdits(QWidget* owner, const QString& question) override {
        // The way runs from 0 to 3: a click on Yes, a click on No, Enter, Escape. The answer has
        // to be arranged before the box is shown, because the call that shows it returns only
        // after the box was answered.
        const int way = answerWay();
        WhenModalOpens([way](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) return;
            if (way < 2)
                QTest::mouseClick(box->button(way == 0 ? QMessageBox::Yes : QMessageBox::No),
                                  Qt::LeftButton);
            else
                QTest::keyClick(box, way == 2 ? Qt::Key_Return : Qt::Key_Escape);
        });
        // Remembered before the box opens, because afterwards nothing tells which window had the
        // activation.
        QWidget* active = QApplication::activeWindow();
        const bool yes = boxes_.AskDiscardEdits(owner, question);
        // As a desktop does once a box over a window ends; the offscreen platform does not.
        if (active) QApplication::setActiveWindow(active);
        if (way >= 2 && yes) ADD_FAILURE() << "a key at a question discarded the edits";
        shown.push_back({Kind::Question, question, yes, QString()});
        return yes;
    }
    // Answered without a real box. The flag recorded is the same one the window gets as its
    // answer, so KillAndRestart can follow either branch.
    RecoveryAnswer AskRecover(QWidget*, const QString& question) override {
        shown.push_back({Kind::RecoveryQuestion, question, recover(), QString()});
        return shown.back().yes ? RecoveryAnswer::Recover : RecoveryAnswer::Discard;
    }
    // A message needs no answer, but it is recorded like a question: an action must claim it
    // through NextPrompt, or Verify reports it as shown where nothing was due.
    void ShowMessage(QWidget*, const QString& message) override {
        shown.push_back({Kind::Message, message, false, QString()});
    }
    void ShowError(QWidget*, const QString& message) override {
        // A failing writer fails the recovery copy's writes too, whenever their second comes.
        if (message.startsWith("Your edits are not being kept for recovery")) return;
        shown.push_back({Kind::Error, message, false, QString()});
    }
    // An empty path stands for Cancel, here and in the other file dialogs. The path is recorded so
    // that the action can later work out what the window should have done with it.
    QString GetOpenPath(QWidget*) override {
        shown.push_back({Kind::OpenDialog, QString(), false, choosePath()});
        return shown.back().path;
    }
    QString GetSaveAsPath(QWidget*) override {
        shown.push_back({Kind::SaveAsDialog, QString(), false, choosePath()});
        return shown.back().path;
    }
    QString GetExportPath(QWidget*) override {
        shown.push_back({Kind::ExportDialog, QString(), false, choosePath()});
        return shown.back().path;
    }
    // Import draws from its own list, which holds palettes in several formats and a few names that
    // must be refused.
    QString GetImportPath(QWidget*) override {
        shown.push_back({Kind::ImportDialog, QString(), false, choosePalette()});
        return shown.back().path;
    }
    QString GetTablePath(QWidget*, const QString& caption) override {
        shown.push_back({Kind::TableDialog, caption, false, choosePath()});
        return shown.back().path;
    }
    // Returns no paths, as a cancelled dialog would. No action expects this dialog, so if it ever
    // opens the record left here makes Verify fail.
    QStringList GetTablePaths(QWidget*, const QString& caption) override {
        shown.push_back({Kind::TablesDialog, caption, false, QString()});
        return {};
    }
    // The chosen colour goes back through color only on acceptance. The preview is called for each
    // colour pointed at, accepted or not, so a window that kept a previewed colour after Cancel
    // would fail the comparison of tables in Verify.
    bool GetColor(QWidget*, QColor& color,
                  const std::function<void(const QColor&)>& preview) override {
        const std::vector<QColor> pointed = pointColors();
        for (const QColor& each : pointed) preview(each);
        const bool ok = !pointed.empty() && acceptColor();
        // The colour is kept by its name, as in "#1e90ff", from which PickColor makes the same
        // colour again to work out the expected offsets.
        shown.push_back({Kind::ColorDialog, ok ? pointed.back().name() : QString(), ok, QString()});
        if (ok) color = pointed.back();
        return ok;
    }

private:
    // The program's real boxes, used for the question about discarding edits, where what the keys
    // do is itself under test.
    QtUserPrompts boxes_;
};

// One phrase for a prompt, used in the trail and, by NextPrompt, to say what was expected beside
// what came. Long questions are cut to 40 characters to keep the trail readable.
std::string Describe(const MonkeyPrompts::Shown& shown) {
    using Kind = MonkeyPrompts::Kind;
    switch (shown.kind) {
        case Kind::Question:
            return "question \"" + shown.text.left(40).toStdString() + "...\" answered " +
                   (shown.yes ? "Yes" : "No");
        case Kind::RecoveryQuestion:
            return "recovery question \"" + shown.text.toStdString() + "\" answered " +
                   (shown.yes ? "Recover" : "Discard");
        case Kind::Message:
            return "message \"" + shown.text.toStdString() + "\"";
        case Kind::Error:
            return "error \"" + shown.text.toStdString() + "\"";
        case Kind::ColorDialog:
            return "colour dialog: " + (shown.yes ? shown.text.toStdString() : "cancelled");
        case Kind::TablesDialog:
            return "dialog \"" + shown.text.toStdString() + "\"";
        case Kind::OpenDialog:
        case Kind::SaveAsDialog:
        case Kind::ExportDialog:
        case Kind::ImportDialog:
        case Kind::TableDialog:
            return std::string(shown.kind == Kind::OpenDialog     ? "Open"
                               : shown.kind == Kind::SaveAsDialog ? "Save As"
                               : shown.kind == Kind::ExportDialog ? "Export"
                               : shown.kind == Kind::ImportDialog ? "Import"
                                                                  : shown.text.toStdString()) +
                   " dialog: " +
                   (shown.path.isEmpty() ? "cancelled"
                                         : QFileInfo(shown.path).fileName().toStdString());
    }
    // Reached for a kind without a case above, which then adds nothing to the text.
    return {};
}

// Fails halfway through on request, as a full disk does.
class FlakyWriter : public SafeFileWriter {
public:
    // Stays set until BeginAction clears it, so every write during one action fails, not just the
    // first. The actions that save set it before they choose the command.
    bool failNext = false;

protected:
    bool WriteBytes(QIODevice& file, const QByteArray& bytes) override {
        if (!failNext) return SafeFileWriter::WriteBytes(file, bytes);
        // Half the bytes really are written before the failure: of 100 bytes, 50 arrive. The
        // actions then demand through ExpectPlacesAsBefore that the old file still holds its old
        // bytes and that no temporary file is left.
        file.write(bytes.left(bytes.size() / 2));
        return false;
    }
};

// How a name in the work folder stands.
struct PlaceState {
    // A name that cannot be opened for reading counts as Missing too, since StateOf has nothing
    // else to say about it.
    enum Kind { Missing, Folder, File } kind = Missing;
    QByteArray bytes;
    // Folders carry no bytes, so two folders are equal whatever they contain. Files are equal only
    // byte for byte, and comparing times or sizes would miss a rewrite.
    bool operator==(const PlaceState& other) const {
        return kind == other.kind && bytes == other.bytes;
    }
    bool operator!=(const PlaceState& other) const { return !(*this == other); }
};

PlaceState StateOf(const QString& path) {
    // The folder test comes first because opening a folder for reading fails, which would make it
    // look like a missing name.
    if (QFileInfo(path).isDir()) return {PlaceState::Folder, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return {PlaceState::File, file.readAll()};
}

// What the window must hold, worked out from the user's actions alone.
struct Expected {
    // Changes to the table go through ExpectStep or ExpectRevisit, which also keep the texts of
    // the fields and the history in step. Only opening, recovering and starting a window set it
    // directly, and they call ShowEntry afterwards.
    UniformTable table;
    UniformTable savedTable;  // as last opened or saved
    FileLines fileLines;      // the file's own lines, which every save writes back where they stood
    // A table converted from UTF-16 is unsaved until a save writes it as single-byte text.
    bool converted = false;
    // The saved table decides, not the history: an edit undone by typing the old value again
    // leaves nothing unsaved, while a converted table is unsaved even though it equals savedTable.
    bool Modified() const { return table != savedTable || converted; }
    std::optional<UniformTable> compared;  // another file's table the marks compare with
    // The marks and Save look at different tables while a comparison is on. This is the one for
    // the bold entries and fields; Modified goes on using savedTable.
    const UniformTable& Marked() const { return compared ? *compared : savedTable; }
    // Stands for both Save and Save As. An open, a recovery or the first accepted change turns it
    // on, and nothing but a new window turns it off again, not even undoing every change.
    bool saveEnabled = false;
    // It is -1 when the table has no entries; the fields are then empty and disabled.
    int entry = 0;
    // Empty for a new table that was never opened or saved. Save then has nowhere to write and
    // reports that it cannot.
    QString path;
    QByteArray diskBytes;  // the file's bytes as the window last read, wrote or took them
    std::array<QString, FieldCount> shown;  // what a show or an accepted commit put in each field
    int editedField = -1;                   // the one field that may hold other, typed text
    // Counted over the life of one window, like beeps_, so a beep too many or too few shows at the
    // action that caused it.
    int beeps = 0;
    QWidget* focus = nullptr;  // where the focus must be; anywhere among the controls if null
    bool closes = false;
};

// Runs the window and a model of it side by side. Each round BeginAction notes the state, Act
// performs one weighted action, and that action sends real input, lets the event loop settle and
// then replays in expected_ what should have happened, claiming the prompts it accounts for.
// Verify compares the two and names any difference. The first failure ends the run, because the
// model is worthless once the two have parted.
class Monkey {
public:
    Monkey(std::uint64_t seed, long actions)
        : seed_(seed),
          actions_(actions),
          random_(seed),
          wideFiles_(seed + 1),
          folder_(WorkFolderTemplate()) {
        // These lambdas draw from random_, so one seed fixes the answers along with the actions.
        // They hold this object's address, which is why it must stay where it was constructed.
        prompts_.answer = [this] { return random_.Percent(50); };
        prompts_.answerWay = [this] { return random_.Below(4); };
        prompts_.recover = [this] { return random_.Percent(80); };
        // One dialog in ten is cancelled. The others return any of the known places, including the
        // folder and the path in a folder that does not exist, where opening and saving must fail.
        prompts_.choosePath = [this] {
            return random_.Percent(10) ? QString() : folder_.filePath(random_.Pick(PlaceNames()));
        };
        prompts_.choosePalette = [this] {
            return random_.Percent(10) ? QString() : folder_.filePath(random_.Pick(PaletteNames()));
        };
    }

    // Sets up the files, runs the actions and, at full length, checks that they reached the paths
    // they are meant to test. An unusable folder ends it at once.
    void Run() {
        ASSERT_TRUE(folder_.isValid());
        // Every file name exists at the start. ChangeFiles later removes some, rewrites some and
        // puts folders in place of others.
        for (const QString& name : FileNames()) WriteFile(folder_.filePath(name));
        WritePalettes();
        QDir(folder_.path()).mkdir(QStringLiteral("folder"));
        NewWindow();
        // Counting from 1 makes number_, when an action fails, exactly the number of actions that
        // reaches it again.
        for (number_ = 1; number_ <= actions_; ++number_) {
            BeginAction();
            Act();
            if (!Verify()) break;
        }
        // The window is destroyed first and the events it left behind are run while the rest of
        // the monkey still exists.
        dialog_.reset();
        QApplication::processEvents();
        if (failed_) return;
        std::cout << "monkey: seed " << seed_ << ", " << actions_ << " actions;";
        // The counts come from a sorted map, so two runs can be compared line by line.
        for (const auto& [what, count] : stats_) std::cout << " " << what << " " << count << ";";
        std::cout << "\n";
        // Asked only of a run long enough to reach even the rare actions. EXPECT_GT goes on after
        // a failure, so all the paths that were missed are named at once.
        if (actions_ >= DefaultActions) {
            // A monkey that no longer reaches these paths tests nothing there.
            for (const char* what : {"commit accepted",
                                     "commit refused",
                                     "open read",
                                     "open failed",
                                     "opened converted",
                                     "conversion declined",
                                     "save written",
                                     "save failed",
                                     "save as written",
                                     "save as failed",
                                     "closed after Yes",
                                     "kept after No",
                                     "entry chosen",
                                     "about box",
                                     "undo",
                                     "redo",
                                     "nudge",
                                     "colour picked",
                                     "reverted",
                                     "undone to the start",
                                     "vision",
                                     "overview chose",
                                     "exported",
                                     "export refused",
                                     "copied",
                                     "pasted",
                                     "paste refused",
                                     "dropped",
                                     "reloaded",
                                     "reload declined",
                                     "figure clicked",
                                     "pinned",
                                     "imported",
                                     "import refused",
                                     "inexact colours",
                                     "compared",
                                     "compared with disk",
                                     "made distinct",
                                     "separated",
                                     "separate cancelled",
                                     "recovered",
                                     "recovery discarded",
                                     "nothing to recover"})
                EXPECT_GT(stats_[what], 0) << what;
        }
    }

private:
    // The weight is relative: an action is chosen with a chance of its weight over the sum of them
    // all.
    struct Action {
        const char* name;
        int weight;
        void (Monkey::*perform)();
    };

    static const std::vector<QString>& FileNames() {
        // Pick chooses by position, so adding, removing or reordering names changes what every
        // seed does. The same holds for the other lists the monkey draws from.
        static const std::vector<QString> names = {"a.txt", "b.txt",     "c.txt",  "d.txt",
                                                   "table", "saved.txt", "new.txt"};
        return names;
    }

    // Every name a file dialog may return: files, a folder, and a place in a missing folder.
    static const std::vector<QString>& PlaceNames() {
        static const std::vector<QString> names = [] {
            std::vector<QString> all = FileNames();
            all.push_back(QStringLiteral("folder"));
            all.push_back(QStringLiteral("no such folder/x.txt"));
            return all;
        }();
        return names;
    }

    void Act() {
        static const std::vector<Action> actions = {
            {"type", 300, &Monkey::TypeText},
            {"tab", 120, &Monkey::Tab},
            {"backtab", 80, &Monkey::Backtab},
            {"click field", 100, &Monkey::ClickField},
            {"index list", 35, &Monkey::UseIndexList},
            {"wheel", 15, &Monkey::WheelOverIndexList},
            {"mnemonic", 20, &Monkey::IndexMnemonic},
            {"open", 35, &Monkey::FileOpen},
            {"save", 35, &Monkey::FileSave},
            {"save as", 35, &Monkey::FileSaveAs},
            {"exit", 5, &Monkey::FileExit},
            {"menu", 10, &Monkey::FileMenuDismissed},
            {"enter", 4, &Monkey::Enter},
            {"escape", 4, &Monkey::Escape},
            {"alt f4", 2, &Monkey::AltF4},
            {"close box", 2, &Monkey::CloseBox},
            {"system menu", 6, &Monkey::SystemMenu},
            {"background", 5, &Monkey::ClickBackground},
            {"files", 6, &Monkey::ChangeFiles},
            {"undo", 40, &Monkey::Undo},
            {"redo", 20, &Monkey::Redo},
            {"nudge", 60, &Monkey::Nudge},
            {"colour", 12, &Monkey::PickColor},
            {"revert", 10, &Monkey::Revert},
            {"undo all", 2, &Monkey::UndoEverything},
            {"vision", 6, &Monkey::ChooseVision},
            {"overview", 20, &Monkey::ChooseInOverview},
            {"export", 8, &Monkey::ExportPalette},
            {"copy", 10, &Monkey::CopyUniform},
            {"paste", 15, &Monkey::PasteUniforms},
            {"drop", 12, &Monkey::DropFile},
            {"change open file", 6, &Monkey::ChangeOpenFile},
            {"figure", 12, &Monkey::ClickFigure},
            {"pin", 6, &Monkey::PinInOverview},
            {"close view", 2, &Monkey::CloseViewWindow},
            {"import", 8, &Monkey::ImportPalette},
            {"compare", 8, &Monkey::CompareWith},
            // Each runs a search: rare, to keep the monkey's time.
            {"make distinct", 1, &Monkey::MakeDistinct},
            {"separate all", 1, &Monkey::SeparateAll},
            {"kill and restart", 4, &Monkey::KillAndRestart},
        };
        // Summed once from the table, so a new action needs just its own line.
        static const int total = [] {
            int sum = 0;
            for (const Action& action : actions) sum += action.weight;
            return sum;
        }();
        // The number drawn falls into one action's share. With 450, typing takes off 300 and
        // leaves 150, Tab takes off 120 and leaves 30, and 30 is below Shift+Tab's 80, so that one
        // is performed.
        int pick = random_.Below(total);
        for (const Action& action : actions) {
            if (pick < action.weight) return (this->*action.perform)();
            pick -= action.weight;
        }
    }

    // The window and its state ------------------------------------------------------------

    // A window as the program starts it shows at once the recovery questions, if any, which
    // the caller expects.
    void NewWindow(bool asTheProgramStarts = false) {
        // The old window goes before the new one is made, and with it the model state that
        // belonged to it: the history and the files whose notes were already shown. Events it
        // posted are run before its successor exists.
        dialog_.reset();
        history_.clear();
        notedFiles_.clear();
        done_ = 0;
        QApplication::processEvents();
        dialog_ = std::make_unique<CVantrelDlg>();
        dialog_->SetBeep([this] { ++beeps_; });
        // The prompts and the writer must be in place before the window is shown, because a start
        // with a recovery copy asks its question straight away.
        dialog_->SetUserPrompts(prompts_);
        dialog_->SetFileWriter(writer_);
        // A burst of nudges ends whenever the focus moves between controls of the window.
        QObject::connect(qApp, &QApplication::focusChanged, dialog_.get(),
                         [this](QWidget* old, QWidget* now) {
                             // The focus going to the menu bar does not count, but its return to a
                             // control does, and so does a return from nowhere. The counter may
                             // run ahead without harm as long as two nudges with such a return
                             // between them get different numbers.
                             if (now && now->window() == dialog_.get() &&
                                 !qobject_cast<QMenuBar*>(now) && old != now)
                                 ++burst_;
                         });
        // Whether there are unsaved changes is asked of the window itself at the moment it
        // finishes. Verify can then check the rule about closing without relying on the model.
        QObject::connect(dialog_.get(), &QDialog::finished, [this] {
            closed_ = true;
            modifiedAtClose_ = dialog_->IsModified();
        });
        // Both ways show the window; only the first starts it as the program does, with its look
        // for recovery copies.
        if (asTheProgramStarts)
            StartMainWindow(*dialog_, QString());
        else
            ShowMainWindow(*dialog_);
        QApplication::setActiveWindow(dialog_.get());
        // Keys go to the widget with the focus, and there is none until the window is active, so a
        // window that never gets there ends the run.
        if (!QTest::qWaitForWindowActive(dialog_.get())) Fail("the new window never became active");
        QApplication::processEvents();
        // Looked up once for each window. These pointers are good until the next NewWindow, which
        // destroys the widgets behind them.
        list_ = dialog_->findChild<QComboBox*>(QStringLiteral("indexList"));
        for (int f = 0; f < FieldCount; ++f)
            fields_[f] = dialog_->findChild<QLineEdit*>(FieldName(f));
        QMenuBar* menuBar = dialog_->findChild<QMenuBar*>(QStringLiteral("menuBar"));
        // The menus are found by their position in the bar, File first and Edit second. A menu
        // inserted before them would break this.
        fileMenu_ = menuBar->actions().at(0)->menu();
        editMenu_ = menuBar->actions().at(1)->menu();
        strip_ = dialog_->findChild<SwatchStrip*>(QStringLiteral("swatchStrip"));
        // Cleared once the window is up. The prompts shown during the start are left alone,
        // because KillAndRestart has yet to read the recovery question.
        closed_ = false;
        beeps_ = 0;
        expected_ = Expected();
        // A new table's offsets become the expected texts of the fields, and the line after puts
        // the expected focus in the index list, where a new window starts.
        ShowEntry(0);
        expected_.focus = list_;
        ++stats_["windows"];
    }

    // Notes everything the action's expectations are measured against, before any input is sent.
    // The edited field in expected_ is kept on purpose: text typed in one action may stay
    // uncommitted through several more.
    void BeginAction() {
        action_.clear();
        prompts_.shown.clear();
        // Starts again with the emptied list. At the end of the action it must equal the number of
        // prompts shown.
        promptCursor_ = 0;
        writer_.failNext = false;
        // A copy, so that ChangeCameThroughAField can judge the action's change without the model.
        tableBefore_ = dialog_->Table();
        focusBefore_ = Focused();
        // The field whose text may be committed by this action, or -1. Its text is read now
        // because the commit, or the refusal, may replace it before the model gets to look.
        from_ = FieldIndex(focusBefore_);
        textBefore_ = from_ >= 0 ? fields_[from_]->text() : QString();
        // Unless the action says otherwise, the focus must stay where it is.
        expected_.focus = focusBefore_;
        opened_ = false;
        historyAction_ = false;
    }

    // Posted work, and a refused field taking its focus back, happen in the event loop. The
    // offscreen platform activates each popup it shows and nothing once it hides; a desktop
    // never takes the activation from the window for a popup, and gives it back when a dialog
    // over it ends.
    void Settle() {
        // The second round runs what the first one posted.
        QApplication::processEvents();
        QApplication::processEvents();
        // The activation is given back only when nothing else should have it. With a menu or a
        // dialog still open this would take it away from them.
        if (dialog_->isVisible() && !QApplication::activePopupWidget() && !OtherModalWindow() &&
            QApplication::activeWindow() != dialog_.get()) {
            QApplication::setActiveWindow(dialog_.get());
            QApplication::processEvents();
        }
    }

    // Null while the window is not active or nothing in it has the focus; FieldIndex then gives
    // -1, like for any widget that is no field.
    QWidget* Focused() const { return QApplication::focusWidget(); }

    // A modal window over the main window, which the program runs modally itself.
    QWidget* OtherModalWindow() const {
        // The main window counts as no modal window, so the result is null when it alone is modal.
        QWidget* modal = QApplication::activeModalWidget();
        return modal != dialog_.get() ? modal : nullptr;
    }

    int FieldIndex(QWidget* widget) const {
        const auto found = std::find(fields_.begin(), fields_.end(), widget);
        return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
    }

    // Commands are found by object name, such as "file.save". An unknown name gives null, which
    // the callers do not expect, so a renamed command must be renamed here too.
    QAction* Command(const QString& name) const { return dialog_->findChild<QAction*>(name); }

    // The model's form of showing an entry: all texts are made anew from the table, and typed text
    // is gone. The table must therefore be up to date before this is called. An entry of -1
    // empties the fields.
    void ShowEntry(int entry) {
        expected_.entry = entry;
        for (int f = 0; f < FieldCount; ++f)
            expected_.shown[f] =
                entry >= 0 ? QString::number(OffsetOf(expected_.table, entry, f)) : QString();
        expected_.editedField = -1;
    }

    // The commit of the field the focus was in when the action began: whether the action may
    // go on.
    bool ExpectCommit() {
        // Most actions call this before their own effects, because the window commits a field
        // before it does anything else. A false result means the command must not happen, and the
        // caller stops there.
        if (from_ < 0) return true;
        const int field = from_;
        from_ = -1;  // once per action
        expected_.editedField = -1;
        // A text equal to what was last shown is no edit, even where its number lies outside what
        // a field accepts, as it can after opening a file.
        if (textBefore_ == expected_.shown[field]) return true;
        const std::int64_t value = ReferenceValue(textBefore_);
        // A refused value makes one beep, keeps the focus in its field and leaves the table alone.
        // No edited field remains, so Verify expects the field to show its former text again: 32
        // typed over 5 beeps and goes back to 5.
        if (value < OffsetMin || value > OffsetMax) {
            ++expected_.beeps;
            expected_.focus = fields_[field];
            ++stats_["commit refused"];
            return false;
        }
        UniformTable after = expected_.table;
        StoreOffset(after, expected_.entry, field, value);
        // The step goes first, since it sets the field's text to the plain number. The next line
        // then puts back what the user typed, because an accepted " 07" is still shown as " 07".
        ExpectStep(after, field, false);
        expected_.shown[field] = textBefore_;
        // An accepted commit enables saving even where the value stays the same, as with "+5"
        // typed over "5".
        expected_.saveEnabled = true;
        ++stats_["commit accepted"];
        return true;
    }

    // The history ----------------------------------------------------------------------------

    struct Step {
        // Whole tables, since one step may change many entries, as a paste or an import does. Undo
        // and redo then need no knowledge of what kind of change it was.
        UniformTable before;
        UniformTable after;
        int entry;
        int field;  // where an undo or redo puts the focus
        int burst;  // nudges of one burst merge; -1 for other steps
    };

    // A change of the current entry's table through one step; a value that does not change is
    // no step.
    void ExpectStep(const UniformTable& after, int field, bool nudge) {
        // For changes of the entry on display. The longer form below is for steps whose first
        // change may lie in another entry.
        ExpectStep(after, field, nudge, expected_.entry);
    }

    // The step's entry is where an undo or redo shows it.
    void ExpectStep(const UniformTable& after, int field, bool nudge, int entry) {
        // A change that changes nothing adds no step, and it also leaves the undone steps
        // available for Redo.
        if (after == expected_.table) return;
        // A real change drops the steps that had been undone: with five steps and done_ at 3, the
        // last two go. Only after this is the top step looked up for merging.
        history_.resize(done_);
        Step* top = done_ > 0 ? &history_[done_ - 1] : nullptr;
        // Nudges merge only within one burst and on the same field of the same entry. Other steps
        // carry burst -1, so a typed value is never merged with the nudges around it.
        if (nudge && top && top->burst == burst_ && top->entry == entry && top->field == field) {
            top->after = after;
            // A burst that returns to its start vanishes from the history: from 5, Up and then
            // Down give 5 again, and there is nothing to undo.
            if (top->after == top->before) {
                history_.pop_back();
                --done_;
            }
        } else {
            // The table before the change is still the expected one here, as ShowChanges replaces
            // it only at the end.
            history_.push_back({expected_.table, after, entry, field, nudge ? burst_ : -1});
            ++done_;
        }
        ShowChanges(after);
    }

    // Fields of the entry shown whose value changes are shown anew; the others keep their text.
    void ShowChanges(const UniformTable& after) {
        if (expected_.entry >= 0) {
            for (int f = 0; f < FieldCount; ++f) {
                // The values are compared, not the texts. A field showing "+5" keeps that text
                // when some other field changes, and gets a plain number only when its own value
                // does.
                if (OffsetOf(after, expected_.entry, f) !=
                    OffsetOf(expected_.table, expected_.entry, f))
                    expected_.shown[f] = QString::number(OffsetOf(after, expected_.entry, f));
            }
        }
        expected_.table = after;
    }

    // The history holds the done steps first and the undone ones after them, with done_ as the
    // border. Nothing to undo means 0 and nothing to redo means all of them.
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }

    void ExpectRevisit(bool undo) {
        // Ending the burst keeps a nudge made after an undo or redo from being merged into an
        // older step.
        ++burst_;
        // The caller must have checked that there is a step. With three steps done, an undo takes
        // index 2 and leaves done_ at 2, and a redo then takes index 2 again and leaves 3.
        const Step& step = undo ? history_[--done_] : history_[done_++];
        // A step made in another entry brings that entry back, with all its fields shown anew. In
        // the same entry only the changed fields are, so the others keep the text they had.
        if (step.entry != expected_.entry) {
            expected_.table = undo ? step.before : step.after;
            ShowEntry(step.entry);
        } else {
            ShowChanges(undo ? step.before : step.after);
        }
        expected_.editedField = -1;
        // The focus goes to the field recorded with the step, and text that was being edited no
        // longer counts.
        expected_.focus = fields_[step.field];
        historyAction_ = true;
        ++stats_[undo ? "undo" : "redo"];
    }

    // The table as it was opened: what undoing everything must give.
    UniformTable OpenedTable() const {
        // The first step's before stays in the history even when it was undone. Without any steps
        // the table has not changed since it was opened.
        return history_.empty() ? expected_.table : history_.front().before;
    }

    // The next control in tab order that takes the focus: the index list, then the fields.
    QWidget* NextInTabOrder(QWidget* from, bool backward) const {
        // Disabled fields are left out, as Qt's tab order skips them. In a table without entries
        // only the index list remains and Tab stays on it.
        std::vector<QWidget*> order = {list_};
        for (QLineEdit* field : fields_)
            if (field->isEnabled()) order.push_back(field);
        const auto at = std::find(order.begin(), order.end(), from);
        // From a control outside this order the model makes no forecast. A null focus makes Verify
        // accept any field or the index list.
        if (at == order.end()) return nullptr;
        const int size = static_cast<int>(order.size());
        const int index = static_cast<int>(at - order.begin());
        // Adding size - 1 steps back without a negative index: in an order of 25, Shift+Tab from
        // index 0 leads to (0 + 24) % 25 = 24, the last field.
        return order[(index + (backward ? size - 1 : 1)) % size];
    }

    // Claims the next prompt in order; kind and text must both match. On a mismatch the run has
    // failed and the result is null, so callers that use the answer must test it. The pointer
    // holds until another prompt is shown.
    const MonkeyPrompts::Shown* NextPrompt(MonkeyPrompts::Kind kind, const QString& text = {}) {
        if (promptCursor_ >= prompts_.shown.size()) {
            Fail("expected " + Describe({kind, text, false, QString()}) +
                 ", but nothing more was shown");
            return nullptr;
        }
        const MonkeyPrompts::Shown& shown = prompts_.shown[promptCursor_++];
        if (shown.kind != kind || shown.text != text) {
            Fail("expected " + Describe({kind, text, false, QString()}) +
                 ", but the window showed " + Describe(shown));
            return nullptr;
        }
        return &shown;
    }

    // Making uniforms distinct ------------------------------------------------------------------

    // Only the compared parts (Body, Legs and Head, which the monkey never changes) of entries
    // that may move differ; the first different field of the first changed entry, or -1.
    std::pair<int, int> FirstSeparationChange(const UniformTable& after,
                                              const std::function<bool(int)>& mayMove) {
        // Compares the window's table with the expected one, so it must be called after
        // ExpectCommit and before ExpectStep. Otherwise a commit would look like a change of the
        // command, or there would be nothing left to find.
        std::pair<int, int> first{-1, -1};
        for (int entry = 0; entry < MaxUniformEntries; ++entry) {
            for (int column = 0; column < PartColumnCount; ++column) {
                if (after.entries[entry][column] == expected_.table.entries[entry][column])
                    continue;
                if (!mayMove(entry) || !DefaultLookAlikeParts.Contains(column)) {
                    Fail("uniform " + std::to_string(entry) + " part " + std::to_string(column) +
                         " changed");
                    return first;
                }
                // The field returned is the first one of the changed part, which is where an undo
                // of the step is expected to put the focus.
                if (first.first < 0) first = {entry, column * ColorChannelCount};
            }
        }
        return first;
    }

    // Edit > Make Distinct moves the current uniform only, in one step; when the target is out
    // of reach it asks first.
    void MakeDistinct() {
        const int entry = expected_.entry;
        ChooseMenuCommand(editMenu_, QStringLiteral("edit.makeDistinct"), Qt::Key_D);
        if (failed_ || entry < 0 || !ExpectCommit()) return;
        // The model does not run the search itself. It takes the table the window arrived at and
        // checks the limits: which parts may move, what had to be asked and how far apart the
        // uniforms ended up.
        const UniformTable after = dialog_->Table();
        const auto [changedEntry, field] =
            FirstSeparationChange(after, [entry](int e) { return e == entry; });
        if (failed_) return;
        // A question and a plain message are told apart because only a question answered Yes
        // permits a result short of the target. One prompt is claimed either way.
        const bool asked = promptCursor_ < prompts_.shown.size() &&
                           prompts_.shown[promptCursor_].kind == MonkeyPrompts::Kind::Question;
        const bool said = promptCursor_ < prompts_.shown.size();
        if (said) ++promptCursor_;
        // A command that changes nothing must at least say so, or the user could not tell it from
        // one that failed to run.
        if (changedEntry < 0) {
            if (!said) Fail("Make Distinct changed nothing and said nothing");
            return;
        }
        if (said && !(asked && prompts_.shown[promptCursor_ - 1].yes))
            return Fail("Make Distinct changed the table without a Yes");
        const LookAlikeMeasure measure(after, MeasuredVision::Everyone());
        // Without a question the target has to be met: every other uniform of the table must lie
        // at least 10 from the current one. With a question this is skipped, as the user agreed to
        // less.
        for (int other = 0; other < after.entryCount && !asked; ++other) {
            if (other != entry && measure.Distance(entry, other) < 10)
                return Fail("Make Distinct left uniform " + std::to_string(entry) + " " +
                            std::to_string(measure.Distance(entry, other)) + " from " +
                            std::to_string(other) + " without a word");
        }
        // The search may move several offsets at once, so the rule of one changed offset for an
        // action is lifted here.
        historyAction_ = true;
        expected_.saveEnabled = true;
        ExpectStep(after, field, false, entry);
        ++stats_["made distinct"];
    }

    // Separate All from the look-alike page: cancelled while it runs, which changes nothing, or
    // run on a small budget and applied as one step, sometimes with a uniform of the review list
    // unticked first, which then stays as it is.
    void SeparateAll() {
        OverviewWindow* overview = dialog_->Overview();
        // The button is in the overview, so with the overview closed this action opens it instead
        // and leaves the separation to a later draw.
        if (!overview || !overview->isVisible()) return ChooseInOverview();
        const bool wantsCancel = random_.Percent(40);
        const bool keepSome = random_.Percent(50) && expected_.table.entryCount > 0;
        // Uniforms 0 to kept are to stay as they are, and -1 keeps none. With five uniforms and
        // kept at 3, only one is free to move, so that run is not cancelled but goes to its end.
        const int kept = keepSome ? random_.Below(expected_.table.entryCount) : -1;
        // A search of fewer than two free uniforms is over before Cancel can reach it.
        const bool cancel = wantsCancel && expected_.table.entryCount - (kept + 1) >= 2;
        const bool untick = !cancel && random_.Percent(50);
        int unticked = -1;
        action_ = std::string("Separate All, ") + (cancel ? "cancelled" : "applied") +
                  (untick ? ", the first listed uniform unticked" : "") +
                  (keepSome ? ", keeping 0-" + std::to_string(kept) : "") + ", the focus in " +
                  FocusName();
        bool opened = false;
        // The click further down does not return while the dialog is open. This timer runs in the
        // dialog's own event loop, finds it and operates it from there.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* separate = qobject_cast<SeparateDialog*>(QApplication::activeModalWidget());
            // The waits below run the event loop, where the timer could fire again. The flag makes
            // sure the dialog is operated only once.
            if (!separate || opened) return;
            opened = true;
            answer.stop();
            if (keepSome)
                separate->findChild<QLineEdit*>(QStringLiteral("separateKept"))
                    ->setText(QStringLiteral("0-%1").arg(kept));
            // Applied: a target a small budget reaches on most tables; cancelled: out of reach.
            separate->findChild<QDoubleSpinBox*>(QStringLiteral("separateTarget"))
                ->setValue(cancel ? 100 : 4);
            // The budget limits how long the search runs. For Cancel it is ten times the default
            // together with a target out of reach, so the search is still running when Cancel is
            // clicked.
            separate->SetBudget(cancel ? DefaultSeparationBudget * 10 : 1'000'000);
            QTest::mouseClick(separate->findChild<QPushButton*>(QStringLiteral("separateStart")),
                              Qt::LeftButton);
            auto* buttons = separate->findChild<QDialogButtonBox*>();
            if (!cancel) {
                QTRY_VERIFY_WITH_TIMEOUT(!separate->IsRunning(), 60000);
                QApplication::processEvents();
                auto* changes =
                    separate->findChild<QTreeWidget*>(QStringLiteral("separateChanges"));
                if (untick && changes->topLevelItemCount() > 0) {
                    QTreeWidgetItem* item = changes->topLevelItem(0);
                    // The first column holds the uniform's number. It is read before the key is
                    // pressed, as the list may be filled again afterwards.
                    unticked = item->text(0).toInt();
                    // Space ticks or unticks the current item of the list with the focus, so both
                    // are set first. The change may start another search, which is waited for as
                    // well.
                    changes->setFocus(Qt::TabFocusReason);
                    changes->setCurrentItem(item);
                    QTest::keyClick(changes, Qt::Key_Space);
                    QTRY_VERIFY_WITH_TIMEOUT(!separate->IsRunning(), 60000);
                    QApplication::processEvents();
                }
            } else if (!separate->IsRunning()) {
                Fail("the search did not start");
            }
            // Where there is nothing to apply the button is disabled and clicking it would leave
            // the dialog open, so Cancel closes it.
            QPushButton* apply = buttons->button(QDialogButtonBox::Apply);
            QTest::mouseClick(
                cancel || !apply->isEnabled() ? buttons->button(QDialogButtonBox::Cancel) : apply,
                Qt::LeftButton);
        });
        answer.start();
        // Returns only after the dialog has closed, and everything the timer's function refers to
        // lives until then.
        QTest::mouseClick(overview->findChild<QPushButton*>(QStringLiteral("separateAll")),
                          Qt::LeftButton);
        Settle();
        // The commit comes before the dialog: over a refused value it must not open at all.
        if (!ExpectCommit()) {
            if (opened) Fail("Separate All opened over a refused value");
            return;
        }
        if (failed_) return;
        if (!opened) return Fail("Separate All did not open");
        const UniformTable after = dialog_->Table();
        // Neither a kept uniform nor the unticked one may have moved. The unticked number is known
        // by now, because the dialog is closed.
        const auto [changedEntry, field] = FirstSeparationChange(
            after, [kept, &unticked](int entry) { return entry > kept && entry != unticked; });
        // A search that found nothing to change is accepted, cancelled or not. Only a cancelled
        // one that did change something is a failure.
        if (failed_ || changedEntry < 0) {
            if (cancel) ++stats_["separate cancelled"];
            return;
        }
        if (cancel) return Fail("a cancelled Separate All changed the table");
        historyAction_ = true;
        expected_.saveEnabled = true;
        ExpectStep(after, field, false, changedEntry);
        ++stats_["separated"];
        if (unticked >= 0) ++stats_["separated with one unticked"];
    }

    // Files ----------------------------------------------------------------------------------

    QString NameOf(const QString& path) const {
        // Gives the key used in the maps of Places, such as "no such folder/x.txt".
        return QDir(folder_.path()).relativeFilePath(path);
    }

    void WriteFile(const QString& path) {
        // ChangeFiles may have put a folder at this name, which would keep the file from being
        // created. For a plain file this does nothing, and opening it for writing then empties it.
        QDir(path).removeRecursively();
        QFile file(path);
        // Now and then as Notepad's "Unicode" saves it, which is opened only converted.
        QByteArray bytes = RandomTableFile(random_);
        if (wideFiles_.Percent(4)) bytes = Utf16(bytes);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    // Taken before the command is chosen. Afterwards the same names are read again, and only what
    // the action explains may differ.
    std::map<QString, PlaceState> Places() const {
        std::map<QString, PlaceState> places;
        for (const QString& name : PlaceNames()) places[name] = StateOf(folder_.filePath(name));
        return places;
    }

    // Only the one file a save wrote changes, and nothing is left beside it.
    void ExpectPlacesAsBefore(const std::map<QString, PlaceState>& before,
                              const QString& written = {}) {
        // All known names are compared by content, so a failed save must have left its target as
        // it was and a successful one must not have touched a neighbour.
        for (const auto& [name, state] : Places()) {
            if (folder_.filePath(name) != written && state != before.at(name)) {
                Fail(name.toStdString() + " changed");
                return;
            }
        }
        // Hidden and system entries are listed as well, so a temporary file left by a broken-off
        // save is found whatever its name. A folder made for "no such folder/x.txt" would be found
        // here too.
        for (const QString& entry : QDir(folder_.path())
                                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                   QDir::Hidden | QDir::System)) {
            if (std::find(PlaceNames().begin(), PlaceNames().end(), entry) == PlaceNames().end() &&
                entry != PaletteFolder) {
                Fail("a stray " + entry.toStdString() + " is left in the folder");
                return;
            }
        }
    }

    // Called once the expectations hold the table as saved. It checks the exact bytes first and
    // then that reading them gives the window's own table, which ties the file to the program and
    // not just to the model.
    void ExpectSaved(const QString& path) {
        const PlaceState saved = StateOf(path);
        if (saved.kind != PlaceState::File ||
            saved.bytes != WrittenForm(expected_.table, expected_.fileLines)) {
            Fail("the saved file does not hold the table in its written form");
            return;
        }
        if (ReadBack(path) != dialog_->Table()) {
            Fail("the saved file does not read back to the table in memory");
            return;
        }
    }

    // Actions --------------------------------------------------------------------------------

    void TypeText() {
        if (from_ < 0 || !fields_[from_]->isEnabled()) return ClickField();
        QLineEdit* field = fields_[from_];
        // Of ten draws, 0 to 4 replace the whole text, 5 and 6 type at the cursor and 7 to 9 press
        // editing keys.
        const int mode = random_.Below(10);
        if (mode < 7) {
            const QString text = RandomFieldText(random_);
            if (mode < 5) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            // There is nothing to type for an empty text, so Backspace stands in. It clears the
            // field when everything is selected, and otherwise deletes a character or nothing.
            if (text.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                TypeCharacters(field, text);
            action_ = std::string(mode < 5 ? "type over" : "type into") + " field " +
                      FieldName(from_).toStdString() + ": \"" + text.toStdString() + "\"";
        } else {
            action_ = "keys in field " + FieldName(from_).toStdString() + ":";
            for (int count = random_.Between(1, 4); count > 0; --count) {
                const Key& key = random_.Pick(EditingKeys);
                const bool undo = key.key == Qt::Key_Z && key.modifiers == Qt::ControlModifier;
                const bool redo = key.key == Qt::Key_Z &&
                                  key.modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
                // Read before each key, since an earlier key of the same action may have changed
                // the text. Whether the key belongs to the field or to the table's history depends
                // on this.
                const bool untyped = field->text() == expected_.shown[from_];
                QTest::keyClick(field, key.key, key.modifiers);
                action_ += std::string(" ") + key.name;
                // Where nothing was typed, these keys take a step of the table's history.
                if (untyped && ((undo && CanUndo()) || (redo && CanRedo()))) {
                    Settle();
                    // The step has already told the model that no field is being edited, so the
                    // action ends here without setting one.
                    ExpectRevisit(undo);
                    return;
                }
            }
        }
        action_ += " -> \"" + field->text().toStdString() + "\"";
        // Nothing is committed yet: the table must be unchanged, and Verify leaves this field's
        // text unchecked until an action commits or replaces it.
        expected_.editedField = FieldIndex(field);
        Settle();
    }

    QPoint SomewhereIn(QWidget* widget) {
        // The x is drawn in a statement of its own. As two arguments of one call the draws could
        // come in either order, depending on the compiler, and the same seed would click
        // elsewhere.
        const int x = random_.Below(widget->width());
        return QPoint(x, random_.Below(widget->height()));
    }

    void Tab() { TabKey(false); }
    void Backtab() { TabKey(true); }

    void TabKey(bool backward) {
        action_ = std::string(backward ? "Shift+Tab" : "Tab") + " from " + FocusName();
        // Worked out before the key is sent. A refused commit overrides it with the field that was
        // left.
        QWidget* next = NextInTabOrder(focusBefore_, backward);
        if (ExpectCommit()) expected_.focus = next;
        if (backward)
            QTest::keyClick(focusBefore_, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focusBefore_, Qt::Key_Tab);
        Settle();
    }

    void ClickField() {
        const int target = random_.Below(FieldCount);
        QLineEdit* field = fields_[target];
        action_ = "click field " + FieldName(target).toStdString() + " from " + FocusName();
        // A click in the field that has the focus leaves nothing, so its text is not committed,
        // and a click on a disabled field changes nothing at all.
        if (field->isEnabled() && target != from_) {
            expected_.focus = field;
            if (!ExpectCommit()) expected_.focus = focusBefore_;
        }
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, SomewhereIn(field));
        Settle();
    }

    void UseIndexList() {
        // With the focus already in the list, keys are used more often than the mouse. The mouse
        // click also covers leaving a field, with its commit.
        if (focusBefore_ == list_ && random_.Percent(60)) return IndexListKeys();
        action_ = "click the index list from " + FocusName();
        const bool committed = ExpectCommit();
        QTest::mouseClick(list_, Qt::LeftButton, Qt::NoModifier, SomewhereIn(list_));
        Settle();
        // After a refused value the focus returns to its field, and no choice from the list is
        // expected.
        if (!committed) return;
        expected_.focus = list_;
        ChooseFromDroppedList();
    }

    void IndexListKeys() {
        // A quarter of the time one of the keys that drop the list is used; otherwise the
        // selection moves with the list closed.
        if (random_.Percent(25)) {
            const Key opener = random_.Pick<Key>({{Qt::Key_Space, Qt::NoModifier, "Space"},
                                                  {Qt::Key_F4, Qt::NoModifier, "F4"},
                                                  {Qt::Key_Down, Qt::AltModifier, "Alt+Down"}});
            action_ = std::string(opener.name) + " on the index list";
            QTest::keyClick(list_, opener.key, opener.modifiers);
            Settle();
            return ChooseFromDroppedList();
        }
        action_ = "keys on the index list:";
        for (int count = random_.Between(1, 3); count > 0; --count) {
            const Key& key = random_.Pick(ListKeys);
            QTest::keyClick(list_, key.key, key.modifiers);
            action_ += std::string(" ") + key.name;
            // Each key takes effect at once, so the model follows after each. At the ends of the
            // list a key may change nothing.
            TakeUsersSelection();
        }
        Settle();
    }

    // Keys and the wheel tell the window of a new selection only; an item chosen from the
    // dropped list is told even when it is the one already selected, and shown again.
    void TakeUsersSelection(bool chosenFromList = false) {
        // The new index is taken from the list itself, so the model does not repeat how Qt moves a
        // selection. Verify then checks that the editor shows that entry everywhere else.
        if (list_->currentIndex() == expected_.entry && !chosenFromList) return;
        ShowEntry(list_->currentIndex());
        ++stats_["entry chosen"];
    }

    void ChooseFromDroppedList() {
        QAbstractItemView* view = list_->view();
        // An empty list has nothing to choose from, so it is not required to drop down.
        if (list_->count() == 0) return;
        if (!view->isVisible()) {
            Fail("the index list did not drop down");
            return;
        }
        action_ += ", in the list:";
        for (int count = random_.Below(4); count > 0; --count) {
            const Key& key = random_.Pick(ListKeys);
            QTest::keyClick(view, key.key, key.modifiers);
            action_ += std::string(" ") + key.name;
        }
        const Key ending = random_.Pick<Key>({{Qt::Key_Return, Qt::NoModifier, "Enter"},
                                              {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
                                              {Qt::Key_Escape, Qt::NoModifier, "Escape"}});
        // Read before the key is sent, since the view closes with it. Enter without a current item
        // chooses nothing, and Escape never chooses.
        const bool chosen = ending.key != Qt::Key_Escape && view->currentIndex().isValid();
        QTest::keyClick(view, ending.key, ending.modifiers);
        action_ += std::string(" ") + ending.name;
        Settle();
        TakeUsersSelection(chosen);
    }

    void WheelOverIndexList() {
        // 120 is one notch of an ordinary wheel.
        const int delta = random_.Percent(50) ? 120 : -120;
        action_ = std::string("wheel ") + (delta > 0 ? "up" : "down") +
                  " over the index list, the focus in " + FocusName();
        const QPointF position = QRectF(list_->rect()).center();
        QWheelEvent wheel(position, list_->mapToGlobal(position), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list_, &wheel);
        Settle();
        TakeUsersSelection();
    }

    void IndexMnemonic() {
        action_ = "Alt+N from " + FocusName();
        QLineEdit* first = fields_[0];
        // In a table without entries the first field is disabled. Where the focus goes is then
        // left open, as long as it stays among the controls.
        if (!first->isEnabled()) {
            expected_.focus = nullptr;
        } else if (from_ != 0) {
            expected_.focus = first;
            if (!ExpectCommit()) expected_.focus = focusBefore_;
        }
        QTest::keyClick(focusBefore_, Qt::Key_N, Qt::AltModifier);
        Settle();
    }

    // Opens the File menu by its mnemonic or a click, and chooses the command the same way.
    void ChooseFileCommand(const QString& command, Qt::Key mnemonic) {
        ChooseMenuCommand(fileMenu_, command, mnemonic);
    }

    void ChooseMenuCommand(QMenu* menu, const QString& command, Qt::Key mnemonic) {
        QAction* item = Command(command);
        // The command's own key where it has one, as the menu shows it. Undo and Redo have keys
        // of their own among the actions, which a field may take for itself.
        const bool historyCommand =
            command == QStringLiteral("edit.undo") || command == QStringLiteral("edit.redo");
        // The key is pressed for a grayed command as well, where it must do nothing. The callers
        // look at whether the command was enabled before they expect anything.
        if (!historyCommand && !item->shortcut().isEmpty() && random_.Percent(25)) {
            action_ = menu->title().remove('&').toStdString() + " > " +
                      item->text().remove('&').toStdString() + " by " +
                      item->shortcut().toString().toStdString() +
                      (item->isEnabled() ? "" : " (grayed)") + ", the focus in " + FocusName();
            QTest::keySequence(focusBefore_, item->shortcut());
            Settle();
            return;
        }
        const bool byKeyboard = random_.Percent(60);
        action_ = menu->title().remove('&').toStdString() + " > " +
                  item->text().remove('&').toStdString() + (byKeyboard ? " by keys" : " by mouse") +
                  (item->isEnabled() ? "" : " (grayed)") + ", the focus in " + FocusName();
        // The caller must test failed_ on return: when the menu did not open nothing was chosen,
        // and its expectations would be wrong.
        if (!OpenMenu(menu, byKeyboard)) return;
        if (byKeyboard)
            QTest::keyClick(menu, mnemonic);
        else
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(item).center());
        Settle();
        // A grayed item leaves the menu open, so whatever is still showing is closed before the
        // checks.
        DismissMenus();
    }

    bool OpenFileMenu(bool byKeyboard) { return OpenMenu(fileMenu_, byKeyboard); }

    bool OpenMenu(QMenu* menu, bool byKeyboard) {
        if (byKeyboard) {
            // The mnemonics are Alt+F for File and Alt+E for Edit; any menu other than File is
            // taken to be Edit.
            QTest::keyClick(focusBefore_, menu == fileMenu_ ? Qt::Key_F : Qt::Key_E,
                            Qt::AltModifier);
        } else {
            auto* menuBar = dialog_->findChild<QMenuBar*>(QStringLiteral("menuBar"));
            QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                              menuBar->actionGeometry(menu->menuAction()).center());
        }
        QApplication::processEvents();
        if (!menu->isVisible())
            Fail("the " + menu->title().remove('&').toStdString() + " menu did not open");
        return !failed_;
    }

    // The user closes whatever menu is still open with Escape.
    void DismissMenus() {
        // The open menu is closed first and then the menu bar, which can keep the focus after its
        // menu is gone. Four rounds are the limit, so a menu that will not close ends in a report
        // by Verify and not in an endless loop.
        for (int round = 0; round < 4; ++round) {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QTest::keyClick(menu, Qt::Key_Escape);
            } else if (auto* menuBar = qobject_cast<QMenuBar*>(Focused())) {
                QTest::keyClick(menuBar, Qt::Key_Escape);
            } else {
                return;
            }
            Settle();
        }
    }

    void FileOpen() {
        const bool enabled = Command("file.open")->isEnabled();
        // Taken before the command, because whether the open should work depends on how the place
        // stood at that time.
        const auto before = Places();
        ChooseFileCommand(QStringLiteral("file.open"), Qt::Key_O);
        if (failed_ || !enabled) return;
        if (!ExpectCommit()) return;
        // Asked after the commit, since the text just committed may be the only unsaved change.
        // The order throughout is commit, question, file dialog, reading.
        if (expected_.Modified()) {
            const auto* question = NextPrompt(MonkeyPrompts::Kind::Question, LoadQuestion);
            if (!question || !question->yes) return;
        }
        const auto* chosen = NextPrompt(MonkeyPrompts::Kind::OpenDialog);
        if (!chosen || chosen->path.isEmpty()) return;
        ExpectOpen(before, chosen->path);
    }

    // Opening the file at path, once the questions were answered.
    void ExpectOpen(const std::map<QString, PlaceState>& before, const QString& path) {
        // A folder and a missing file fail alike, with one message. The table, the path and the
        // history all stay as they were.
        if (before.at(NameOf(path)).kind != PlaceState::File) {
            NextPrompt(MonkeyPrompts::Kind::Message, UnableToOpen);
            ++stats_["open failed"];
            return;
        }
        if (ExpectLoaded(path)) ++stats_["open read"];
    }

    // False where the user declined to open a file of wide characters converted.
    bool ExpectLoaded(const QString& path) {
        const QByteArray bytes = StateOf(path).bytes;
        // A wide file is opened only after a question. Declining it leaves everything as it was,
        // which is what false tells the caller.
        const WideText wide = WideTextIn(bytes);
        if (wide != WideText::None) {
            const auto* asked = NextPrompt(
                MonkeyPrompts::Kind::Question,
                QStringLiteral("%1 is %2 text, and the game reads single-byte text: read as it "
                               "stands, every value would be 0. Open it converted? The table "
                               "stays unsaved until Save writes it as single-byte text.")
                    .arg(QFileInfo(path).fileName(), QString::fromLatin1(WideTextName(wide))));
            if (!asked || !asked->yes) {
                ++stats_["conversion declined"];
                return false;
            }
            // The decoded text goes into a fresh table, as a single-byte file does in ReadBack,
            // and nothing of the former table may remain.
            std::istringstream decoded(WideTextToUtf8(bytes.toStdString(), wide), std::ios::binary);
            expected_.table = UniformTable();
            ReadUniformTable(decoded, expected_.table, expected_.fileLines);
            ++stats_["opened converted"];
        } else {
            expected_.table = ReadBack(path, &expected_.fileLines);
        }
        expected_.converted = wide != WideText::None;
        // The first open of a file in a session notes what the game reads otherwise.
        if (notedFiles_.insert(path).second) {
            const QString note = ReadingSurprisesNote(
                path, FindReadingSurprises(expected_.fileLines), expected_.table.entryCount);
            if (!note.isEmpty()) NextPrompt(MonkeyPrompts::Kind::Message, note);
        }
        // The file's table is the new reference for unsaved changes. After a conversion the table
        // still counts as unsaved, through the converted flag set above.
        expected_.savedTable = expected_.table;
        expected_.compared.reset();
        // Opening is no step: it cannot be undone, and nothing of the former table's history
        // remains. A comparison with another file ends as well.
        history_.clear();
        done_ = 0;
        expected_.saveEnabled = true;
        expected_.path = path;
        // The bytes as they were opened. ExpectReloadQuestion compares later contents of the file
        // with them.
        expected_.diskBytes = StateOf(path).bytes;
        ShowEntry(expected_.table.entryCount > 0 ? 0 : -1);
        // A focused field that empties is disabled, and the focus goes on to the index list.
        if (expected_.table.entryCount == 0) expected_.focus = list_;
        opened_ = true;
        return true;
    }

    // A file dragged from another program and dropped on the window opens as File > Open.
    void DropFile() {
        const QString name = random_.Pick(PlaceNames());
        const QString path = folder_.filePath(name);
        // Half the drops land on a field, a quarter on the index list and a quarter on the client
        // area. The window must take the file in all three cases and not leave it to the control
        // underneath.
        QWidget* onto =
            random_.Percent(50)   ? static_cast<QWidget*>(fields_[random_.Below(FieldCount)])
            : random_.Percent(50) ? static_cast<QWidget*>(list_)
                                  : dialog_->findChild<QWidget*>(QStringLiteral("clientArea"));
        action_ =
            "drop " + name.toStdString() + " on " +
            (onto == list_ ? std::string("the index list") : onto->objectName().toStdString()) +
            ", the focus in " + FocusName();
        const auto before = Places();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Drag events sent to the window carry window coordinates, so the point in the control is
        // mapped to them.
        const QPoint at = onto->mapTo(dialog_.get(), SomewhereIn(onto));
        // A drop follows only an accepted enter event. Both go to the window's handle, so that Qt
        // finds the control under the point itself, as it does for a real drag.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog_->windowHandle(), &enter);
        if (!enter.isAccepted()) {
            Fail("the window refused a dropped file");
            return;
        }
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog_->windowHandle(), &drop);
        Settle();
        // From here on a drop follows the rules of File > Open, without the file dialog.
        if (!ExpectCommit()) return;
        if (expected_.Modified()) {
            const auto* question = NextPrompt(MonkeyPrompts::Kind::Question, LoadQuestion);
            if (!question || !question->yes) return;
        }
        ExpectOpen(before, path);
        ++stats_["dropped"];
    }

    void FileSave() {
        const bool enabled = Command("file.save")->isEnabled();
        const auto before = Places();
        // Set before the command, which writes the file within its own call. It must not be set
        // earlier than BeginAction, which clears it.
        writer_.failNext = random_.Percent(15);
        ChooseFileCommand(QStringLiteral("file.save"), Qt::Key_S);
        if (failed_) return;
        // A grayed Save and a refused value both mean that no file may change, which is checked on
        // each way out of this action.
        if (!enabled || !ExpectCommit()) return ExpectPlacesAsBefore(before);
        const QString path = expected_.path;
        if (expected_.converted) {
            const auto* asked = NextPrompt(
                MonkeyPrompts::Kind::Question,
                QStringLiteral("%1 is UTF-16 (little-endian) text. Save writes it as single-byte "
                               "text, which the game reads, with characters beyond ASCII in "
                               "UTF-8. Save?")
                    .arg(QFileInfo(path).fileName()));
            if (!asked || !asked->yes) return ExpectPlacesAsBefore(before);
        }
        // Save only writes over a file that is still there. Without a path, or where another
        // program removed the file or put a folder in its place, it reports that it cannot save.
        // This is tested before the failing writer, which never gets to run in that case.
        const bool exists = !path.isEmpty() && before.at(NameOf(path)).kind == PlaceState::File;
        if (!exists) {
            NextPrompt(MonkeyPrompts::Kind::Message, UnableToSave);
            ++stats_["save failed"];
            return ExpectPlacesAsBefore(before);
        }
        // A broken-off write leaves the table unsaved and the old file as it was.
        if (writer_.failNext) {
            NextPrompt(MonkeyPrompts::Kind::Error, DiskFull(path));
            ++stats_["save failed"];
            return ExpectPlacesAsBefore(before);
        }
        // The saved state moves to the table as it stands, while the history is kept: undoing past
        // a save makes the table unsaved again.
        expected_.savedTable = expected_.table;
        expected_.converted = false;
        // Taking the new bytes as known is what keeps the window's own save from being treated as
        // another program's change.
        expected_.diskBytes = StateOf(path).bytes;
        ExpectSaved(path);
        ExpectPlacesAsBefore(before, path);
        ++stats_["save written"];
    }

    // A write to a new name fails where no file can be made, with cannotStart, and where the
    // writer fails on purpose; whether the bytes are on their way.
    bool ExpectWriteStarted(const std::map<QString, PlaceState>& before, const QString& path,
                            const QString& cannotStart) {
        // A name can be written where it is no folder and the folder above it exists, so "folder"
        // and "no such folder/x.txt" both fail. That test has precedence: for such places
        // cannotStart is expected even when the writer was also set to fail.
        const bool canStart =
            before.at(NameOf(path)).kind != PlaceState::Folder && QFileInfo(path).dir().exists();
        if (canStart && !writer_.failNext) return true;
        if (canStart)
            NextPrompt(MonkeyPrompts::Kind::Error, DiskFull(path));
        else
            NextPrompt(MonkeyPrompts::Kind::Message, cannotStart);
        return false;
    }

    void FileSaveAs() {
        const bool enabled = Command("file.saveAs")->isEnabled();
        const auto before = Places();
        writer_.failNext = random_.Percent(15);
        ChooseFileCommand(QStringLiteral("file.saveAs"), Qt::Key_V);
        if (failed_) return;
        if (!enabled || !ExpectCommit()) return ExpectPlacesAsBefore(before);
        const auto* chosen = NextPrompt(MonkeyPrompts::Kind::SaveAsDialog);
        if (!chosen || chosen->path.isEmpty()) return ExpectPlacesAsBefore(before);
        const QString path = chosen->path;
        // On failure the window keeps its former path and its unsaved state, and the next Save
        // goes to the former file.
        if (!ExpectWriteStarted(before, path, UnableToOpen)) {
            ++stats_["save as failed"];
            return ExpectPlacesAsBefore(before);
        }
        // The new file becomes the window's own. From now on Save writes there, and it is that
        // file's changes that are asked about.
        expected_.savedTable = expected_.table;
        expected_.converted = false;
        expected_.path = path;
        expected_.diskBytes = StateOf(path).bytes;
        ExpectSaved(path);
        ExpectPlacesAsBefore(before, path);
        ++stats_["save as written"];
    }

    void FileExit() {
        // Like the other ways of closing, the command only asks the window to close. ExpectClosing
        // works out whether it does.
        ChooseFileCommand(QStringLiteral("file.exit"), Qt::Key_X);
        if (!failed_) ExpectClosing();
    }

    // Edit commands ---------------------------------------------------------------------------

    bool HasTypedText() const { return from_ >= 0 && textBefore_ != expected_.shown[from_]; }

    void Undo() { HistoryCommand(true); }
    void Redo() { HistoryCommand(false); }

    // By its key, or from the Edit menu. Text being typed has its own undo first.
    void HistoryCommand(bool undo) {
        // Both facts are read before the key is sent, because afterwards the step is taken or the
        // text is changed.
        const bool possible = undo ? CanUndo() : CanRedo();
        const bool typed = HasTypedText();
        if (random_.Percent(50)) {
            const Key key =
                undo ? Key{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"}
                     : random_.Pick<Key>(
                           {{Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
                            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"}});
            action_ = std::string(key.name) + " in " + FocusName();
            QTest::keyClick(focusBefore_, key.key, key.modifiers);
            Settle();
            // Without a step to take, the key is the field's own.
            if (typed || (!possible && from_ >= 0)) {
                expected_.editedField = from_;
                return;
            }
        } else {
            ChooseMenuCommand(editMenu_,
                              undo ? QStringLiteral("edit.undo") : QStringLiteral("edit.redo"),
                              undo ? Qt::Key_U : Qt::Key_R);
            if (failed_) return;
            // From the menu too, text being typed comes first: the table must not change and the
            // field keeps the focus.
            if (typed) {
                expected_.editedField = from_;
                return;
            }
        }
        if (possible) ExpectRevisit(undo);
    }

    void Nudge() {
        if (from_ < 0 || !fields_[from_]->isEnabled()) return ClickField();
        const int field = from_;
        QLineEdit* target = fields_[field];
        int delta = 0;
        const int mode = random_.Below(10);
        // Two draws in ten turn the wheel over a field chosen at random. Only when that happens to
        // be the field with the focus does the wheel count as a nudge, of 1.
        if (mode < 2) {
            // Over a field without the focus the wheel does nothing.
            const int other = random_.Below(FieldCount);
            target = fields_[other];
            delta = other == field ? 1 : 0;
            action_ = "wheel up over field " + FieldName(other).toStdString() + ", the focus in " +
                      FocusName();
            const QPointF position = QRectF(target->rect()).center();
            QWheelEvent wheel(position, target->mapToGlobal(position), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else {
            const Key key = random_.Pick<Key>({{Qt::Key_Up, Qt::NoModifier, "Up"},
                                               {Qt::Key_Down, Qt::NoModifier, "Down"},
                                               {Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
                                               {Qt::Key_PageDown, Qt::NoModifier, "PgDn"}});
            // The arrow keys change the value by 1 and the page keys by 8.
            delta = key.key == Qt::Key_Up       ? 1
                    : key.key == Qt::Key_Down   ? -1
                    : key.key == Qt::Key_PageUp ? 8
                                                : -8;
            action_ = std::string(key.name) + " in " + FocusName();
            QTest::keyClick(target, key.key, key.modifiers);
        }
        Settle();
        expected_.focus = fields_[field];
        // Nothing was nudged, so text typed earlier may still stand in the field uncommitted.
        if (delta == 0) {
            expected_.editedField = field;
            return;
        }
        // Typed text is committed first and the nudge starts from its value. With "5" typed, Up
        // gives 6 in two steps, and an undo returns to 5. A refused text is not nudged.
        if (!ExpectCommit()) return;
        const int stored = OffsetOf(expected_.table, expected_.entry, field);
        // The value stops at the ends of the range: 28 and PgUp give 31, not 36. At the end itself
        // nothing changes, and no step is made.
        const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
        if (nudged == stored) return;
        UniformTable after = expected_.table;
        StoreOffset(after, expected_.entry, field, nudged);
        ExpectStep(after, field, true);
        expected_.saveEnabled = true;
        ++stats_["nudge"];
    }

    void PickColor() {
        // Drawn even when the menu is used, where the field with the focus decides the part.
        // Without a field in focus the menu takes the first part.
        int column = random_.Below(PartColumnCount);
        const bool byMenu = random_.Percent(40);
        prompts_.pointColors = [this] {
            std::vector<QColor> colors;
            // Up to three colours are pointed at. With none the dialog counts as cancelled.
            for (int n = random_.Below(4); n > 0; --n)
                colors.emplace_back(random_.Below(256), random_.Below(256), random_.Below(256));
            return colors;
        };
        prompts_.acceptColor = [this] { return random_.Percent(70); };
        if (byMenu) {
            column = from_ >= 0 ? from_ / ColorChannelCount : 0;
            const bool enabled = Command("edit.setPartColor")->isEnabled();
            ChooseMenuCommand(editMenu_, QStringLiteral("edit.setPartColor"), Qt::Key_L);
            if (failed_ || !enabled) return;
        } else {
            auto* swatch = strip_->findChild<QWidget*>(QStringLiteral("swatch%1").arg(column));
            action_ =
                "double-click swatch " + std::to_string(column) + ", the focus in " + FocusName();
            QTest::mouseDClick(swatch, Qt::LeftButton, Qt::NoModifier, SomewhereIn(swatch));
            Settle();
        }
        if (!ExpectCommit() || expected_.entry < 0) return;
        // Checked by hand and not by NextPrompt, because the recorded text is the colour the
        // monkey chose and not something the window said.
        if (promptCursor_ >= prompts_.shown.size() ||
            prompts_.shown[promptCursor_].kind != MonkeyPrompts::Kind::ColorDialog) {
            Fail("the colour dialog did not open");
            return;
        }
        const MonkeyPrompts::Shown& shown = prompts_.shown[promptCursor_++];
        // Set before the answer is looked at, which lifts the rule of one changed offset. After
        // Cancel the comparison of whole tables still demands that nothing changed.
        historyAction_ = true;
        if (!shown.yes) return;
        const QColor chosen(shown.text);
        UniformTable after = expected_.table;
        // A part's colour cannot take on every value, so the editor's own conversion gives the
        // offsets that come nearest to what was chosen, and all channels of the part change in one
        // step.
        SetPartOffsets(after, expected_.entry, column,
                       OffsetsForColor(column, chosen.red(), chosen.green(), chosen.blue()));
        ExpectStep(after, column * ColorChannelCount, false);
        // Accepting a colour enables saving even where the part had those offsets already and no
        // step came about.
        expected_.saveEnabled = true;
        ++stats_["colour picked"];
    }

    void Revert() {
        const int entry = expected_.entry;
        // Worked out from the model before the command, so text that is still only typed does not
        // count here.
        const bool enabled =
            entry >= 0 && expected_.table.entries[entry] != expected_.savedTable.entries[entry];
        ChooseMenuCommand(editMenu_, QStringLiteral("edit.revertUniform"), Qt::Key_V);
        if (failed_ || !enabled || !ExpectCommit()) return;
        // Compared again after the commit, which may itself have brought back the saved value.
        // Then there is nothing left to revert and no step.
        if (expected_.table.entries[entry] == expected_.savedTable.entries[entry]) return;
        int column = 0;
        // Finds the first part that differs, where an undo will put the focus. Some part does
        // differ at this point, so the last one need not be tested.
        while (column < PartColumnCount - 1 && expected_.table.entries[entry][column] ==
                                                   expected_.savedTable.entries[entry][column])
            ++column;
        UniformTable after = expected_.table;
        after.entries[entry] = expected_.savedTable.entries[entry];
        historyAction_ = true;
        ExpectStep(after, column * ColorChannelCount, false);
        ++stats_["reverted"];
    }

    // The clipboard ----------------------------------------------------------------------------

    // By the Edit menu, by Ctrl+Shift+C anywhere, or by Ctrl+C in the index list.
    void ClipboardCommand(const QString& command) {
        const bool copy = command == QStringLiteral("edit.copyUniform");
        const int way = random_.Below(3);
        if (way == 0) {
            ChooseMenuCommand(editMenu_, command, copy ? Qt::Key_C : Qt::Key_P);
            return;
        }
        // Plain Ctrl+C or Ctrl+V means the uniform only in the index list. In a field it would
        // copy or paste text, so there the keys with Shift are used.
        const bool plain = way == 2 && focusBefore_ == list_;
        const Qt::KeyboardModifiers modifiers =
            plain ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
        action_ = std::string(plain ? "Ctrl+" : "Ctrl+Shift+") + (copy ? "C" : "V") + " in " +
                  FocusName();
        QTest::keyClick(focusBefore_, copy ? Qt::Key_C : Qt::Key_V, modifiers);
        Settle();
    }

    void CopyUniform() {
        // A known text is put on the clipboard first. After a refused value it must still be
        // there, which shows that Copy did nothing.
        const QString untouched = QStringLiteral("left alone");
        QGuiApplication::clipboard()->setText(untouched);
        ClipboardCommand(QStringLiteral("edit.copyUniform"));
        if (failed_) return;
        QString expected = untouched;
        if (ExpectCommit() && expected_.entry >= 0) {
            // At least six hex digits to a word: a word of 5 is copied as 0x000005, and one with
            // byte 3 set becomes longer.
            QStringList words;
            for (const PartColor word : expected_.table.entries[expected_.entry])
                words << QString::asprintf("0x%06X", static_cast<unsigned>(word));
            expected = words.join(QStringLiteral(", "));
            ++stats_["copied"];
        }
        const QString copied = QGuiApplication::clipboard()->text();
        if (copied != expected)
            Fail("the clipboard holds \"" + copied.toStdString() + "\", expected \"" +
                 expected.toStdString() + "\"");
    }

    // Clean words in the forms other programs write them, as the reader takes them.
    QByteArray CleanToken(PartColor& word) {
        // One form in ten is a negative number: "-0x5" stands for the word -5, which is 0xFFFFFFFB
        // and fills byte 3 too. The word comes back through the parameter, so the caller knows
        // what must be in the table.
        if (random_.Percent(10)) {
            const int offset = random_.Between(1, 0x7F);
            word = -offset;
            return QString::asprintf("-0x%X", offset).toLatin1();
        }
        std::uint32_t bits = 0;
        for (int byte = 0; byte < 3; ++byte)
            bits = (bits << 8) | (random_.Between(OffsetMin, OffsetMax) & 0xFF);
        if (random_.Percent(10)) bits |= static_cast<std::uint32_t>(random_.Between(1, 0xFF)) << 24;
        word = static_cast<PartColor>(bits);
        const char* const forms[] = {"0x%06X", "0x%x", "%X", "+0X%08x"};
        return QString::asprintf(forms[random_.Below(4)], bits).toLatin1();
    }

    // Clipboard text of one to four uniforms, or with one line that is not a clean uniform,
    // and the message such a line must bring.
    QByteArray RandomClipboard(std::vector<UniformWords>& uniforms, QString& fault) {
        // Returns the text and fills in what pasting it must do: the words of each uniform, or in
        // fault the reason for a refusal. When there is a fault the uniforms serve only for their
        // count.
        uniforms.clear();
        fault.clear();
        const int dataLines = random_.Percent(5) ? 0 : random_.Between(1, 4);
        // At most one line is bad, so it is always clear which fault the message must name.
        // Without data lines the index matches nothing.
        const int bad = random_.Percent(40) ? random_.Below(std::max(dataLines, 1)) : -1;
        const QByteArray lineEnd = random_.Percent(50) ? "\r\n" : "\n";
        QByteArray text;
        int line = 0;
        for (int data = 0; data < dataLines; ++data) {
            if (random_.Percent(15)) {
                text += "# a comment" + lineEnd;
                ++line;
            }
            ++line;
            UniformWords words{};
            int count = PartColumnCount;
            int badToken = -1;
            const char* problem = nullptr;
            if (data == bad) {
                // The first two cases give a wrong number of words, 1 to 7 or 9 to 10. The others
                // damage a single word of a line with the right number.
                switch (random_.Below(5)) {
                    case 0:
                        count = random_.Between(1, 7);
                        break;
                    case 1:
                        count = random_.Between(9, 10);
                        break;
                    case 2:
                        badToken = random_.Below(PartColumnCount);
                        problem = "has text after its digits";
                        break;
                    case 3:
                        badToken = random_.Below(PartColumnCount);
                        problem = "does not fit in 32 bits";
                        break;
                    default:
                        badToken = random_.Below(PartColumnCount);
                        problem = "is not a number";
                }
                if (fault.isEmpty()) {
                    if (problem)
                        fault = QStringLiteral("value %1 on line %2 of the clipboard %3")
                                    .arg(badToken + 1)
                                    .arg(line)
                                    .arg(QString::fromLatin1(problem));
                    else if (count > PartColumnCount)
                        fault =
                            QStringLiteral("line %1 of the clipboard holds more than eight values")
                                .arg(line);
                    else
                        fault =
                            QStringLiteral("line %1 of the clipboard holds %2 values, not eight")
                                .arg(line)
                                .arg(count);
                }
            }
            for (int k = 0; k < count; ++k) {
                if (k > 0) text += random_.Pick<QByteArray>({", ", ",", " ", " ,, "});
                PartColor word = 0;
                QByteArray token = CleanToken(word);
                // The three broken forms are a number with a letter that is no hex digit after it,
                // 0x100000000, which is one more than 32 bits can hold, and "zz", which has no
                // digits.
                if (k == badToken) {
                    const std::string_view kind(problem);
                    token = kind == "has text after its digits" ? token + "g"
                            : kind == "does not fit in 32 bits"
                                ? QByteArray("0x1") + QByteArray(8, '0')
                                : QByteArray("zz");
                }
                // Words past the eighth have no place in a uniform. Their line is refused anyway.
                if (k < PartColumnCount) words[k] = word;
                text += token;
            }
            uniforms.push_back(words);
            // The last line goes without its line end half of the time, as text copied from other
            // programs may.
            if (data + 1 < dataLines || random_.Percent(50)) text += lineEnd;
        }
        if (dataLines == 0 && random_.Percent(50)) text += "# nothing but a comment" + lineEnd;
        if (dataLines == 0) fault = QStringLiteral("the clipboard holds no uniform");
        return text;
    }

    void PasteUniforms() {
        std::vector<UniformWords> uniforms;
        QString fault;
        const QByteArray text = RandomClipboard(uniforms, fault);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        ClipboardCommand(QStringLiteral("edit.pasteUniform"));
        if (failed_) return;
        action_ += " with " + std::to_string(uniforms.size()) + " lines" +
                   (fault.isEmpty() ? "" : ", " + fault.toStdString());
        // The commit is expected before the clipboard is judged, so a refused value hides whatever
        // the text would have brought.
        if (!ExpectCommit() || expected_.entry < 0) return;
        // One bad line refuses the whole paste; the good lines before it are not pasted either.
        if (!fault.isEmpty()) {
            NextPrompt(MonkeyPrompts::Kind::Message,
                       QStringLiteral("Nothing was pasted: %1.").arg(fault));
            ++stats_["paste refused"];
            return;
        }
        UniformTable after = expected_.table;
        int firstChanged = -1;
        // The uniforms go into consecutive entries from the current one on. Pasting changes
        // entries but adds none, so it stops at the end of the table.
        for (std::size_t i = 0; i < uniforms.size(); ++i) {
            const int entry = expected_.entry + static_cast<int>(i);
            if (entry >= after.entryCount) break;
            // The first entry that really changes is the one an undo returns to, so entries pasted
            // with the words they had already are passed over.
            if (firstChanged < 0 && after.entries[entry] != uniforms[i]) firstChanged = entry;
            after.entries[entry] = uniforms[i];
        }
        // The room counts the current entry itself. In a table of ten with entry 8 current there
        // is room for two, so of four uniforms two are pasted and two are reported as not fitting.
        const int room = expected_.table.entryCount - expected_.entry;
        if (static_cast<int>(uniforms.size()) > room) {
            NextPrompt(MonkeyPrompts::Kind::Message,
                       QStringLiteral("%1 of the %2 uniforms on the clipboard were pasted; %3 did "
                                      "not fit after the last uniform.")
                           .arg(room)
                           .arg(uniforms.size())
                           .arg(static_cast<int>(uniforms.size()) - room));
        }
        expected_.saveEnabled = true;
        historyAction_ = true;
        // Pasting what is there already still enables saving, but it makes no step.
        if (firstChanged < 0) return;
        int column = 0;
        while (column < PartColumnCount - 1 &&
               expected_.table.entries[firstChanged][column] == after.entries[firstChanged][column])
            ++column;
        ExpectStep(after, column * ColorChannelCount, false, firstChanged);
        ++stats_["pasted"];
    }

    // View > Colour Vision changes how colours are shown, and nothing else.
    void ChooseVision() {
        const int vision = random_.Below(4);
        action_ =
            "View > Colour Vision > " + VisionName(static_cast<ColorVision>(vision)).toStdString();
        // Triggered directly and not through the menus, so the focus and a text being typed stay
        // as they are. Verify then compares the swatches with colours shown in the vision the
        // window reports.
        Command(VisionCommandName(static_cast<ColorVision>(vision)))->trigger();
        Settle();
        ++stats_["vision"];
    }

    // A click on a row of the overview chooses that uniform as the index list does.
    void ChooseInOverview() {
        if (!dialog_->Overview() || !dialog_->Overview()->isVisible()) {
            action_ = "View > Overview";
            Command("view.overview")->trigger();
            Settle();
            return;
        }
        QListView* list = dialog_->Overview()->UniformList();
        if (list->model()->rowCount() == 0) return;
        const int row = random_.Below(list->model()->rowCount());
        // The row must be scrolled into view first, or its rectangle would lie outside the
        // viewport and the click would miss it.
        list->scrollTo(list->model()->index(row, 0));
        action_ = "click uniform " + std::to_string(row) + " in the overview, the focus in " +
                  FocusName();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
        Settle();
        if (!ExpectCommit()) return;
        // Shown anew even when the row was current already, so a text such as "+5" becomes "5", as
        // with a choice from the dropped index list.
        ShowEntry(row);
        if (list->currentIndex().row() != row) Fail("the overview does not follow its own choice");
        ++stats_["overview chose"];
    }

    // A click on a part of the figure puts the focus in that part's red field, as a click on the
    // field would.
    void ClickFigure() {
        FigureWindow* figure = dialog_->Figure();
        if (!figure || !figure->isVisible()) {
            action_ = "View > Figure";
            Command("view.figure")->trigger();
            Settle();
            figure = dialog_->Figure();
            // The window's own handler is kept and called after the part has been noted. That is
            // how the test learns which part a click hit, without repeating the figure's geometry.
            const auto choose = figure->onPartClicked;
            figure->onPartClicked = [this, choose](int column) {
                clickedPart_ = column;
                choose(column);
            };
            return;
        }
        auto* view = figure->findChild<QWidget*>(QStringLiteral("figure%1").arg(random_.Below(4)));
        if (!view->isVisible()) return;
        clickedPart_ = -1;
        // Mostly where the figure is painted, sometimes on its background.
        const QImage picture = view->grab().toImage();
        QPoint at = SomewhereIn(view);
        // Pixel (1, 1) stands for the background. Up to 30 more points are drawn until one has
        // another colour, and the last is used in any case, so some clicks still hit the
        // background.
        for (int tries = 0; tries < 30 && picture.pixel(at) == picture.pixel(1, 1); ++tries)
            at = SomewhereIn(view);
        action_ = "click the figure at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                  ", the focus in " + FocusName();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        // A click that hit no part must change nothing, so no commit is expected and the focus
        // stays.
        if (clickedPart_ < 0 || expected_.entry < 0) return;
        // The first field of the part. If it has the focus already nothing is left and nothing
        // committed.
        const int target = clickedPart_ * ColorChannelCount;
        action_ += " (part " + std::to_string(clickedPart_) + ")";
        if (target != from_) {
            expected_.focus = fields_[target];
            if (!ExpectCommit()) expected_.focus = focusBefore_;
        }
        ++stats_["figure clicked"];
    }

    // The overview or the figure closed with its close box; the editor goes on as it was.
    void CloseViewWindow() {
        QWidget* window = random_.Percent(50) ? static_cast<QWidget*>(dialog_->Overview())
                                              : static_cast<QWidget*>(dialog_->Figure());
        if (!window || !window->isVisible()) return;
        action_ = "close the " + window->windowTitle().toStdString() + " window";
        // No expectation changes here: entry, focus, typed text and table must all be what they
        // were before.
        window->close();
        Settle();
    }

    void PinInOverview() {
        OverviewWindow* overview = dialog_->Overview();
        if (!overview || !overview->isVisible() ||
            overview->UniformList()->model()->rowCount() == 0)
            return ChooseInOverview();
        QListView* list = overview->UniformList();
        const int row = random_.Below(list->model()->rowCount());
        // Set by code, this is no click of the user's, so the editor is expected to stay on its
        // current entry while the row is pinned.
        list->setCurrentIndex(list->model()->index(row, 0));
        action_ = "pin uniform " + std::to_string(row);
        list->findChild<QAction*>(QStringLiteral("pinInFigure"))->trigger();
        Settle();
        ++stats_["pinned"];
    }

    void ExportPalette() {
        const auto before = Places();
        writer_.failNext = random_.Percent(15);
        ChooseMenuCommand(fileMenu_, QStringLiteral("file.exportPalette"), Qt::Key_E);
        if (failed_ || !ExpectCommit()) return ExpectPlacesAsBefore(before);
        const auto* chosen = NextPrompt(MonkeyPrompts::Kind::ExportDialog);
        if (!chosen || chosen->path.isEmpty()) return ExpectPlacesAsBefore(before);
        const QString path = chosen->path;
        // The open table's file, by what it is or, where another program removed it, by name.
        if (!expected_.path.isEmpty() &&
            (SameRegularFile(path, expected_.path) ||
             QFileInfo(path).absoluteFilePath() == QFileInfo(expected_.path).absoluteFilePath())) {
            NextPrompt(MonkeyPrompts::Kind::Message, ExportOverTable);
            ++stats_["export refused"];
            return ExpectPlacesAsBefore(before);
        }
        if (!ExpectWriteStarted(before, path, UnableToSave)) return ExpectPlacesAsBefore(before);
        const PlaceState written = StateOf(path);
        // The palette carries a name, which is the file's name up to its last dot.
        if (written.bytes.toStdString() !=
            GimpPalette(expected_.table, QFileInfo(path).completeBaseName().toStdString()))
            Fail("the exported palette does not hold the table's colours");
        ExpectPlacesAsBefore(before, path);
        ExpectReloadQuestion(path);
        ++stats_["exported"];
    }

    // Kept out of PlaceNames, so no save ever goes there; the search for stray entries in the work
    // folder has to allow for it by name.
    static inline const QString PaletteFolder = QStringLiteral("palettes");

    // Palettes of random tables in every format, colours no part shows exactly, and broken ones.
    static const std::vector<QString>& PaletteNames() {
        // The last two are no palettes by their names and must be refused before anything is read.
        static const std::vector<QString> names = {"palettes/p.gpl",
                                                   "palettes/p.hex",
                                                   "palettes/p.pal",
                                                   "palettes/p.ase",
                                                   "palettes/odd.hex",
                                                   "palettes/bad.pal",
                                                   "palettes/cut.ase",
                                                   "a.txt",
                                                   "folder"};
        return names;
    }

    void WritePalettes() {
        QDir(folder_.path()).mkdir(PaletteFolder);
        const std::pair<const char*, PaletteFormat> formats[] = {
            {"p.gpl", PaletteFormat::Gimp},
            {"p.hex", PaletteFormat::Hex},
            {"p.pal", PaletteFormat::Jasc},
            {"p.ase", PaletteFormat::SwatchExchange}};
        for (const auto& [name, format] : formats) {
            UniformTable table;
            // The sizes range from a single uniform to 40, so an imported table is often smaller
            // or larger than the one it meets.
            table.entryCount = random_.Pick<int>({1, 3, 7, 40});
            for (int entry = 0; entry < table.entryCount; ++entry)
                for (int f = 0; f < FieldCount; ++f)
                    StoreOffset(table, entry, f, random_.Between(OffsetMin, OffsetMax));
            WriteBytes(name, QByteArray::fromStdString(PaletteBytes(table, format, "p")));
        }
        // One to twenty arbitrary 24-bit colours, most of which no part can show exactly, for the
        // report of inexact colours.
        QByteArray odd;
        for (int n = random_.Between(1, 20); n > 0; --n)
            odd += QString::asprintf("%06X\n", random_.Below(0x1000000)).toLatin1();
        WriteBytes("odd.hex", odd);
        // The header announces two colours and only one follows, so reading it must fail.
        WriteBytes("bad.pal", "JASC-PAL\n0100\n2\n0 0 0\n");
        // A valid palette cut in half, so the reader runs out of bytes.
        const std::string ase = PaletteBytes(UniformTable(), PaletteFormat::SwatchExchange, "cut");
        WriteBytes("cut.ase", QByteArray::fromStdString(ase.substr(0, ase.size() / 2)));
    }

    void WriteBytes(const char* name, const QByteArray& bytes) {
        QFile file(folder_.filePath(PaletteFolder + '/' + QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            Fail(std::string("cannot write ") + name);
    }

    // File > Import Palette: the table becomes what the palette's colours make of it, in one step.
    void ImportPalette() {
        ChooseFileCommand(QStringLiteral("file.importPalette"), Qt::Key_I);
        if (failed_ || !ExpectCommit()) return;
        const auto* chosen = NextPrompt(MonkeyPrompts::Kind::ImportDialog);
        if (!chosen || chosen->path.isEmpty()) return;
        const QString path = chosen->path;
        const QString name = QFileInfo(path).fileName();
        // The format follows from the name alone and is decided first, so "a.txt" is refused as no
        // palette even at times when that file does not exist.
        const std::optional<PaletteFormat> format = PaletteFormatForFile(name.toStdString());
        if (!format) {
            NextPrompt(MonkeyPrompts::Kind::Message,
                       QStringLiteral(
                           "%1 is not a palette: its name must end in .gpl, .hex, .pal or .ase.")
                           .arg(name));
            ++stats_["import refused"];
            return;
        }
        const PlaceState place = StateOf(path);
        if (place.kind != PlaceState::File) {
            NextPrompt(MonkeyPrompts::Kind::Message, UnableToOpen);
            ++stats_["import refused"];
            return;
        }
        PaletteImport imported;
        try {
            // The expected result comes from the same functions the editor has for palettes. What
            // is tested here is that the window applies it as one step, with the right focus,
            // report and errors.
            imported =
                ImportColors(expected_.table, ReadPalette(place.bytes.toStdString(), *format));
        } catch (const PaletteError& error) {
            NextPrompt(MonkeyPrompts::Kind::Message,
                       QStringLiteral("Nothing was imported from %1: %2.")
                           .arg(name, QString::fromStdString(error.what())));
            ++stats_["import refused"];
            return;
        }
        // A successful import enables saving even if the table comes out the same.
        expected_.saveEnabled = true;
        historyAction_ = true;
        if (imported.table != expected_.table) {
            // The tables differ, so this search for the first changed entry ends at one. The step
            // is recorded there, at its first changed part.
            int entry = 0;
            while (imported.table.entries[entry] == expected_.table.entries[entry]) ++entry;
            int column = 0;
            while (column < PartColumnCount - 1 &&
                   imported.table.entries[entry][column] == expected_.table.entries[entry][column])
                ++column;
            ExpectStep(imported.table, column * ColorChannelCount, false, entry);
        }
        ++stats_["imported"];
        if (imported.inexact.empty()) return;
        // The report names each colour; its count and form are enough to check here.
        const QString heading =
            imported.inexact.size() == 1
                ? QStringLiteral("One colour of the palette cannot be shown exactly:")
                : QStringLiteral("%1 colours of the palette cannot be shown exactly:")
                      .arg(imported.inexact.size());
        // Claimed by hand because only the beginning of the message is compared, where NextPrompt
        // would want the whole.
        if (promptCursor_ >= prompts_.shown.size() ||
            prompts_.shown[promptCursor_].kind != MonkeyPrompts::Kind::Message ||
            !prompts_.shown[promptCursor_].text.startsWith(heading + '\n'))
            return Fail("no report of " + std::to_string(imported.inexact.size()) +
                        " inexact colours");
        ++promptCursor_;
        ++stats_["inexact colours"];
    }

    // File > Compare With: the marks follow another file's table until Compare With Disk or an
    // Open; the table and what Save asks stay as they are.
    void CompareWith() {
        // Mostly back to the disk while another file is compared; now and then the grayed item.
        if (random_.Percent(expected_.compared ? 60 : 10)) {
            const bool enabled = Command("file.compareWithDisk")->isEnabled();
            if (enabled != expected_.compared.has_value())
                return Fail(std::string("Compare With Disk is ") +
                            (enabled ? "enabled" : "grayed"));
            ChooseFileCommand(QStringLiteral("file.compareWithDisk"), Qt::Key_D);
            if (failed_ || !enabled || !ExpectCommit()) return;
            // With the comparison gone the marks follow savedTable again. Nothing is read and no
            // step is made.
            expected_.compared.reset();
            ++stats_["compared with disk"];
            return;
        }
        const auto before = Places();
        ChooseFileCommand(QStringLiteral("file.compareWith"), Qt::Key_W);
        if (failed_ || !ExpectCommit()) return;
        const auto* chosen =
            NextPrompt(MonkeyPrompts::Kind::TableDialog, QStringLiteral("Compare With"));
        if (!chosen || chosen->path.isEmpty()) return;
        if (before.at(NameOf(chosen->path)).kind != PlaceState::File) {
            NextPrompt(MonkeyPrompts::Kind::Message, UnableToOpen);
            return;
        }
        // Only the marks change. Modified and every question about unsaved changes still go by
        // savedTable.
        expected_.compared = ReadBack(chosen->path);
        ++stats_["compared"];
    }

    // However the history came about, undoing all of it gives the table as it was opened.
    void UndoEverything() {
        // Typed text would take the undo for itself, so it is committed or refused by a Tab first,
        // and undoing everything is left to a later action.
        if (HasTypedText()) return Tab();
        action_ = "undo everything, the focus in " + FocusName();
        const UniformTable opened = OpenedTable();
        // Both the window and the model must have a step left. If they disagree the loop ends, and
        // the next check reports it.
        while (Command("edit.undo")->isEnabled() && CanUndo()) {
            Command("edit.undo")->trigger();
            Settle();
            ExpectRevisit(true);
        }
        if (dialog_->Table() != opened) {
            Fail("undoing everything gave " + DescribeTable(dialog_->Table(), opened));
            return;
        }
        ++stats_["undone to the start"];
    }

    void FileMenuDismissed() {
        const bool byKeyboard = random_.Percent(50);
        // Opening and closing a menu commits nothing: a text being typed must still be there, with
        // the focus back in its field.
        action_ = std::string("File menu opened by ") + (byKeyboard ? "keys" : "mouse") +
                  " and dismissed, the focus in " + FocusName();
        if (OpenFileMenu(byKeyboard)) DismissMenus();
    }

    void Enter() {
        const bool keypad = random_.Percent(30);
        action_ = std::string(keypad ? "keypad Enter" : "Enter") + " in " + FocusName();
        if (keypad)
            QTest::keyClick(focusBefore_, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(focusBefore_, Qt::Key_Return);
        // Enter closes the window from any control, like Escape, so the typed text is committed
        // and the question asked as with the other ways of closing.
        Settle();
        ExpectClosing();
    }

    void Escape() {
        action_ = "Escape in " + FocusName();
        QTest::keyClick(focusBefore_, Qt::Key_Escape);
        Settle();
        ExpectClosing();
    }

    void AltF4() {
        action_ = "Alt+F4 in " + FocusName();
        QTest::keyClick(focusBefore_, Qt::Key_F4, Qt::AltModifier);
        Settle();
        ExpectClosing();
    }

    void CloseBox() {
        action_ = "close box, the focus in " + FocusName();
        // The window may ask its question within this call, and the prompts answer it there.
        dialog_->close();
        Settle();
        ExpectClosing();
    }

    void SystemMenu() {
        QMenu* menu = dialog_->findChild<QMenu*>(QStringLiteral("systemMenu"));
        const bool byKeyboard = random_.Percent(50);
        static const QKeySequence keys[] = {QKeySequence(Qt::ALT | Qt::Key_Space),
                                            QKeySequence(Qt::SHIFT | Qt::Key_F10),
                                            QKeySequence(Qt::Key_Menu)};
        const QKeySequence& key = keys[random_.Below(3)];
        action_ = "system menu by " + (byKeyboard ? key.toString().toStdString() : "right click") +
                  ", the focus in " + FocusName();
        if (byKeyboard) {
            QTest::keySequence(focusBefore_, key);
        } else {
            QWidget* client = dialog_->findChild<QWidget*>(QStringLiteral("clientArea"));
            // Sent to the window's handle and not to the widget, so that Qt delivers the click as
            // a real one and makes the request for a context menu from it.
            QTest::mouseClick(dialog_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              client->mapTo(dialog_.get(), QPoint(2, client->height() - 2)));
        }
        QApplication::processEvents();
        if (!menu->isVisible()) {
            Fail("the system menu did not open");
            return;
        }
        // The items are taken by position: Close is the first and About the third.
        const QList<QAction*> items = menu->actions();
        switch (random_.Below(3)) {
            case 0:
                action_ += ", Close";
                ChooseFromMenu(menu, items.at(0), Qt::Key_C);
                return ExpectClosing();
            case 1: {
                action_ += ", About";
                bool aboutOpened = false;
                // Arranged before the item is chosen, because that call does not return while the
                // box is open. The box is closed with Escape or Enter, either of which must do.
                WhenModalOpens([this, &aboutOpened](QWidget* modal) {
                    aboutOpened = qobject_cast<CAboutDlg*>(modal) != nullptr;
                    QTest::keyClick(modal, random_.Percent(50) ? Qt::Key_Escape : Qt::Key_Return);
                });
                ChooseFromMenu(menu, items.at(2), Qt::Key_A);
                if (!aboutOpened) {
                    Fail("the About box did not open");
                    return;
                }
                ++stats_["about box"];
                return;
            }
            default:
                action_ += ", dismissed";
                DismissMenus();
        }
    }

    void ChooseFromMenu(QMenu* menu, QAction* item, Qt::Key mnemonic) {
        if (random_.Percent(50))
            QTest::keyClick(menu, mnemonic);
        else
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(item).center());
        Settle();
        DismissMenus();
    }

    // Every way of closing commits the field being edited, then asks if there is anything
    // unsaved.
    void ExpectClosing() {
        // A refused value keeps the window open and no question is asked. Otherwise the question
        // comes only if the table is unsaved after the commit.
        if (!ExpectCommit()) return;
        if (expected_.Modified()) {
            const auto* question = NextPrompt(MonkeyPrompts::Kind::Question, ExitQuestion);
            if (!question) return;
            if (!question->yes) {
                ++stats_["kept after No"];
                return;
            }
            ++stats_["closed after Yes"];
        }
        // Verify compares this with what happened and, when the window did close, starts a new one
        // with a new model.
        expected_.closes = true;
    }

    // The process dies, a second or more after the last change, without its closing path (no
    // question, nothing saved), and the program starts again: the table the user had comes
    // back as an edit of its file when Recover is answered.
    void KillAndRestart() {
        action_ = "the editor dies a second after the last change, the focus in " + FocusName() +
                  ", and starts again";
        // Writes the recovery copy now, in place of the wait after the last change. The copy holds
        // the table, not text still being typed in a field.
        dialog_->Files().Recovery().WriteNow();
        // Copied first, as NewWindow throws the model away. The window is then destroyed without
        // being closed, so it has no chance to ask or to save.
        const Expected before = expected_;
        NewWindow(true);
        // The table may now differ from the one before the action in any number of places, which
        // this explains to ChangeCameThroughAField.
        opened_ = true;
        // Without unsaved changes there must be no question, and the new window holds a new table.
        // A question asked all the same would be left unclaimed and reported.
        if (!before.Modified()) {
            ++stats_["nothing to recover"];
            return;
        }
        const PlaceState disk = before.path.isEmpty() ? PlaceState() : StateOf(before.path);
        // The time is still open and stands as %1. In the second form the name and the text "today
        // %1" are filled in by one call, which does not look for markers in what it has just
        // inserted, so the inner %1 survives.
        QString question =
            before.path.isEmpty()
                ? QStringLiteral(
                      "Vantrel was closed without saving changes to a new table (today %1). "
                      "Recover them?")
                : QStringLiteral(
                      "Vantrel was closed without saving changes to %1 (%2). Recover them?")
                      .arg(QFileInfo(before.path).fileName(), QStringLiteral("today %1"));
        // A new table has no file to say anything about, so nothing is added to the question.
        if (before.path.isEmpty()) {
        } else if (disk.kind != PlaceState::File) {
            question +=
                " The file is no longer there as it was; Save As keeps the recovered table.";
        } else if (ReadBack(before.path) != before.savedTable) {
            question += " The file has been changed since; what differs from it now is marked.";
        }
        // The minute is the clock's.
        if (promptCursor_ < prompts_.shown.size()) {
            // The time is copied from the question that was shown and filled into the expected
            // one. Everything else is still compared exactly.
            const QRegularExpression when(QStringLiteral("\\(today (\\d\\d:\\d\\d)\\)"));
            question = question.arg(when.match(prompts_.shown[promptCursor_].text).captured(1));
        }
        const auto* asked = NextPrompt(MonkeyPrompts::Kind::RecoveryQuestion, question);
        if (!asked) return;
        if (!asked->yes) {
            ++stats_["recovery discarded"];
            return;
        }
        expected_.table = before.table;
        expected_.fileLines = before.fileLines;
        // The unsaved changes are measured against what the file holds now, which another program
        // may have changed since. Without the file the table last saved is all there is to compare
        // with.
        expected_.savedTable =
            disk.kind == PlaceState::File ? ReadBack(before.path) : before.savedTable;
        expected_.path = before.path;
        expected_.diskBytes = before.path.isEmpty() ? before.diskBytes : disk.bytes;
        expected_.saveEnabled = true;
        // The editor starts at the first entry, whichever was current before, and with an empty
        // history: the recovery cannot be undone.
        ShowEntry(expected_.table.entryCount > 0 ? 0 : -1);
        ++stats_["recovered"];
    }

    void ClickBackground() {
        action_ = "click the background, the focus in " + FocusName();
        QWidget* client = dialog_->findChild<QWidget*>(QStringLiteral("clientArea"));
        // The background takes no focus, so nothing may change and a typed text must stay
        // uncommitted.
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(2, client->height() - 2));
        Settle();
    }

    // Another program writes, removes or replaces one of the files.
    void ChangeFiles() {
        // The name drawn may be the window's own file, so the question about reloading has to be
        // considered at the end here as well.
        const QString name = random_.Pick(FileNames());
        const QString path = folder_.filePath(name);
        switch (random_.Below(3)) {
            case 0:
                action_ = "another program writes " + name.toStdString();
                WriteFile(path);
                break;
            case 1:
                action_ = "another program removes " + name.toStdString();
                QFile::remove(path);
                // Removes a folder that an earlier action put at this name, which QFile::remove
                // cannot do.
                QDir(path).removeRecursively();
                break;
            default:
                action_ = "another program puts a folder at " + name.toStdString();
                QFile::remove(path);
                QDir().mkpath(path);
        }
        ExpectReloadQuestion(path);
    }

    // Another program writes the window's own file: in place, by a new file renamed over it,
    // or with the bytes it holds already.
    void ChangeOpenFile() {
        // Without a file of its own that still exists there is nothing to rewrite, and one of the
        // other files is changed.
        if (expected_.path.isEmpty() || !QFileInfo(expected_.path).isFile()) return ChangeFiles();
        const QString path = expected_.path;
        const std::string name = NameOf(path).toStdString();
        switch (random_.Below(3)) {
            case 0:
                action_ = "another program writes the open " + name;
                WriteFile(path);
                break;
            case 1: {
                action_ = "another program renames a new file over the open " + name;
                // A rename puts a different file under the old name, so this tests that the window
                // watches the path and not just the file it once opened. The temporary name must
                // be gone afterwards.
                const QString replacement = folder_.filePath(QStringLiteral("replacement"));
                WriteFile(replacement);
                if (!RenameOver(replacement, path)) Fail("the replacement could not be renamed");
                break;
            }
            default: {
                action_ = "another program writes the open " + name + " as it is";
                // The file is emptied and written again with the same bytes. That is no change of
                // content, so the window must not ask anything.
                const QByteArray bytes = StateOf(path).bytes;
                QFile file(path);
                if (file.open(QIODevice::WriteOnly)) file.write(bytes);
            }
        }
        ExpectReloadQuestion(path);
    }

    // The window's own file holds other bytes than it knows: it asks whether to reload.
    void ExpectReloadQuestion(const QString& path) {
        // A file removed or replaced by a folder brings no question, and neither do bytes the
        // window knows already. No commit is expected here, since the change comes from outside:
        // typed text stays unless the file is reloaded.
        const PlaceState now = StateOf(path);
        if (path != expected_.path || now.kind != PlaceState::File ||
            now.bytes == expected_.diskBytes)
            return;
        // Where only the file's own lines changed there is nothing to reload: they are taken.
        FileLines fileLines;
        // The bytes differ but the table read from them does not, as when only comments changed.
        // The model takes the new lines, because the next save must write them back.
        if (ReadBack(path, &fileLines) == expected_.savedTable) {
            // The window takes them once the watch has told it, which nothing shows.
            QTest::qWait(200);
            expected_.fileLines = fileLines;
            expected_.diskBytes = now.bytes;
            ++stats_["own lines taken"];
            return;
        }
        // The watch reports a change only after some time. The result of the wait is not needed:
        // if no question came within five seconds, NextPrompt fails and says which one was
        // missing.
        static_cast<void>(QTest::qWaitFor([this] { return !prompts_.shown.empty(); }, 5000));
        const QString question =
            QDir::toNativeSeparators(path) + " was changed by another program. Reload it?" +
            (expected_.Modified() ? " Your unsaved changes will be lost." : "");
        const auto* asked = NextPrompt(MonkeyPrompts::Kind::Question, question);
        if (!asked) return;
        // Yes reloads the file like an open, which for a wide file asks once more. Whenever the
        // table is not reloaded its bytes are still noted as known, so the same content is not
        // asked about again.
        if (asked->yes) {
            if (ExpectLoaded(path))
                ++stats_["reloaded"];
            else
                expected_.diskBytes = now.bytes;
        } else {
            expected_.diskBytes = now.bytes;
            ++stats_["reload declined"];
        }
    }

    // Checks ---------------------------------------------------------------------------------

    std::string FocusName() const {
        // Read when it is called, so most actions build their description before they send any
        // input.
        QWidget* focus = Focused();
        if (focus == list_) return "the index list";
        const int field = FieldIndex(focus);
        if (field >= 0)
            return "field " + FieldName(field).toStdString() + " \"" +
                   fields_[field]->text().toStdString() + "\"";
        if (focus) return focus->metaObject()->className();
        QWidget* active = QApplication::activeWindow();
        return std::string("nothing, the active window ") +
               (active ? active->metaObject()->className() : "none");
    }

    // Lists at most five differing words, so that a wholly different table does not swamp the
    // report.
    std::string DescribeTable(const UniformTable& table, const UniformTable& reference) const {
        std::ostringstream out;
        out << "entry count " << table.entryCount << " (expected " << reference.entryCount << ")";
        int shown = 0;
        for (int entry = 0; entry < MaxUniformEntries && shown < 5; ++entry) {
            for (int column = 0; column < PartColumnCount && shown < 5; ++column) {
                if (table.entries[entry][column] == reference.entries[entry][column]) continue;
                out << "; entry " << entry << " column " << column << " holds 0x" << std::hex
                    << table.entries[entry][column] << ", expected 0x"
                    << reference.entries[entry][column] << std::dec;
                ++shown;
            }
        }
        return out.str();
    }

    // Whatever the model says, a change of the table that no Open explains is one offset
    // within what a field may enter.
    bool ChangeCameThroughAField() {
        // A check that does not use the model's table. Opening, recovery and the commands that may
        // change several offsets are exempt; every other action may change at most one.
        if (opened_ || historyAction_) return true;
        const UniformTable& now = dialog_->Table();
        if (now.entryCount != tableBefore_.entryCount) return false;
        int changedBytes = 0;
        // All entries are compared, also those past the entry count, so a write outside the table
        // in use does not go unnoticed.
        for (int entry = 0; entry < MaxUniformEntries; ++entry) {
            for (int field = 0; field < FieldCount; ++field) {
                if (OffsetOf(now, entry, field) == OffsetOf(tableBefore_, entry, field)) continue;
                const int value = OffsetOf(now, entry, field);
                // The new value must also be one a field could have accepted. Values outside the
                // range may stand in the table, but only a file, a paste or the like may have put
                // them there.
                if (++changedBytes > 1 || value < OffsetMin || value > OffsetMax) return false;
            }
            for (int column = 0; column < PartColumnCount; ++column) {
                // Byte 3 belongs to no field, so the loop above does not see it.
                if ((now.entries[entry][column] ^ tableBefore_.entries[entry][column]) & 0xFF000000)
                    return false;
            }
        }
        return true;
    }

    // The order matters: the checks on closing come first because the rest needs a window that is
    // still open, and the prompts come before the state because an unexpected message usually
    // explains a state that is wrong.
    bool Verify() {
        if (failed_) return false;
        if (closed_) {
            // Judged by the prompts alone, without the model: a window that closed with unsaved
            // changes must have had a Yes to the exit question as its last prompt.
            const bool askedAndYes = !prompts_.shown.empty() &&
                                     prompts_.shown.back().kind == MonkeyPrompts::Kind::Question &&
                                     prompts_.shown.back().text == ExitQuestion &&
                                     prompts_.shown.back().yes;
            if (modifiedAtClose_ && !askedAndYes)
                return Broken("the window closed with unsaved changes without a Yes");
        }
        // Every prompt must have been claimed by the action. The first one left over is named.
        if (promptCursor_ != prompts_.shown.size())
            return Broken("the window showed " + Describe(prompts_.shown[promptCursor_]) +
                          " where nothing was due");
        if (closed_ != expected_.closes)
            return Broken(closed_ ? "the window closed" : "the window did not close");
        if (beeps_ != expected_.beeps)
            return Broken("beeps: " + std::to_string(beeps_) + ", expected " +
                          std::to_string(expected_.beeps));
        if (closed_) {
            // Recorded before the new window starts. The new model agrees with the new window, so
            // the other checks can wait for the next action.
            Record();
            NewWindow();
            return !failed_;
        }
        if (!dialog_->isVisible()) return Broken("the window is gone");
        if (QWidget* popup = QApplication::activePopupWidget())
            return Broken(std::string("a ") + popup->metaObject()->className() + " stayed open");
        if (OtherModalWindow()) return Broken("a modal window stayed open");
        if (!ChangeCameThroughAField())
            return Broken("the table changed other than by one field within -31..31: " +
                          DescribeTable(dialog_->Table(), tableBefore_));
        // The main comparison, over the whole table and so also over the entries that are not
        // shown.
        if (dialog_->Table() != expected_.table)
            return Broken("table: " + DescribeTable(dialog_->Table(), expected_.table));
        if (dialog_->IsModified() != expected_.Modified())
            return Broken(std::string("the modified flag is ") +
                          (dialog_->IsModified() ? "set" : "clear"));
        const bool saveEnabled =
            Command("file.save")->isEnabled() && Command("file.saveAs")->isEnabled();
        if (saveEnabled != expected_.saveEnabled)
            return Broken(std::string("Save and Save As are ") +
                          (saveEnabled ? "enabled" : "grayed"));
        if (dialog_->CurrentPath() != expected_.path)
            return Broken("the current path is \"" + dialog_->CurrentPath().toStdString() + "\"");
        if (list_->count() != expected_.table.entryCount)
            return Broken("the index list holds " + std::to_string(list_->count()) + " items");
        if (list_->currentIndex() != expected_.entry || dialog_->CurrentEntry() != expected_.entry)
            return Broken("entry " + std::to_string(list_->currentIndex()) + " is selected and " +
                          std::to_string(dialog_->CurrentEntry()) + " shown, expected " +
                          std::to_string(expected_.entry));
        for (int f = 0; f < FieldCount; ++f) {
            // The edited field is left out because its text is the user's, not yet the table's.
            // All the others must show exactly what was last shown or accepted there.
            if (f != expected_.editedField && fields_[f]->text() != expected_.shown[f])
                return Broken("field " + FieldName(f).toStdString() + " shows \"" +
                              fields_[f]->text().toStdString() + "\", expected \"" +
                              expected_.shown[f].toStdString() + "\"");
            if (fields_[f]->isEnabled() != (expected_.table.entryCount > 0))
                return Broken("field " + FieldName(f).toStdString() + " is " +
                              (fields_[f]->isEnabled() ? "enabled" : "disabled"));
        }
        // The enabled state follows from the position in the history, so a step too many or too
        // few shows here even when the table happens to be right.
        if (Command("edit.undo")->isEnabled() != CanUndo() ||
            Command("edit.redo")->isEnabled() != CanRedo())
            return Broken(
                "Undo is " + std::string(Command("edit.undo")->isEnabled() ? "enabled" : "grayed") +
                " and Redo " + (Command("edit.redo")->isEnabled() ? "enabled" : "grayed") +
                ", with " + std::to_string(done_) + " of " + std::to_string(history_.size()) +
                " steps done");
        for (int column = 0; column < PartColumnCount; ++column) {
            // Taken from the fields and not from the table, so the swatch must follow a text that
            // is still being typed.
            const auto text = [&](int channel) {
                return fields_[column * ColorChannelCount + channel]->text().toStdString();
            };
            const std::uint16_t pixel = SwatchPixel(column, text(0), text(1), text(2));
            const QColor shown = ShownColor(SwatchRgb(pixel), dialog_->Vision());
            if (strip_->Color(column) != shown)
                return Broken("swatch " + std::to_string(column) + " does not show its fields");
        }
        // A uniform the compared table lacks differs whole.
        const auto absent = [this](int entry) { return entry >= expected_.Marked().entryCount; };
        for (int entry = 0; entry < list_->count(); ++entry) {
            const bool differs = absent(entry) || expected_.table.entries[entry] !=
                                                      expected_.Marked().entries[entry];
            // An entry that differs from the table the marks compare with is bold in the index
            // list, and one that does not must not be.
            if (list_->itemData(entry, Qt::FontRole).value<QFont>().bold() != differs)
                return Broken("entry " + std::to_string(entry) + " is marked wrongly in the list");
        }
        // Without a current entry the loop does not run, as there are no offsets to compare.
        for (int f = 0; f < FieldCount && expected_.entry >= 0; ++f) {
            const bool differs =
                absent(expected_.entry) || OffsetOf(expected_.table, expected_.entry, f) !=
                                               OffsetOf(expected_.Marked(), expected_.entry, f);
            // The mark is checked in both its forms, the bold font and the description that a
            // screen reader announces.
            if ((fields_[f]->accessibleDescription() == "changed") != differs ||
                fields_[f]->font().bold() != differs)
                return Broken("field " + FieldName(f).toStdString() + " is marked wrongly");
        }
        if (FigureWindow* figure = dialog_->Figure()) {
            // The current uniform comes first and the pinned ones follow in their order, which is
            // the order of the figures.
            std::vector<int> shown = {expected_.entry};
            // A pin of the current uniform does not draw it twice.
            for (int pin : dialog_->PinnedEntries()) {
                if (pin != expected_.entry) shown.push_back(pin);
            }
            // A table without entries has no current uniform, so the -1 that was put in front is
            // taken out again.
            if (expected_.entry < 0) shown.erase(shown.begin());
            if (dialog_->PinnedEntries().size() > 3) return Broken("more than three pins");
            for (int i = 0; i < FigureWindow::MaxFigures; ++i) {
                auto* number = figure->findChild<QLabel*>(QStringLiteral("figureNumber%1").arg(i));
                const QString expected =
                    i < static_cast<int>(shown.size()) ? QString::number(shown[i]) : QString();
                // A figure's number may be hidden, which counts as empty. isVisibleTo asks about
                // the label within the figure window, so the check works while that window itself
                // is closed.
                if ((number->isVisibleTo(figure) ? number->text() : QString()) != expected)
                    return Broken("figure " + std::to_string(i) + " shows uniform \"" +
                                  number->text().toStdString() + "\"");
            }
        }
        QWidget* focus = Focused();
        if (focus != list_ && FieldIndex(focus) < 0)
            return Broken("the focus is in " + FocusName());
        if (expected_.focus && focus != expected_.focus)
            return Broken("the focus is in " + FocusName());
        // Typed text may only stay uncommitted while its field has the focus; leaving the field
        // always commits or refuses it.
        if (expected_.editedField >= 0 && FieldIndex(focus) != expected_.editedField)
            return Broken("field " + FieldName(expected_.editedField).toStdString() +
                          " lost the focus without a commit");
        Record();
        return true;
    }

    void Record() {
        std::string line = "#" + std::to_string(number_) + " " + action_;
        for (const auto& shown : prompts_.shown) line += "; " + Describe(shown);
        // The trail keeps the last 400 actions, which bounds the memory of a long run and the
        // length of a failure report.
        trail_.push_back(line);
        if (trail_.size() > 400) trail_.pop_front();
    }

    // Returns false so that Verify can report and end in one statement.
    bool Broken(const std::string& what) {
        Fail(what);
        return false;
    }

    void Fail(const std::string& what) {
        // Only the first failure is reported. What follows it would mostly be the consequence of a
        // model that no longer matches.
        if (failed_) return;
        failed_ = true;
        // The failing action is added to the trail here, since Verify records an action only when
        // it passed or closed the window.
        Record();
        std::string trail;
        for (const std::string& line : trail_) trail += "  " + line + "\n";
        // The command at the end needs no more actions than were run: with the same seed, number_
        // actions lead to the same failure.
        ADD_FAILURE() << "monkey seed " << seed_ << ", action " << number_ << " (" << action_
                      << "): " << what << "\nthe last actions:\n"
                      << trail << "again: VANTREL_MONKEY_SEED=" << seed_
                      << " VANTREL_MONKEY_ACTIONS=" << number_;
    }

    const std::uint64_t seed_;
    const long actions_;
    Random random_;
    // Which files are UTF-16, drawn apart so that every other choice stays as the seed made it.
    Random wideFiles_;
    QTemporaryDir folder_;
    MonkeyPrompts prompts_;
    FlakyWriter writer_;
    // Declared after the prompts and the writer that are handed to it, so it is destroyed before
    // them.
    std::unique_ptr<CVantrelDlg> dialog_;
    QComboBox* list_ = nullptr;
    std::array<QLineEdit*, FieldCount> fields_{};
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    SwatchStrip* strip_ = nullptr;
    // The model's own undo history. Its first done_ steps lead from the opened table to the
    // expected one.
    std::vector<Step> history_;
    std::size_t done_ = 0;  // steps done; the rest can be redone
    // Only compared for equality, so it is never reset. It must stay at 0 or above, since -1 marks
    // the steps that are no nudges.
    int burst_ = 0;
    bool historyAction_ = false;  // the action may change more than one offset
    // Set by the wrapped handler in ClickFigure, and -1 when a click hit no part.
    int clickedPart_ = -1;

    Expected expected_;
    // Counted by the window's beep function and compared with the model's count.
    int beeps_ = 0;
    bool closed_ = false;
    bool modifiedAtClose_ = false;

    long number_ = 0;
    std::string action_;
    // The first prompt not yet claimed by the action.
    std::size_t promptCursor_ = 0;
    UniformTable tableBefore_;
    QWidget* focusBefore_ = nullptr;
    // BeginAction sets this to the focused field, and ExpectCommit sets it to -1 once the commit
    // is dealt with. An action that needs the field afterwards must copy it first, as Nudge does.
    int from_ = -1;
    QString textBefore_;
    bool opened_ = false;
    // The files whose reading notes this window has shown already. A new window shows them again.
    std::set<QString> notedFiles_;

    // Once set it stays set. Actions test it after each helper that can fail, and Run stops at the
    // next check.
    bool failed_ = false;
    std::deque<std::string> trail_;
    // Counted by name. A name in Run's list that no action counts reads as 0 and fails a full run,
    // so the two must be kept in step.
    std::map<std::string, int> stats_;
};

TEST(VantrelDlgMonkey, RandomUserActionsKeepTheInvariants) {
    // Animated menus and lists would still be opening or closing when the next event is sent, so
    // the checks of what is visible would depend on timing.
    for (auto effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                        Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, false);
    // The monkey closes its window again and again. With the default setting the last one to close
    // would tell the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    Monkey(FromEnvironment<std::uint64_t>("VANTREL_MONKEY_SEED", DefaultSeed),
           FromEnvironment<long>("VANTREL_MONKEY_ACTIONS", DefaultActions))
        .Run();
}

}  // namespace
}  // namespace vantrel
