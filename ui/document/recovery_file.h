// SPDX-License-Identifier: MIT
// The recovery file's format: what an editor keeps of unsaved edits.

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vantrel {

// What an editor keeps of a table that differs from its file, so that a later editor can bring
// it back after a crash: the table and the file's table as the writer writes them, the file's
// path (empty for a table that has no file yet) and when it was kept.
struct RecoveryContents {
    QString path;
    QByteArray savedBytes;
    QByteArray tableBytes;
    QDateTime time;
};

// A header line naming the format and its version, then the fields, each byte string with its
// length so that nothing in a table or a path can be mistaken for the next field.
QByteArray WriteRecoveryFile(const RecoveryContents& contents);

// False, with what is wrong in fault, for a file that is not ours, from a newer version, or cut
// short.
bool ReadRecoveryFile(const QByteArray& bytes, RecoveryContents& contents, QString& fault);

}  // namespace vantrel
