// SPDX-License-Identifier: MIT
// The recovery file's format: what an editor keeps of unsaved edits.

#include "document/recovery_file.h"

#include <QCoreApplication>

#include "platform/file_names.h"

namespace vantrel {
namespace {

// Turns kept edits into one byte string and back. The writer puts a versioned header line first,
// then the fields time, path, saved and table in that fixed order. The reader walks the same order
// with one forward-moving cursor, checks the version before it looks at a field, and answers each
// failure with one of three translated reasons.
const QByteArray Signature = QByteArrayLiteral("Vantrel recovery file, version ");
constexpr int FormatVersion = 1;

const char* const NotOurs =
    QT_TRANSLATE_NOOP("vantrel::RecoveryFile", "it is not a recovery file of this editor");
const char* const Newer =
    QT_TRANSLATE_NOOP("vantrel::RecoveryFile", "it was written by a newer version of the editor");
const char* const Incomplete = QT_TRANSLATE_NOOP("vantrel::RecoveryFile", "it is incomplete");

// Translates at the time of the call, so the constants above stay plain literals; the context must
// match the one in their QT_TRANSLATE_NOOP marks.
QString Fault(const char* text) {
    return QCoreApplication::translate("vantrel::RecoveryFile", text);
}

// Reads "name length\n" and then length bytes and a line end.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& bytes) : bytes_(bytes) {}

    bool Line(QByteArray& line) {
        const qsizetype end = bytes_.indexOf('\n', position_);
        if (end < 0) return false;
        line = bytes_.mid(position_, end - position_);
        position_ = end + 1;
        return true;
    }

    bool Field(const QByteArray& name, QByteArray& value) {
        QByteArray line;
        if (!Line(line) || !line.startsWith(name + ' ')) return false;
        bool number = false;
        const qlonglong length = line.mid(name.size() + 1).toLongLong(&number);
        // The last 1 keeps room for the closing line end. In "path 5\nabcde\n" the cursor stands
        // at 7 of 13 bytes, so up to 5 may follow; with the final line end cut off, 4 is the limit
        // and the field is refused.
        if (!number || length < 0 || length > bytes_.size() - position_ - 1) return false;
        value = bytes_.mid(position_, length);
        position_ += length;
        return bytes_.at(position_++) == '\n';
    }

    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

void AppendField(QByteArray& out, const char* name, const QByteArray& value) {
    out += name;
    out += ' ' + QByteArray::number(value.size()) + '\n';
    out += value;
    out += '\n';
}

}  // namespace

QByteArray WriteRecoveryFile(const RecoveryContents& contents) {
    QByteArray out = Signature + QByteArray::number(FormatVersion) + '\n';
    AppendField(out, "time", contents.time.toUTC().toString(Qt::ISODate).toLatin1());
    AppendField(out, "path", EncodeFileName(contents.path));
    AppendField(out, "saved", contents.savedBytes);
    AppendField(out, "table", contents.tableBytes);
    return out;
}

bool ReadRecoveryFile(const QByteArray& bytes, RecoveryContents& contents, QString& fault) {
    FieldReader reader(bytes);
    QByteArray header;
    if (!reader.Line(header) || !header.startsWith(Signature)) {
        fault = Fault(NotOurs);
        return false;
    }
    bool number = false;
    const int version = header.mid(Signature.size()).toInt(&number);
    if (!number || version < 1) {
        fault = Fault(NotOurs);
        return false;
    }
    // Checked before the fields, so that a later layout is reported as newer and not as
    // incomplete.
    if (version > FormatVersion) {
        fault = Fault(Newer);
        return false;
    }
    QByteArray time, path;
    RecoveryContents read;
    if (!reader.Field("time", time) || !reader.Field("path", path) ||
        !reader.Field("saved", read.savedBytes) || !reader.Field("table", read.tableBytes) ||
        !reader.AtEnd()) {
        fault = Fault(Incomplete);
        return false;
    }
    read.time = QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate);
    if (!read.time.isValid()) {
        fault = Fault(Incomplete);
        return false;
    }
    read.path = DecodeFileName(path);
    // Assigned last: on any failure above, the caller's contents stay as they were.
    contents = read;
    return true;
}

}  // namespace vantrel
