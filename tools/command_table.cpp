// SPDX-License-Identifier: MIT
// The commands of vantrel-table as rows: what the overview, the help and the dispatch are made of.

#include "command_table.h"

#include <algorithm>

#include "commands.h"
#include "console.h"
#include "look_alike_report.h"
#include "quoted_text.h"
#include "tool_error.h"

namespace vantrel::tool {
namespace {

// Turns a command line into one call of a command's handler. One static table of rows holds each
// command's name, texts, arguments, options and handler, and the option lists, the help and the
// argument check are all derived from those rows. Run parses the words twice: first to find the
// command's name, then with that command's own options. It then checks the number of arguments and
// calls the row's handler, which packs the options into a query and calls the function that does
// the work. Faults travel as ToolError, and the handler's result becomes the exit status.
const std::vector<OptionName> CommonOptions = {{"help", 'h'}, {"version", 'v'}};
// Kept out of CommonOptions because Run offers it only to a command whose row has a json text. An
// unconditional entry would make --json acceptable to commands such as check that have no JSON
// form.
const OptionName JsonOption = {"json", 0};

// Returns the last value given, so a repeated option is decided by its final use, or nullptr when
// the option was not given. The pointer points into parsed and must not outlive it. back() relies
// on a name in values having at least one value.
const std::string* OptionValue(const ParsedArguments& parsed, const char* name) {
    const auto found = parsed.values.find(name);
    return found == parsed.values.end() ? nullptr : &found->second.back();
}

// Options that were not given leave the defaults of MergeQuery in place. A missing --output is not
// refused here: query.output then stays as it was made, and Merge throws when it finds it empty.
MergeQuery ParseMergeQuery(const ParsedArguments& parsed) {
    MergeQuery query;
    if (const std::string* output = OptionValue(parsed, "output")) query.output = *output;
    if (const std::string* prefer = OptionValue(parsed, "prefer")) {
        // The comparison is exact, so "Last" is refused like any other word. Of "--prefer first
        // --prefer last" only "last" reaches this test, and preferLast becomes true.
        if (*prefer != "first" && *prefer != "last")
            throw ToolError("--prefer must be first or last, not " + Quoted(*prefer));
        query.options.preferLast = *prefer == "last";
    }
    // Takes the whole list where the other options take the last value, because position carries
    // the meaning: the first label names BASE, the second the first mod. The order given must
    // therefore be kept.
    if (const auto labels = parsed.values.find("label"); labels != parsed.values.end())
        query.labels = labels->second;
    // Options without a value are looked up in parsed.options, those with one in parsed.values.
    // The text must equal the name in the merge row, as nothing else ties the two together.
    query.options.wholeUniform = parsed.options.count("whole-uniform") > 0;
    query.json = parsed.options.count(JsonOption.name) > 0;
    return query;
}

// Each text goes through the parser of its own option, and an option that was not given keeps the
// default of LookAlikeQuery. The parsing is done before Similar is called, so no table has been
// read yet.
LookAlikeQuery ParseLookAlikeQuery(const ParsedArguments& parsed) {
    LookAlikeQuery query;
    const auto value = [&](const char* name) { return OptionValue(parsed, name); };
    if (const std::string* parts = value("parts")) query.parts = ParsePartsOption(*parts);
    if (const std::string* vision = value("vision")) query.vision = ParseVisionOption(*vision);
    if (const std::string* top = value("top")) query.top = ParseTopOption(*top);
    if (const std::string* below = value("below")) query.below = ParseBelowOption(*below);
    query.json = parsed.options.count(JsonOption.name) > 0;
    return query;
}

// Builds the query for Separate before any file is opened. --min is an option that must be given,
// which the argument count in Run does not cover, so its absence is tested here.
SeparateQuery ParseSeparateQuery(const ParsedArguments& parsed) {
    SeparateQuery query;
    const auto value = [&](const char* name) { return OptionValue(parsed, name); };
    const std::string* target = value("min");
    if (!target) throw ToolError("separate needs --min D or --min max");
    query.target = ParseMinOption(*target);
    // The text as typed travels beside the parsed target, so that the report, which receives the
    // query, has the user's own wording as well as the number.
    query.targetText = *target;
    if (const std::string* parts = value("parts")) query.parts = ParsePartsOption(*parts);
    if (const std::string* vision = value("vision")) query.vision = ParseVisionOption(*vision);
    if (const std::string* keep = value("keep")) {
        // The result is dropped, since only a throw matters here. The -1 and the empty name stand
        // in for the entry count and the table name, which are not known before the table is read;
        // Separate parses the same text again with the real ones.
        ParseKeepOption(*keep, -1, std::string());  // the form now, the entries once IN is read
        query.keep = *keep;
    }
    query.json = parsed.options.count(JsonOption.name) > 0;
    return query;
}

// Both arguments are optional, and an absent one is passed on as an empty text. The option's name
// must match the one in the normalize row, or the flag would silently stay false.
int RunNormalize(const CommandCall& call) {
    return Normalize(call.Argument(0), call.Argument(1),
                     call.parsed.options.count("from-utf16") > 0);
}
// An absent ENTRY arrives as an empty text, which Show takes to mean all entries. No separate flag
// tells the two cases apart.
int RunShow(const CommandCall& call) {
    return Show(call.Argument(0), call.Argument(1), call.Json());
}
int RunCheck(const CommandCall& call) { return Check(call.Argument(0)); }
int RunSimilar(const CommandCall& call) {
    return Similar(call.Argument(0), ParseLookAlikeQuery(call.parsed));
}
int RunExport(const CommandCall& call) { return ExportPalette(call.Argument(0), call.Argument(1)); }
// The palette comes first, then the table to read, then the file to write, in the order of the
// row's arguments. All three are plain strings, so swapping two would still compile.
int RunImport(const CommandCall& call) {
    return ImportPalette(call.Argument(0), call.Argument(1), call.Argument(2));
}
int RunDiff(const CommandCall& call) {
    return Diff(call.Argument(0), call.Argument(1), call.Json());
}
// Argument 0 is BASE and the rest are the mods, so "merge base a b c" passes {a, b, c}. Starting
// at begin() + 1 is valid because the row requires three arguments and Run checks that before
// calling.
int RunMerge(const CommandCall& call) {
    return Merge(call.Argument(0), {call.arguments.begin() + 1, call.arguments.end()},
                 ParseMergeQuery(call.parsed));
}
int RunSeparate(const CommandCall& call) {
    return Separate(call.Argument(0), call.Argument(1), ParseSeparateQuery(call.parsed));
}

}  // namespace

bool CommandCall::Json() const { return parsed.options.count(JsonOption.name) > 0; }

// The table is built on the first call and lives until the program ends, so references to it and
// the pointers FindCommand returns stay valid. Building it inside the function also delays the
// calls to PartOptionValues and VisionOptionValues until the table is needed.
const std::vector<Command>& Commands() {
    // The rows are filled by position, so they must follow the order of the fields in Command. The
    // syntax texts are joined with spaces to make the usage line, which is why brackets may open
    // in one and close in another: "[IN" and "[OUT]]" give "[IN [OUT]]". Only a row's last
    // argument may repeat, since Run looks at no other for that, and required counts from the
    // front: merge lists four arguments and requires three.
    static const std::vector<Command> commands = {
        {"normalize",
         "normalize [IN [OUT]]",
         "rewrite a table in the written form",
         "Reads IN (standard input when absent or \"-\") and writes its entries in the written "
         "form to OUT (standard output when absent or \"-\"): the canonical form, the data lines "
         "alone, without comments or the lines past the table's last entry. OUT is replaced only "
         "once it is completely written.",
         {{"IN", "The table file to read.", "[IN"}, {"OUT", "The file to write.", "[OUT]]"}},
         0,
         nullptr,
         "normalize takes at most IN and OUT",
         {{"from-utf16", "--from-utf16",
           "IN is UTF-16 or UTF-32 text (as Notepad's \"Unicode\" saves it), which every other "
           "command refuses: write it to OUT as single-byte text instead, every line kept as it "
           "stands, characters beyond ASCII in UTF-8.",
           false}},
         RunNormalize},
        {"show",
         "show [--json] IN [ENTRY]",
         "print the offsets and swatches of the entries",
         "Prints the offsets of every entry of IN, or of ENTRY, by part; on a colour terminal "
         "with each part's swatch.",
         {{"IN", "The table file to read (\"-\" for standard input).", "IN"},
          {"ENTRY", "The entry number, from 0.", "[ENTRY]"}},
         1,
         "Print one JSON array instead of grids.",
         "show takes IN and an optional ENTRY",
         {},
         RunShow},
        {"check",
         "check IN",
         "report the traps of the format",
         "Reports the traps of the format in IN as FILE:LINE: warning: TEXT. Exits 1 if there are "
         "any, 0 if none.",
         {{"IN", "The table file to read (\"-\" for standard input).", "IN"}},
         1,
         nullptr,
         "check takes one IN",
         {},
         RunCheck},
        {"similar",
         "similar [OPTIONS] IN",
         "list the uniforms that look most alike",
         "Lists the pairs of entries of IN that look most alike, closest first: by the mean "
         "CIEDE2000 difference of the chosen parts' colours as their swatches paint them, seen "
         "with the chosen colour vision. With --below, exits 1 if any pair is closer than D.",
         {{"IN", "The table file to read (\"-\" for standard input).", "IN"}},
         1,
         "Print one JSON array instead of lines.",
         "similar takes one IN",
         {{"parts", "--parts LIST",
           "The parts to compare: " + PartOptionValues() +
               ", separated by commas (default Body,Legs,Head)."},
          {"vision", "--vision VISION",
           VisionOptionValues() +
               ": how a player with that colour vision sees the "
               "colours; all: for everyone, each pair at the distance of the vision that brings it "
               "closest, which each line names (default normal)."},
          {"top", "--top N",
           "List the N closest pairs; 0 lists all (default 10, or all with --below)."},
          {"below", "--below D", "List only the pairs closer than D."}},
         RunSimilar},
        {"export",
         "export IN OUT",
         "write every part colour to a palette or picture",
         "Writes the eight part colours of every entry of IN, as their swatches paint them, to OUT "
         "as a palette, uniform by uniform: a JASC palette if OUT ends in .pal, an Adobe Swatch "
         "Exchange file if .ase, one RRGGBB per line if .hex, a picture of one row of 16-pixel "
         "squares per uniform if .png, and otherwise a GIMP palette. Colours are named like "
         "\"Uniform 12 Weapon\" where the format names them. OUT is replaced only once it is "
         "completely written, and never when it is IN.",
         {{"IN", "The table file to read (\"-\" for standard input).", "IN"},
          {"OUT", "The palette file to write (\"-\" for standard output).", "OUT"}},
         2,
         nullptr,
         "export takes IN and OUT",
         {},
         RunExport},
        {"import",
         "import PALETTE IN OUT",
         "set every part of a table to a palette's colours",
         "Reads the colours of PALETTE (.gpl, .hex, .pal or .ase) in the order export writes them, "
         "uniform by uniform and part by part, sets each part of IN to the offsets whose swatch "
         "comes nearest, and writes the table to OUT; fewer colours than parts change only the "
         "first ones. Each colour five bits per channel cannot show is reported on standard error "
         "with the colour it comes out as. Every line of IN but its data lines stays in OUT byte "
         "for byte. OUT is replaced only once it is completely written.",
         {{"PALETTE", "The palette file to read.", "PALETTE"},
          {"IN", "The table file to read (\"-\" for standard input).", "IN"},
          {"OUT", "The table file to write (\"-\" for standard output).", "OUT"}},
         3,
         nullptr,
         "import takes PALETTE, IN and OUT",
         {},
         RunImport},
        {"diff",
         "diff [--json] A B",
         "list the parts in which two tables differ",
         "Lists every part of every uniform whose word differs between A and B, then how many "
         "uniforms and parts differ; a uniform that only one table has is absent in the other. "
         "Comments, line ends and spacing do not count. Exits 0 when the tables are the same, 1 "
         "when "
         "they differ.",
         {{"A", "The first table file (\"-\" for standard input).", "A"},
          {"B", "The second table file.", "B"}},
         2,
         "Print one JSON array of {\"entry\", \"part\", \"a\", \"b\"} instead of lines.",
         "diff takes A and B",
         {},
         RunDiff},
        {"merge",
         "merge [OPTIONS] BASE A B [C ...] -o OUT",
         "merge mods into their base part by part",
         "Merges the mods into BASE part by part and writes the result to OUT: a part that one mod "
         "changed takes that change, one that several changed alike takes that word, and one that "
         "mods changed differently is a conflict, reported as a line, which takes the first "
         "changing "
         "mod's word. A mod that holds fewer uniforms than BASE leaves the ones it lacks unchanged "
         "and is named in a line; a mod without uniforms is refused. The lines that are not data "
         "lines (comments, and what follows the table) merge the same way, byte for byte: those "
         "before each uniform, and those after the last, as one unit each. Exits 1 if there are "
         "conflicts or a mod lacks uniforms, 0 if neither. OUT is replaced only once it is "
         "completely written; it may be the first mod, but no other input.",
         {{"BASE", "The table the mods were made from.", "BASE"},
          {"A", "The first mod.", "A"},
          {"B", "The second mod.", "B"},
          {"C", "Further mods, folded in in the order given.", "[C ...]", true}},
         3,
         "Print one JSON object instead of lines: \"conflicts\", each with its \"entry\", "
         "\"part\", "
         "\"base\", \"mods\" (each \"file\" and \"word\") and the file \"taken\"; and \"cells\", "
         "every part whose word in OUT is not the base's, with \"entry\", \"part\", \"base\", "
         "\"word\", the files it is \"from\" and whether it was a \"conflict\"; and "
         "\"missing\", each mod shorter than BASE as its \"file\" and the \"first\" and "
         "\"last\" uniform it lacks; and \"lines\", each conflict of lines as the uniform they "
         "stand \"before\" (null after the last) and the file \"taken\".",
         "merge takes BASE and at least two mods",
         {{"output", "-o, --output OUT", "The table file to write.", true, 'o', "-o OUT"},
          {"whole-uniform", "--whole-uniform",
           "Merge each uniform as one unit: a uniform that mods changed differently is one "
           "conflict, reported for each part the choice decides, and never mixes their parts.",
           false},
          {"prefer", "--prefer first|last", "Which changing mod a conflict takes (default first)."},
          {"label", "-L, --label NAME",
           "The name that the report, --json and the merge's errors give a table instead of its "
           "file name, as git merge-file takes it: the first -L names BASE, the second A, and so "
           "on; an empty NAME keeps the file name.",
           true, 'L'}},
         RunMerge},
        {"separate",
         "separate --min D IN OUT",
         "move uniforms apart until every pair is at least D apart",
         "Moves the chosen parts of as few entries of IN as it can, and as little as it can, so "
         "that every pair of entries is at least D apart by the measure of similar, and writes the "
         "table to OUT (which may be IN; replaced only once it is completely written), every line "
         "of IN but its data lines kept byte for byte. Prints each "
         "changed entry's old and new words, then the smallest distance before and after. A pair "
         "of two kept entries cannot change: it counts for neither D nor max, and each left "
         "closer than asked is named. Exits 1 if a pair with an entry that may move did not "
         "reach D; OUT then holds the table whose smallest distance is the largest found. The "
         "same table and options always give the same result.",
         {{"IN", "The table file to read (\"-\" for standard input).", "IN"},
          {"OUT", "The table file to write (\"-\" for standard output).", "OUT"}},
         2,
         "Print one JSON object instead of lines.",
         "separate takes IN and OUT",
         {{"min", "--min D|max",
           "The distance every pair must reach, or max to spread the entries as far apart as the "
           "search allows (required)."},
          {"parts", "--parts LIST",
           "The parts to compare and change: " + PartOptionValues() +
               ", separated by commas (default Body,Legs,Head)."},
          {"vision", "--vision VISION",
           VisionOptionValues() + ", or all for everyone at once (default all)."},
          {"keep", "--keep LIST", "Entries never changed: numbers and ranges, like 0-15,40."}},
         RunSeparate},
    };
    return commands;
}

namespace {

// "normalize, show, ... or separate".
std::string CommandNames() {
    // Goes into both the error messages and the overview's help, so a new row shows up in them
    // without further change.
    std::string names;
    const std::vector<Command>& commands = Commands();
    for (std::size_t n = 0; n < commands.size(); ++n) {
        // The separator goes before a name and depends on whether that name is the last. With nine
        // commands, the names at n = 1 to 7 get ", " and the one at n = 8 gets " or ", because 8 +
        // 1 is not less than 9.
        if (n > 0) names += n + 1 < commands.size() ? ", " : " or ";
        names += commands[n].name;
    }
    return names;
}

// "  show [--json] IN [ENTRY]  print ...", a longer usage on a line of its own.
std::string OverviewText() {
    // The widest usage that still shares a line with its summary. With an indent of two and a gap
    // of two, the summaries start after 28 characters.
    constexpr std::size_t UsageWidth = 24;
    std::string text =
        "Reads, checks and rewrites uniform colour table files.\n\n"
        "Commands:\n";
    for (const Command& command : Commands()) {
        const std::string usage = command.usage;
        text += "  " + usage;
        // "check IN" has 8 characters and gets 24 + 2 - 8 = 18 spaces, while a usage of exactly 24
        // gets 2. The usage of merge has 39, so its summary moves to the next line behind 28
        // spaces. The test must come first: the sizes are unsigned, and the subtraction would wrap
        // around for a usage longer than 26.
        text += usage.size() > UsageWidth ? '\n' + std::string(UsageWidth + 4, ' ')
                                          : std::string(UsageWidth + 2 - usage.size(), ' ');
        text += std::string(command.summary) + '\n';
    }
    return text + "\nRun 'vantrel-table COMMAND --help' for a command's arguments.";
}

// A help text laid out as "  NAME  DESCRIPTION" lines, names padded to one width.
struct HelpText {
    // What follows "Usage: PROGRAM [options] " on the first line, so it must not repeat the
    // program's name.
    std::string usage;
    std::string description;
    // Pairs of left and right column. An empty right text is allowed and prints the name alone.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::pair<std::string, std::string>> arguments;

