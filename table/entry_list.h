// SPDX-License-Identifier: MIT
// Lists of uniforms as the user names them ("0-15,40").

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Entries and ranges of entries separated by commas, "0-15,40", as the user names uniforms.
struct EntryList {
    enum class Fault { None, BadForm, Backwards, PastEnd };
    std::vector<int> entries;  // as listed, ranges spelt out; empty when only the form is checked
    Fault fault = Fault::None;
    std::string item;  // Backwards: the range; PastEnd: the first entry past the table
};

// With entryCount < 0 only the form is checked; otherwise each entry must be below it.
EntryList ParseEntryList(std::string_view value, int entryCount);

}  // namespace vantrel
