// SPDX-License-Identifier: MIT
// The tool's command line: options and the words between them.

#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "quoted_text.h"

namespace vantrel::tool {

namespace {

// Sorts a command line into plain words, option names and their values in one pass, and cuts a
// program path down to the bare name. Parsing doesn't stop at a mistake: problems are gathered on
// the way and turned into one message at the end, so callers have to look at the error before
// relying on the rest. Long options are recorded at once, while a bundle of short ones is held
// back until all its letters are known.
bool IsNegativeNumber(const std::string& word) {
    // Needs at least one digit and nothing but digits after the minus: "-12" counts, "-" and
    // "-1.5" don't.
    return word.size() > 1 && word[0] == '-' &&
           std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& words,
                               const std::vector<OptionName>& known) {
    ParsedArguments parsed;
    std::vector<std::string> unknown;
    std::string unexpectedValue;
    std::string missingValue;
    bool optionsEnded = false;
    for (auto next = words.begin(); next != words.end();) {
        // Steps past the word right away, so that an option below can take the following word as
        // its value by advancing once more.
        const std::string& word = *next++;
        // Tested before any option, so an empty word, a lone "-" and "-5" are plain words. After
        // "--" everything is, even a second "--".
        if (optionsEnded || word.size() < 2 || word[0] != '-' || IsNegativeNumber(word)) {
            parsed.positional.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word[1] == '-') {
            const std::size_t equals = word.find('=');
            // "--out=a=b" splits at the first sign into "out" and "a=b". Without a sign, the huge
            // count simply makes substr run to the end of the word.
            const std::string name = word.substr(2, equals - 2);
            const auto option = std::find_if(known.begin(), known.end(),
                                             [&](const OptionName& o) { return o.name == name; });
            if (option == known.end()) {
                unknown.push_back(name);
            } else if (option->takesValue) {
                // The next word is the value whatever it looks like, so that a value can start
                // with "-".
                if (equals != std::string::npos) {
                    // "--out=" gives an empty value, which is not a missing one.
                    parsed.values[name].push_back(word.substr(equals + 1));
                } else if (next != words.end()) {
                    // Consumes the word, so in "--out -- x" the "--" is the value and doesn't end
                    // the options.
                    parsed.values[name].push_back(*next++);
                } else if (missingValue.empty()) {
                    missingValue = "--" + name;
                }
                parsed.options.insert(name);
            } else if (equals != std::string::npos) {
                // A plain switch given a value is not recorded as set; only the first such mistake
                // is kept for the message.
                if (unexpectedValue.empty()) unexpectedValue = "--" + name;
            } else {
                parsed.options.insert(name);
            }
        } else {
            // Short options may be run together, as in -hv; one that takes a value takes the
            // rest of the word (-oOUT) or else the next word (-o OUT). A bundle with letters
            // that are no options is more likely a mistyped name, like -dash.txt, and counts
            // only as an error: its h must not bring up the help.
            std::vector<std::string> bundle;
            // Pairs of option name and value, kept out of the result until the whole bundle proves
            // valid.
            std::vector<std::pair<std::string, std::string>> bundleValues;
            bool strange = false;
            for (std::size_t at = 1; at < word.size(); ++at) {
                const char letter = word[at];
                const auto option =
                    std::find_if(known.begin(), known.end(),
                                 [&](const OptionName& o) { return o.letter == letter; });
                if (option == known.end()) {
                    strange = true;
                    const std::string name(1, letter);
                    // Lists a repeated letter once: if only h is known, -dash.txt reports d, a, s,
                    // ., t and x.
                    if (std::find(unknown.begin(), unknown.end(), name) == unknown.end())
                        unknown.push_back(name);
                    continue;
                }
                bundle.push_back(option->name);
                if (!option->takesValue) continue;
                if (at + 1 < word.size()) {
                    // Everything after the letter is the value, so "-o=x" yields "=x", sign
                    // included.
                    bundleValues.emplace_back(option->name, word.substr(at + 1));
                } else if (next != words.end()) {
                    // The next word is consumed even if the bundle turns out strange, and is then
                    // dropped with it rather than becoming a plain word.
                    bundleValues.emplace_back(option->name, *next++);
                } else if (missingValue.empty()) {
                    missingValue = std::string("-") + letter;
                }
                // The rest of the word was the value or there was none, so no more letters are to
                // be read.
                break;
            }
            if (!strange) {
                parsed.options.insert(bundle.begin(), bundle.end());
                for (auto& [name, value] : bundleValues)
                    parsed.values[name].push_back(std::move(value));
            }
        }
    }
    // Only one kind of problem is reported: an unexpected value first, then a missing one, then
    // unknown options.
    if (!unexpectedValue.empty()) {
        parsed.error = "Unexpected value after '" + unexpectedValue + "'.";
    } else if (!missingValue.empty()) {
        parsed.error = "Missing value after '" + missingValue + "'.";
    } else if (unknown.size() == 1) {
        parsed.error = "Unknown option " + Quoted(unknown.front()) + '.';
    } else if (!unknown.empty()) {
        parsed.error = "Unknown options: ";
        for (std::size_t n = 0; n < unknown.size(); ++n)
            parsed.error += (n > 0 ? ", " : "") + Shortened(unknown[n]);
        parsed.error += '.';
    }
    return parsed;
}

std::string ProgramName(const std::string& startedAs) {
#ifdef _WIN32
    // The colon covers a path with a drive but no folder: "C:tool.exe" leaves "tool.exe".
    const std::size_t folderEnd = startedAs.find_last_of("/\\:");
#else
    const std::size_t folderEnd = startedAs.find_last_of('/');
#endif
    // For "bin/tool" the slash is at 3, so the name starts at 4; without a separator the whole
    // text is the name.
    std::string name = folderEnd == std::string::npos ? startedAs : startedAs.substr(folderEnd + 1);
#ifdef _WIN32
    const std::string suffix = ".exe";
    // The length check must come first, as the comparison reads as many characters from the name
    // as the suffix has. It also keeps a name that is just ".exe" from becoming empty. Comparing
    // backwards in lower case turns "Tool.EXE" into "Tool".
    if (name.size() > suffix.size() &&
        std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        name.erase(name.size() - suffix.size());
#endif
    return name;
}

}  // namespace vantrel::tool
