// SPDX-License-Identifier: MIT
// File names and the command line as the system gives them: bytes on POSIX, UTF-16 on Windows.

#include <QCoreApplication>

#include "platform/file_names.h"

namespace vantrel {

#ifdef _WIN32

// Windows names are UTF-16 already, and so is its command line, which Qt reads whole: argv holds
// only what the ANSI code page can say.
std::filesystem::path NativeFileName(const QString& name) {
    return std::filesystem::path(name.toStdWString());
}

QStringList CommandLineArguments(int, char**) { return QCoreApplication::arguments(); }

#else

std::filesystem::path NativeFileName(const QString& name) {
    return std::filesystem::path(EncodeFileName(name).toStdString());
}

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    return arguments;
}

#endif

}  // namespace vantrel
