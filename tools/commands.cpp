#include "commands.h"

#include <QSaveFile>
#include <sstream>

#include "console.h"
#include "entry_format.h"
#include "table_checker.h"
#include "table_input.h"
#include "tool_error.h"

namespace {

// Written beside the file and renamed over it, so a failure leaves the old file as it was.
// Unbuffered, because a buffered QSaveFile can commit after a flush that wrote only part of the
// data; each write here reports its own shortfall.
void ReplaceFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    const auto fail = [&] {
        return ToolError("cannot write " + DisplayName(path, true) + ": " +
                         file.errorString().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw fail();
    for (std::size_t written = 0; written < bytes.size();) {
        const qint64 count =
            file.write(bytes.data() + written, static_cast<qint64>(bytes.size() - written));
        if (count <= 0) throw fail();
        written += static_cast<std::size_t>(count);
    }
    if (!file.commit()) throw fail();
}

bool IsWholeNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

}  // namespace

int Normalize(const QString& input, const QString& output) {
    const vantrel::UniformTable table = ReadTableFile(input);
    std::ostringstream text(std::ios::binary);
    vantrel::WriteUniformTable(table, text);
    if (IsStandardStream(output)) {
        UseBinaryMode(stdout);
        StandardOutput standardOutput;
        standardOutput.Write(text.str());
        standardOutput.Finish();
    } else {
        ReplaceFile(output, text.str());
    }
    return 0;
}

int Show(const QString& input, const QString& entry, bool json) {
    if (!entry.isEmpty() && !IsWholeNumber(entry)) {
        throw ToolError("ENTRY must be a whole number, not '" + entry.toStdString() + "'");
    }
    const vantrel::UniformTable table = ReadTableFile(input);
    int first = 0;
    int last = table.entryCount - 1;
    if (!entry.isEmpty()) {
        bool inRange = false;
        first = last = entry.toInt(&inRange);
        if (!inRange || first >= table.entryCount) {
            const std::string name = DisplayName(input);
            throw ToolError(table.entryCount == 0
                                ? name + " has no entries"
                                : name + " has no entry " + entry.toStdString() + " (entries 0.." +
                                      std::to_string(table.entryCount - 1) + ")");
        }
    }
    StandardOutput output;
    if (json) {
        output.Write(first > last ? "[" : "[\n");
        for (int n = first; n <= last; ++n) {
            output.Write("  " + FormatEntryJson(table, n) + (n < last ? ",\n" : "\n"));
        }
        output.Write("]\n");
    } else {
        const bool colour = StandardOutputWantsColour();
        for (int n = first; n <= last; ++n) {
            if (n > first) output.Write("\n");
            output.Write(FormatEntryGrid(table, n, colour));
        }
    }
    output.Finish();
    return 0;
}

int Check(const QString& input) {
    StandardOutput output;
    TableChecker checker(DisplayName(input), output);
    ReadTableFile(input, &checker);
    checker.Finish();
    output.Finish();
    return checker.findingCount() > 0 ? 1 : 0;
}
