// SPDX-License-Identifier: MIT
// Lists of uniforms as the user names them ("0-15,40").

#include "entry_list.h"

#include <charconv>
#include <limits>

namespace vantrel {
namespace {

// Turns a list such as "0-15,40" into entry numbers, or into the first fault met. The parser takes
// one item at a time between commas, trims its spaces, splits it at a hyphen and checks form, then
// order, then range, before it stores any number from it. A fault returns a fresh list, so entries
// gathered from earlier items are dropped.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A number too large for an int is as far past any table as INT_MAX.
int EntryNumber(std::string_view digits) {
    int number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) {
        return std::numeric_limits<int>::max();
    }
    return number;
}

EntryList Faulty(EntryList::Fault fault, std::string_view item) {
    EntryList list;
    list.fault = fault;
    list.item = std::string(item);
    return list;
}

}  // namespace

EntryList ParseEntryList(std::string_view value, int entryCount) {
    EntryList list;
    std::string_view rest = value;
    for (bool more = true; more;) {
        const std::size_t comma = rest.find(',');
        more = comma != std::string_view::npos;
        const std::string_view item = TrimBlanks(rest.substr(0, comma));
        // A single number is a range onto itself. Only the first hyphen splits, so "1-2-3" leaves
        // "2-3" as the second half, which fails the digit test.
        const std::size_t dash = item.find('-');
        const std::string_view from = item.substr(0, dash);
        const std::string_view to = dash == std::string_view::npos ? from : item.substr(dash + 1);
        if (!AllDigits(from) || !AllDigits(to)) return Faulty(EntryList::Fault::BadForm, item);
        const int first = EntryNumber(from);
        const int last = EntryNumber(to);
        if (last < first) return Faulty(EntryList::Fault::Backwards, item);
        // With 16 entries, "10-20" reports 20 and "18-20" reports 18. Passing this test also keeps
        // last below INT_MAX, so the loop counter cannot overflow.
        if (entryCount >= 0 && last >= entryCount)
            return Faulty(EntryList::Fault::PastEnd, first < entryCount ? to : from);
        if (entryCount >= 0) {
            for (int entry = first; entry <= last; ++entry) list.entries.push_back(entry);
        }
        if (more) rest.remove_prefix(comma + 1);
    }
    return list;
}

}  // namespace vantrel
