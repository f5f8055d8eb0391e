// SPDX-License-Identifier: MIT
// File names and the command line as bytes: names that are not UTF-8 survive the round trip.

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>

namespace vantrel {

// File names as the system gives them are bytes, not always UTF-8. Qt's own conversion turns a
// byte that is no UTF-8 into a replacement character and loses the name; these keep each such
// byte as a lone surrogate (U+DC80 to U+DCFF) that turns back into the same byte.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
// The name as the standard library's calls take it: these bytes on POSIX, UTF-16 on Windows
// (native_file_names.cpp).
std::filesystem::path NativeFileName(const QString& name);

// Opens the file of that name to read its bytes, only if it is a regular file: a FIFO or a
// device could hold the window up. The way every file the user names is read.
bool OpenRegularFile(const QString& name, std::ifstream& input);

// The program's arguments with each file name kept whole: on POSIX its bytes, even those that
// are no UTF-8; on Windows its UTF-16 (native_file_names.cpp).
QStringList CommandLineArguments(int argc, char** argv);

}  // namespace vantrel
