#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <iostream>

#include "commands.h"
#include "tool_error.h"

namespace {

struct Argument {
    const char* name;
    const char* description;
    const char* syntax;
};

enum class CommandKind { Normalize, Show, Check };

struct Command {
    CommandKind kind;
    const char* name;
    const char* description;
    std::array<Argument, 2> arguments;
    int required;  // the leading arguments that must be given
    bool takesJson;
    const char* countError;
};

const std::array<Command, 3> Commands = {{
    {CommandKind::Normalize,
     "normalize",
     "Reads IN (standard input when absent or \"-\") and writes its entries in the written "
     "form to OUT (standard output when absent or \"-\"). OUT is replaced only once it is "
     "completely written.",
     {{{"IN", "The table file to read.", "[IN"}, {"OUT", "The file to write.", "[OUT]]"}}},
     0,
     false,
     "normalize takes at most IN and OUT"},
    {CommandKind::Show,
     "show",
     "Prints the offsets of every entry of IN, or of ENTRY, by part; on a colour terminal "
     "with each part's swatch.",
     {{{"IN", "The table file to read (\"-\" for standard input).", "IN"},
       {"ENTRY", "The entry number, from 0.", "[ENTRY]"}}},
     1,
     true,
     "show takes IN and an optional ENTRY"},
    {CommandKind::Check,
     "check",
     "Reports the traps of the format in IN as FILE:LINE: warning: TEXT. Exits 1 if there are "
     "any, 0 if none.",
     {{{"IN", "The table file to read (\"-\" for standard input).", "IN"}, {}}},
     1,
     false,
     "check takes one IN"},
}};

const char* const Overview =
    "Reads, checks and rewrites uniform colour table files.\n\n"
    "Commands:\n"
    "  normalize [IN [OUT]]      rewrite a table in the written form\n"
    "  show [--json] IN [ENTRY]  print the offsets and swatches of the entries\n"
    "  check IN                  report the traps of the format\n\n"
    "Run 'vantrel-table COMMAND --help' for a command's arguments.";

const Command* FindCommand(const QString& name) {
    for (const Command& command : Commands) {
        if (name == QLatin1String(command.name)) return &command;
    }
    return nullptr;
}

// --help and --version end the process here.
void ParseOrFail(QCommandLineParser& parser, const QStringList& arguments) {
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (!parsed) throw ToolError(parser.errorText().toStdString());
}

int Run(const QStringList& arguments) {
    QCommandLineParser overview;
    overview.setApplicationDescription(QString::fromLatin1(Overview));
    overview.addHelpOption();
    overview.addVersionOption();
    overview.addPositionalArgument(QStringLiteral("command"),
                                   QStringLiteral("normalize, show or check."),
                                   QStringLiteral("COMMAND [ARGUMENTS]"));
    // The command's own options are not known yet, so only the command name counts here.
    const bool parsed = overview.parse(arguments);
    if (overview.positionalArguments().isEmpty()) {
        ParseOrFail(overview, arguments);
        throw ToolError(parsed ? "missing command (normalize, show or check)"
                               : overview.errorText().toStdString());
    }
    const QString name = overview.positionalArguments().first();
    const Command* command = FindCommand(name);
    if (!command) {
        ParseOrFail(overview, arguments);
        throw ToolError("unknown command '" + name.toStdString() + "' (normalize, show or check)");
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->description));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QString::fromLatin1(command->name), QString(),
                                 QString::fromLatin1(command->name));
    int allowed = 0;
    for (const Argument& argument : command->arguments) {
        if (!argument.name) continue;
        parser.addPositionalArgument(QString::fromLatin1(argument.name),
                                     QString::fromLatin1(argument.description),
                                     QString::fromLatin1(argument.syntax));
        ++allowed;
    }
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON array instead of grids."));
    if (command->takesJson) parser.addOption(json);
    ParseOrFail(parser, arguments);

    const QStringList given = parser.positionalArguments().mid(1);
    if (given.size() < command->required || given.size() > allowed) {
        throw ToolError(command->countError);
    }
    const QString first = given.value(0);
    const QString second = given.value(1);
    switch (command->kind) {
        case CommandKind::Normalize:
            return Normalize(first, second);
        case CommandKind::Show:
            return Show(first, second, parser.isSet(json));
        case CommandKind::Check:
            break;
    }
    return Check(first);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel-table"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    try {
        return Run(QCoreApplication::arguments());
    } catch (const std::exception& error) {
        std::cerr << "vantrel-table: " << error.what() << std::endl;
        return 2;
    }
}
