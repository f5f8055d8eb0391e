// SPDX-License-Identifier: MIT
// Uniforms as text on the clipboard: the file's own lines, read by the file's rules.

#include "document/clipboard_text.h"

#include <QCoreApplication>
#include <sstream>

#include "document/uniform_document.h"
#include "table_file.h"

namespace vantrel {

// Gives the free functions and the checker below a translation context to call tr() in.
class ClipboardText {
    Q_DECLARE_TR_FUNCTIONS(vantrel::ClipboardText)
};

namespace {

// The first fault of the pasted text, in the reader's own terms.
class PasteChecker : public TableReadObserver {
public:
    QString fault;

    void OnToken(const TokenReport& token) override {
        // A fault already found stays: it is the first, and its placeholders are already filled.
        if (!fault.isEmpty()) return;
        if (!token.hasDigits)
            fault = ClipboardText::tr("value %1 on line %2 of the clipboard is not a number");
        else if (token.trailingText)
            fault =
                ClipboardText::tr("value %1 on line %2 of the clipboard has text after its digits");
        else if (token.clamped)
            fault =
                ClipboardText::tr("value %1 on line %2 of the clipboard does not fit in 32 bits");
        if (!fault.isEmpty()) fault = fault.arg(token.column + 1).arg(token.line);
    }

    // Shares the fault with OnToken(), so whichever report comes first wins. A line of seven clean
    // values gives "holds 7 values, not eight".
    void OnDataLine(const DataLineReport& line) override {
        if (!fault.isEmpty()) return;
        if (line.moreThanEight)
            fault = ClipboardText::tr("line %1 of the clipboard holds more than eight values")
                        .arg(line.line);
        else if (line.tokenCount != PartColumnCount)
            fault = ClipboardText::tr("line %1 of the clipboard holds %2 values, not eight")
                        .arg(line.line)
                        .arg(line.tokenCount);
    }
};

}  // namespace

// Goes through the file's own writer with a table of one entry, so that the copied line cannot
// drift from what a save writes.
QString UniformLine(const UniformWords& words) {
    UniformTable one;
    one.entries[0] = words;
    one.entryCount = 1;
    QString line = QString::fromLatin1(TableBytes(one));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

PastedUniforms ReadPastedUniforms(const QString& text) {
    std::istringstream input(text.toUtf8().toStdString());
    UniformTable read;
    PasteChecker checker;
    const int count = ReadUniformTable(input, read, checker);
    PastedUniforms pasted;
    pasted.fault = checker.fault;
    // All or nothing: one fault leaves the list empty, even if other lines were read well. Text
    // without data lines gives no uniforms and no fault either, so a caller must look at both.
    if (pasted.fault.isEmpty())
        pasted.uniforms.assign(read.entries.begin(), read.entries.begin() + count);
    return pasted;
}

}  // namespace vantrel
