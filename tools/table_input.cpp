#include "table_input.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "console.h"
#include "tool_error.h"

namespace {

std::string Reason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

}  // namespace

bool IsStandardStream(const QString& path) { return path.isEmpty() || path == QLatin1String("-"); }

std::string DisplayName(const QString& path, bool output) {
    if (IsStandardStream(path)) return output ? "<stdout>" : "<stdin>";
    return QFile::encodeName(path).toStdString();
}

vantrel::UniformTable ReadTableFile(const QString& path, vantrel::TableReadObserver* observer) {
    vantrel::UniformTable table;
    const std::string name = DisplayName(path);
    std::ifstream file;
    std::istream* input = &std::cin;
    if (IsStandardStream(path)) {
        UseBinaryMode(stdin);
    } else {
        errno = 0;
        file.open(QFile::encodeName(path).constData(), std::ios::binary);
        if (!file) throw ToolError("cannot open " + name + Reason(errno));
        input = &file;
    }
    errno = 0;
    try {
        vantrel::ReadUniformTable(*input, table, observer);
    } catch (const vantrel::TableFileError&) {
        throw ToolError("cannot read " + name + Reason(errno));
    }
    return table;
}
