// SPDX-License-Identifier: MIT
// File names as bytes: names that are not UTF-8 survive the round trip.

#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <fstream>

namespace vantrel {

// File names as the system gives them are bytes, not always UTF-8. Qt's own conversion turns a
// byte that is no UTF-8 into a replacement character and loses the name; these keep each such
// byte as a lone surrogate (U+DC80 to U+DCFF) that turns back into the same byte.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
// The name as the standard library's calls take it.
std::filesystem::path NativeFileName(const QString& name);

// Opens the file of that name to read its bytes, only if it is a regular file: a FIFO or a
// device could hold the window up. The way every file the user names is read.
bool OpenRegularFile(const QString& name, std::ifstream& input);

}  // namespace vantrel
