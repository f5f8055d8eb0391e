// SPDX-License-Identifier: MIT
// The check command: the traps of a table file, line by line.

#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "table_file.h"

namespace vantrel::tool {

// Explains the traps of a table file as "FILE:LINE: warning: TEXT" lines, in file order.
class TableChecker : public TableReadObserver {
public:
    TableChecker(std::string fileName, StandardOutput& output);

    // A note on the whole file, given before the file is read; it stands at line 1.
    void AddFileNote(std::string text);
    // Writes what is still held for the last line.
    void Finish();
    int findingCount() const { return findingCount_; }

    void OnByteOrderMark() override;
    void OnWideText(WideText encoding) override;
    void OnToken(const TokenReport& report) override;
    void OnDataLine(const DataLineReport& report) override;
    void OnLoneCarriageReturn(int line) override;
    void OnCtrlZ(int line) override;
    void OnIgnoredDataLine(int line) override;

private:
    // Within a line, findings about the whole file come first, then those about the whole line,
    // those about its values, and the value count and a Ctrl-Z after them, whatever order the
    // reader reports them in.
    enum class Rank { File, Line, Value, Count, End };
    struct Finding {
        Rank rank;
        std::string text;
    };

    void Add(int line, Rank rank, std::string text);
    void Flush();

    std::string fileName_;
    StandardOutput& output_;
    int line_ = 0;
    std::vector<Finding> pending_;
    int findingCount_ = 0;
};

}  // namespace vantrel::tool
