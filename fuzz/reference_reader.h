// SPDX-License-Identifier: MIT
// A plain reader of table files that the streaming reader is held to.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table_file.h"
#include "uniform_table.h"

namespace vantrel::fuzz {

// What an observer of the streaming reader is told, gathered in file order.
struct ReadEvents {
    bool byteOrderMark = false;
    std::vector<TokenReport> tokens;
    std::vector<DataLineReport> dataLines;
    std::vector<int> loneCarriageReturnLines;
    std::optional<int> ctrlZLine;
    std::optional<int> ignoredDataLine;
};

// The file rules written out one at a time for clarity, with the whole input and each line in
// memory: the yardstick the streaming reader is measured against. Stores into table and sets its
// entry count like ReadUniformTable; returns the entry count.
std::int32_t ReferenceReadTable(const std::string& bytes, UniformTable& table, ReadEvents& events);

// The written form of the table, formatted with printf.
std::string ReferenceWriteTable(const UniformTable& table);

}  // namespace vantrel::fuzz