    // Measures both lists before it writes anything, so that options and arguments share one
    // column. The result ends with a line break, which Print does not add.
    std::string Format(const std::string& program) const {
        std::size_t width = 0;
        // Goes over pointers to the two members, so that neither list is copied just to be
        // measured.
        for (const auto* list : {&options, &arguments}) {
            for (const auto& [name, text] : *list) width = std::max(width, name.size());
        }
        std::string help = "Usage: " + program + " [options] " + usage + '\n' + description + '\n';
        const auto section = [&](const char* title, const auto& list) {
            help += std::string("\n") + title + '\n';
            for (const auto& [name, text] : list) {
                help += "  " + name;
                // width is the maximum over both lists, so the unsigned subtraction cannot go
                // below zero. At a width of 13, "-h, --help" with its 10 characters gets 5 spaces
                // and "-v, --version" gets 2. An empty text adds no spaces, which avoids blanks at
                // the end of the line.
                if (!text.empty()) help += std::string(width - name.size() + 2, ' ') + text;
                help += '\n';
            }
        };
        section("Options:", options);
        section("Arguments:", arguments);
        return help;
    }
};

// The common start of both kinds of help. The two options match CommonOptions and must be changed
// along with it. The argument list stays empty for the caller to fill.
HelpText CommonHelp(const std::string& usage, const std::string& description) {
    return {usage,
            description,
            {{"-h, --help", "Displays help on commandline options."},
             {"-v, --version", "Displays version information."}},
            {}};
}

// The help for a line that names no known command. It lists the possible commands as the
// description of a single argument.
HelpText OverviewHelp() {
    HelpText help = CommonHelp("COMMAND [ARGUMENTS]", OverviewText());
    help.arguments = {{"command", CommandNames() + '.'}};
    return help;
}

// Builds the usage line from the arguments rather than from command.usage, which serves the
// overview alone. Optional options are covered by the "[options]" that Format writes, so only an
// option with a usage text is added: merge becomes "merge BASE A B [C ...] -o OUT".
HelpText CommandHelp(const Command& command) {
    std::string usage = command.name;
    for (const Argument& argument : command.arguments) usage += std::string(" ") + argument.syntax;
    for (const CommandOption& option : command.options) {
        if (option.usage) usage += std::string(" ") + option.usage;
    }
    HelpText help = CommonHelp(usage, command.description);
    for (const CommandOption& option : command.options)
        help.options.push_back({option.syntax, option.description});
    // The row's json text does two jobs: it describes --json here, and in Run its presence makes
    // the option known. That is why --json is missing from the rows' own option lists.
    if (command.json) help.options.push_back({"--json", command.json});
    // The command's name heads the list of arguments without a description, since it is itself the
    // first word the user types.
    help.arguments.push_back({command.name, ""});
    for (const Argument& argument : command.arguments)
        help.arguments.push_back({argument.name, argument.description});
    return help;
}

// Help and version are answers, not faults, so they go to standard output.
void Print(const std::string& text) {
    StandardOutput output;
    output.Write(text);
    output.Finish();
}

// --help and --version answer instead of the command, whatever else the line holds; then a
// fault in the options ends the tool. Returns whether the tool answered.
bool AnswerOrFail(const ParsedArguments& parsed, const HelpText& help, const std::string& program) {
    // Tested before --version, so a line with both prints the help.
    if (parsed.options.count("help")) {
        Print(help.Format(program));
        return true;
    }
    if (parsed.options.count("version")) {
        Print("vantrel-table " VANTREL_VERSION "\nReleased under the MIT License.\n");
        return true;
    }
    // The parser hands over a fault as text in parsed.error, which is what lets both answers above
    // come before it.
    if (!parsed.error.empty()) throw ToolError(parsed.error);
    return false;
}

// Compares the whole name, case included, so "Show" or "sho" finds nothing. The result points into
// the static table and needs no release; nullptr means that no row matches.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// Cuts a row's options down to what the parser needs: the name, the letter and whether a value
// follows. The texts stay behind for CommandHelp.
std::vector<OptionName> OptionsOf(const Command& command) {
    std::vector<OptionName> options;
    for (const CommandOption& option : command.options)
        options.push_back({option.name, option.letter, option.takesValue});
    return options;
}

}  // namespace

// Parses the same words twice, because the options that are allowed depend on the command and the
// command's place depends on which options take a value.
int Run(const std::string& program, const std::vector<std::string>& words) {
    // The command's own options are not known yet, so only the command name counts here; the
    // values of every command's options are taken, so that none passes for the command.
    std::vector<OptionName> anyCommand = CommonOptions;
    for (const Command& command : Commands()) {
        for (const OptionName& option : OptionsOf(command)) {
            // In "-o out merge base a b", the word "out" would pass for the command if -o were not
            // known to take a value. Flags such as --whole-uniform take no following word and are
            // left out; a fault this causes in overview.error does not matter once a command is
            // found.
            if (option.takesValue) anyCommand.push_back(option);
        }
    }
    const ParsedArguments overview = ParseArguments(words, anyCommand);
    // Without a command the first parse is the only one, so --help, --version and its faults are
    // dealt with here. The message about the missing command comes only when none of them applied.
    if (overview.positional.empty()) {
        if (AnswerOrFail(overview, OverviewHelp(), program)) return 0;
        throw ToolError(std::string("missing command (") + CommandNames() + ")");
    }
    const std::string& name = overview.positional.front();
    const Command* command = FindCommand(name);
    if (!command) {
        // A line with an unknown command can still ask for help or the version, and gets the
        // general help. A fault in the options is reported ahead of the unknown name.
        if (AnswerOrFail(overview, OverviewHelp(), program)) return 0;
        throw ToolError("unknown command " + Quoted(name) + " (" + CommandNames() + ")");
    }

    // Unlike the first list, this one holds only what the chosen command accepts, flags included.
    // An option of another command, such as --top after show, is therefore not known to the second
    // parse.
    std::vector<OptionName> known = CommonOptions;
    if (command->json) known.push_back(JsonOption);
    for (const OptionName& option : OptionsOf(*command)) known.push_back(option);
    const ParsedArguments parsed = ParseArguments(words, known);
    // Uses the command's own help, so "show --help" answers before the missing IN is noticed.
    if (AnswerOrFail(parsed, CommandHelp(*command), program)) return 0;

    // Drops the command's name, which is the first word that is not an option: "show --json table
    // 3" leaves {table, 3}.
    const std::vector<std::string> given(parsed.positional.begin() + 1, parsed.positional.end());
    // back() needs a non-empty list, so every row must have at least one argument, as all of them
    // do now.
    const bool repeats = command->arguments.back().repeats;
    // The lower limit is the row's required count, the upper one the length of its argument list
    // unless the last argument repeats. So normalize takes 0 to 2, show 1 or 2, and merge 3 or
    // more.
    if (given.size() < static_cast<std::size_t>(command->required) ||
        (!repeats && given.size() > command->arguments.size())) {
        throw ToolError(command->countError);
    }
    // The call holds its own copy of the arguments but only a reference to parsed. That is enough
    // because the handler returns before parsed goes out of scope; a handler must not keep the
    // call for later.
    return command->run(CommandCall{given, parsed});
}

}  // namespace vantrel::tool
