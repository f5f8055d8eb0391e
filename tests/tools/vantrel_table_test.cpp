// SPDX-License-Identifier: MIT
// Tests of vantrel-table, run as a process.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_table.h"
#include "process_runner.h"
#include "table_file.h"
#include "temporary_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_nodes_and_fifos.h"
#endif

namespace {

namespace fs = std::filesystem;
using Result = ProcessResult;
using Arguments = std::vector<std::string>;

// The worked example: a comment, a line in the written form and the same entry loosely written.
const std::string Example =
    "# first uniform\r\n"
    "0x00001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
    "1f,e1e1e1 0  a0000\n";

// What either data line of Example becomes in the written form: eight values of at least six
// digits, split by a comma and a blank, and CR LF. The loose line holds four values, and the four
// it lacks are written as zero.
const std::string ExampleLine =
    "0x00001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";

// The grid that show prints for both entries of Example. The word 0x00001F puts 31 in the blue row
// of column 0, 0xE1E1E1 is -31 in all three rows of Body, and 0x0A0000 is red 10 under Head.
const std::string ExampleGrid =
    "   ----  Body  Legs  Head  Belt  Boot  Weap  ----\n"
    "R     0   -31     0    10     0     0     0     0\n"
    "G     0   -31     0     0     0     0     0     0\n"
    "B    31   -31     0     0     0     0     0     0\n";

// A count of 0 gives an empty text.
std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int n = 0; n < count; ++n) result += text;
    return result;
}

// Taken once, before any test could move away from the folder a relative path starts from.
const std::string ToolPath = fs::absolute(fs::u8path(VANTREL_TABLE_PATH)).u8string();

// The common fixture: each test gets its own temporary folder, and Run makes that folder the
// tool's working directory. A bare name such as "out.txt" therefore means the same file in the
// tool's arguments and in WriteFile, ReadFile and Path. Messages can be compared whole, because
// they quote the bare name and not the folder.
class VantrelTable : public testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_ / name; }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    void WriteFile(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(test_support::WriteBytes(Path(name), bytes)) << name;
    }

    std::string ReadFile(const std::string& name) const {
        return test_support::ReadBytes(Path(name));
    }

    // Compared with a full list of names, sorted, to show that a run left no extra or half-written
    // file behind.
    std::vector<std::string> Entries() const { return folder_.Names(); }

    // Runs the tool in the temporary folder, so that messages name files as given.
    Result Run(const Arguments& arguments, const std::string& input = {},
               ProcessOptions options = {}) {
        // The folder and the input given here replace whatever the caller put into options. What a
        // caller can pass through are the environment, the output file and, on POSIX, the set-up
        // in the child.
        options.workingDirectory = folder_.path().u8string();
        options.input = input;
        const Result result = RunProcess(ToolPath, arguments, options);
        // RunProcess leaves -1 for a process that did not start on Win32 or was killed by a
        // signal. An EXPECT is used so that the result still reaches the test, whose own checks
        // add detail.
        EXPECT_GE(result.exitCode, 0) << "the tool did not end by itself";
        return result;
    }

    test_support::TemporaryFolder folder_;
};

// Joins the words with blanks for failure messages. Nothing is quoted, so an argument with a blank
// looks like two.
std::string Joined(const Arguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

// "normalize, show, ... or separate", from the tool's own rows.
std::string CommandNames() {
    // Reading the rows keeps the expected messages in step when a command is added or renamed.
    const std::vector<vantrel::tool::Command>& commands = vantrel::tool::Commands();
    std::string names;
    // The separator goes in front of a name: nothing before the first, a comma before the middle
    // ones, " or " before the last. Three rows a, b and c give "a, b or c".
    for (std::size_t n = 0; n < commands.size(); ++n)
        names += (n == 0                    ? ""
                  : n + 1 < commands.size() ? ", "
                                            : " or ") +
                 std::string(commands[n].name);
    return names;
}

// One failing command line with its exit code and the whole of standard error, which is compared
// exactly.
struct UsageCase {
    const char* name;
    Arguments arguments;
    int exitCode;
    std::string err;
};

// The parameter comes through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class VantrelTableUsage : public VantrelTable, public testing::WithParamInterface<UsageCase> {};

TEST_P(VantrelTableUsage, ExitsWithOneLineMessage) {
    // The usage cases rely on these two files: example.txt has two entries, which is why messages
    // speak of entries 0..1, and empty.txt has a comment but no entry at all.
    WriteFile("example.txt", Example);
    WriteFile("empty.txt", "# nothing\r\n");
    const UsageCase& c = GetParam();
    const Result result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    // A refused command must not create its output, so the folder still holds just the two inputs.
    EXPECT_EQ(Entries(), Arguments({"empty.txt", "example.txt"}));
}

// The cases pin down where a mistake is noticed. "1x" is no number, while 99999999999 and -1 are
// numbers that name no entry, so they get a different message. After "--" the word --json is a
// file name. The newline and the escape character in the last case come out as \n and \x1B, which
// keeps the message on one line and the terminal unaffected.
INSTANTIATE_TEST_SUITE_P(
    Errors, VantrelTableUsage,
    testing::Values(
        UsageCase{"NoCommand", {}, 2, "vantrel-table: missing command (" + CommandNames() + ")\n"},
        UsageCase{"UnknownCommand",
                  {"frob"},
                  2,
                  "vantrel-table: unknown command 'frob' (" + CommandNames() + ")\n"},
        UsageCase{"NormalizeTooManyArguments",
                  {"normalize", "a", "b", "c"},
                  2,
                  "vantrel-table: normalize takes at most IN and OUT\n"},
        UsageCase{"ShowWithoutInput",
                  {"show"},
                  2,
                  "vantrel-table: show takes IN and an optional ENTRY\n"},
        UsageCase{"CheckWithoutInput", {"check"}, 2, "vantrel-table: check takes one IN\n"},
        UsageCase{"CheckTwoInputs", {"check", "a", "b"}, 2, "vantrel-table: check takes one IN\n"},
        UsageCase{"JsonIsForShowOnly",
                  {"check", "--json", "example.txt"},
                  2,
                  "vantrel-table: Unknown option 'json'.\n"},
        UsageCase{"EntryNotANumber",
                  {"show", "example.txt", "1x"},
                  2,
                  "vantrel-table: ENTRY must be a whole number, not '1x'\n"},
        UsageCase{"EntryPastTheCount",
                  {"show", "example.txt", "2"},
                  2,
                  "vantrel-table: example.txt has no entry 2 (entries 0..1)\n"},
        UsageCase{"EntryBeyondAnyInteger",
                  {"show", "--json", "example.txt", "99999999999"},
                  2,
                  "vantrel-table: example.txt has no entry 99999999999 (entries 0..1)\n"},
        UsageCase{"NegativeEntry",
                  {"show", "example.txt", "-1"},
                  2,
                  "vantrel-table: example.txt has no entry -1 (entries 0..1)\n"},
        UsageCase{"DoubleDashEndsTheOptions",
                  {"show", "--", "--json"},
                  2,
                  "vantrel-table: cannot open --json: No such file or directory\n"},
        UsageCase{"EntryOfAnEmptyTable",
                  {"show", "empty.txt", "0"},
                  2,
                  "vantrel-table: empty.txt has no entries\n"},
        UsageCase{"MissingInput",
                  {"check", "missing.txt"},
                  2,
                  "vantrel-table: cannot open missing.txt: No such file or directory\n"},
        UsageCase{"MissingInputOfShow",
                  {"show", "missing.txt"},
                  2,
                  "vantrel-table: cannot open missing.txt: No such file or directory\n"},
        UsageCase{"InputIsAFolder",
                  {"normalize", "."},
                  2,
                  "vantrel-table: cannot read .: Is a directory\n"},
        // A name starting with "-" is a bundle of short options; its h gives no help.
        UsageCase{"BundleWithLettersThatAreNoOptions",
                  {"normalize", "-dash.txt"},
                  2,
                  "vantrel-table: Unknown options: d, a, s, ., t, x.\n"},
        UsageCase{"ControlCharactersInTheMessage",
                  {"fr\nob\x1b[1m"},
                  2,
                  "vantrel-table: unknown command 'fr\\nob\\x1B[1m' (" + CommandNames() + ")\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST_F(VantrelTable, UsageNamesTheProgramWithoutItsFolder) {
    // rfind with a start of 0 can match only at the beginning, so comparing its result with 0
    // means "starts with". The same idiom is used for prefixes throughout these tests.
    EXPECT_EQ(Run({"--help"}).out.rfind("Usage: vantrel-table [options] COMMAND [ARGUMENTS]\n", 0),
              0u);
    EXPECT_EQ(Run({"show", "-h"}).out.rfind("Usage: vantrel-table [options] show IN [ENTRY]\n", 0),
              0u);
}

// The overview is made from the command rows: every row is listed there and answers its own
// help, and the overview keeps its layout, a usage too long for its column on a line of its own.
TEST_F(VantrelTable, EveryCommandRowIsListedAndAnswersItsHelp) {
    const Result overview = Run({"--help"});
    // The text from "Commands:" to the end is compared whole, so a changed summary, column width
    // or option fails here. Without that heading substr throws, which also fails the test.
    EXPECT_EQ(overview.out.substr(overview.out.find("Commands:\n")),
              "Commands:\n"
              "  normalize [IN [OUT]]      rewrite a table in the written form\n"
              "  show [--json] IN [ENTRY]  print the offsets and swatches of the entries\n"
              "  check IN                  report the traps of the format\n"
              "  similar [OPTIONS] IN      list the uniforms that look most alike\n"
              "  export IN OUT             write every part colour to a palette or picture\n"
              "  import PALETTE IN OUT     set every part of a table to a palette's colours\n"
              "  diff [--json] A B         list the parts in which two tables differ\n"
              "  merge [OPTIONS] BASE A B [C ...] -o OUT\n"
              "                            merge mods into their base part by part\n"
              "  separate --min D IN OUT   move uniforms apart until every pair is at least D "
              "apart\n\n"
              "Run 'vantrel-table COMMAND --help' for a command's arguments.\n\n"
              "Options:\n"
              "  -h, --help     Displays help on commandline options.\n"
              "  -v, --version  Displays version information.\n\n"
              "Arguments:\n"
              "  command        " +
                  CommandNames() + ".\n");
    for (const vantrel::tool::Command& command : vantrel::tool::Commands()) {
        // The newline and two blanks tie the usage to the start of a row, so that a mention inside
        // another command's text does not count.
        EXPECT_NE(overview.out.find(std::string("\n  ") + command.usage), std::string::npos)
            << command.name;
        const Result help = Run({command.name, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command.name;
        // Only the beginning is compared, up to the command's name, because the rest of the help
        // differs from row to row.
        EXPECT_EQ(help.out.rfind(std::string("Usage: vantrel-table [options] ") + command.name, 0),
                  0u)
            << command.name;
    }
}

TEST_F(VantrelTable, VersionAndHelp) {
    const Result version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version is a macro given to the test at build time, so a new release needs no edit here.
    EXPECT_EQ(version.out, std::string("vantrel-table ") + VANTREL_VERSION +
                               "\nReleased under the MIT License.\n");

    const Result help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"normalize [IN [OUT]]", "show [--json] IN [ENTRY]", "check IN"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }

    const Result showHelp = Run({"show", "--help"});
    EXPECT_EQ(showHelp.exitCode, 0);
    // A command's own help lists --json among its options and leaves it out of the usage line,
    // whereas the overview shows it inside the usage as "show [--json] IN [ENTRY]".
    EXPECT_NE(showHelp.out.find("show IN [ENTRY]"), std::string::npos);
    EXPECT_NE(showHelp.out.find("--json"), std::string::npos);
}

// An input and the bytes normalize must write for it, whichever way the input and output are
// named.
struct NormalizeCase {
    const char* name;
    std::string input;
    std::string output;
};

class VantrelTableNormalize : public VantrelTable,
                              public testing::WithParamInterface<NormalizeCase> {};

TEST_P(VantrelTableNormalize, WritesTheWrittenFormEveryWay) {
    const NormalizeCase& c = GetParam();
    WriteFile("in.txt", c.input);

    // The same input goes through four routes that must agree: no arguments, two dashes, a file to
    // a new file, and a file onto itself.
    const Result fromStandardInput = Run({"normalize"}, c.input);
    EXPECT_EQ(fromStandardInput.exitCode, 0);
    EXPECT_EQ(fromStandardInput.out, c.output);

    const Result dashes = Run({"normalize", "-", "-"}, c.input);
    EXPECT_EQ(dashes.exitCode, 0);
    EXPECT_EQ(dashes.out, c.output);

    const Result toFile = Run({"normalize", "in.txt", "out.txt"});
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.out + toFile.err, "");
    EXPECT_EQ(ReadFile("out.txt"), c.output);

    // The run in place comes last because it replaces in.txt, which the run before it still needs
    // in its loose form.
    const Result inPlace = Run({"normalize", "in.txt", "in.txt"});
    EXPECT_EQ(inPlace.exitCode, 0);
    EXPECT_EQ(ReadFile("in.txt"), c.output);
    // No temporary file may stay behind, neither from the new file nor from the replaced one.
    EXPECT_EQ(Entries(), Arguments({"in.txt", "out.txt"}));
}

// A uniform of eight zeros in the written form. It serves as expected output and also as input,
// since normalizing it gives the same bytes.
const std::string ZeroLine =
    "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";

// In "\n5\n" the empty line counts as entry 0 and the 5 is column 0 of entry 1, so two lines come
// out. Values are read as hex: 1000000 has seven digits and is written as 0x1000000, while shorter
// ones are padded to six. A table holds 192 entries, so of 200 data lines the last eight are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Tables, VantrelTableNormalize,
    testing::Values(
        NormalizeCase{"WorkedExample", Example, ExampleLine + ExampleLine},
        NormalizeCase{"Empty", "", ""}, NormalizeCase{"CommentsOnly", "# a\n#b\r\n", ""},
        // A new table starts from zeros, so missing values and empty lines write 0x000000.
        NormalizeCase{"MissingValuesAreZero", "\n5\n",
                      ZeroLine + "0x000005, 0x000000, 0x000000, 0x000000, "
                                 "0x000000, 0x000000, 0x000000, 0x000000\r\n"},
        NormalizeCase{"ByteThreeIsCarried", "-1 80000000 7F123456 1000000 0 0 0 0\n",
                      "0xFFFFFFFF, 0x80000000, 0x7F123456, 0x1000000, 0x000000, 0x000000, "
                      "0x000000, 0x000000\r\n"},
        NormalizeCase{"At192DataLines", Repeat("0\n", 200), Repeat(ZeroLine, 192)}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return info.param.name; });

TEST_F(VantrelTable, NormalizeLeavesTheOldOutputOnFailure) {
    const std::string old = "old contents\n";
    WriteFile("out.txt", old);
    // In the written form this table takes 192 lines of 80 bytes, 15360 in all. That is more than
    // the 4096 bytes allowed below, so the write is sure to start and then fail.
    WriteFile("in.txt", Repeat("0\n", 192));
    fs::create_directory(Path("folder"));

    // The input fails before anything is written.
    const Result unreadable = Run({"normalize", "folder", "out.txt"});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_EQ(unreadable.err, "vantrel-table: cannot read folder: Is a directory\n");

#ifndef _WIN32
    // Writing fails halfway: the file size limit stops the new file, root or not.
    ProcessOptions limited;
    limited.childSetUp = [] {
        // Passing the size limit raises SIGXFSZ, which would kill the tool. Ignored, a state that
        // lasts through exec, it lets the write fail with an error that the tool can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        // The limit is set in the child, so the test process can go on writing files of any size.
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Result tooLarge = Run({"normalize", "in.txt", "out.txt"}, {}, limited);
    EXPECT_EQ(tooLarge.exitCode, 2);
    // Only the beginning is compared; what follows the colon is the system's reason for the
    // failure.
    EXPECT_EQ(tooLarge.err.rfind("vantrel-table: cannot write out.txt: ", 0), 0u) << tooLarge.err;
#endif

    // After both failures the old bytes are still in place, and the list of names shows that no
    // partial file remains.
    EXPECT_EQ(ReadFile("out.txt"), old);
    EXPECT_EQ(Entries(), Arguments({"folder", "in.txt", "out.txt"}));
}

TEST_F(VantrelTable, NormalizeReportsAnOutputThatCannotBeWritten) {
    WriteFile("in.txt", Example);
    fs::create_directory(Path("folder"));
    // Two outputs that cannot be opened for different reasons: one lies in a folder that does not
    // exist, the other is itself a folder.
    for (const char* output : {"missing/out.txt", "folder"}) {
        const Result result = Run({"normalize", "in.txt", output});
        EXPECT_EQ(result.exitCode, 2) << output;
        const std::string prefix = std::string("vantrel-table: cannot write ") + output + ": ";
        EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // A rename onto the output must not have taken the folder's place.
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_EQ(Entries(), Arguments({"folder", "in.txt"}));
}

#ifdef _WIN32

TEST_F(VantrelTable, NormalizeOntoSpecialFiles) {
    GTEST_SKIP() << "devices, FIFOs, sockets and owners are POSIX cases";
}

#else

// A device, a FIFO or a socket is written directly, like a shell redirection, and stays.
TEST_F(VantrelTable, NormalizeOntoSpecialFilesNeverReplacesThem) {
    WriteFile("in.txt", Example);
    // The reading end is opened before the tool runs, since opening a FIFO for writing waits for a
    // reader.
    const int reader = test_support::MakeReadFifo(Path("fifo"));
    ASSERT_GE(reader, 0);
    const Result toFifo = Run({"normalize", "in.txt", "fifo"});
    EXPECT_EQ(toFifo.exitCode, 0) << toFifo.err;
    // The 160 bytes fit into the FIFO's buffer, so the tool can finish before anything is read.
    EXPECT_EQ(test_support::Drain(reader), ExampleLine + ExampleLine);
    // With the reader closed, the name in the folder must still be a FIFO and not a plain file of
    // the same name.
    close(reader);
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));

    const int listener = test_support::MakeSocket(Path("socket"));
    ASSERT_GE(listener, 0);
    const Result toSocket = Run({"normalize", "in.txt", "socket"});
    // The listener stays open during the run, so the refusal comes from opening a socket by its
    // path and not from a socket that is gone. Closing it leaves the name in the folder for the
    // check below.
    close(listener);
    EXPECT_EQ(toSocket.exitCode, 2);
    EXPECT_EQ(toSocket.err, "vantrel-table: cannot write socket: No such device or address\n");
    EXPECT_TRUE(fs::is_socket(Path("socket")));

    // Making device nodes needs rights many test runs lack. The skip comes this late so that the
    // FIFO and the socket have been checked by then.
    if (!test_support::MakeMemoryDevice(Path("null"), test_support::NullDevice) ||
        !test_support::MakeMemoryDevice(Path("full"), test_support::FullDevice))
        GTEST_SKIP() << "this process cannot make and open device nodes here";
    EXPECT_EQ(Run({"normalize", "in.txt", "null"}).exitCode, 0);
    // The device accepts the open and refuses the write, so the tool has to notice an error that
    // comes after the output was opened.
    const Result toFull = Run({"normalize", "in.txt", "full"});
    EXPECT_EQ(toFull.exitCode, 2);
    EXPECT_EQ(toFull.err, "vantrel-table: cannot write full: No space left on device\n");
    EXPECT_TRUE(fs::is_character_file(Path("null")));
    EXPECT_TRUE(fs::is_character_file(Path("full")));
    // All five names are left and nothing else, so no temporary file was put beside a special one.
    EXPECT_EQ(Entries(), Arguments({"fifo", "full", "in.txt", "null", "socket"}));
}

TEST_F(VantrelTable, NormalizeKeepsHardLinksOwnerAndGroup) {
    WriteFile("in.txt", Example);
    WriteFile("out.txt", "old\r\n");
    // A second name for the same file. Replacing out.txt by a rename would leave link.txt with the
    // old text.
    fs::create_hard_link(Path("out.txt"), Path("link.txt"));
    const bool root = geteuid() == 0;
    if (root) {
        // Only root can give a file away, so the owner and group are checked in that case alone.
        ASSERT_EQ(chown(Path("out.txt").c_str(), 65534, 65534), 0);
    }

    const Result result = Run({"normalize", "in.txt", "out.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Read through the other name: the new text is there only if the tool wrote into the existing
    // file.
    EXPECT_EQ(ReadFile("link.txt"), ExampleLine + ExampleLine);
    EXPECT_TRUE(fs::equivalent(Path("out.txt"), Path("link.txt")));
    if (root) {
        // With the link removed the output has a single name, so the second run covers the case
        // without hard links. Its owner and group must still be 65534 afterwards.
        fs::remove(Path("link.txt"));
        ASSERT_EQ(Run({"normalize", "in.txt", "out.txt"}).exitCode, 0);
        struct stat status {};
        ASSERT_EQ(stat(Path("out.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
}

#endif

// A read-only file is the user's own way of keeping it: on Windows no rename may replace it
// either. Root may write any file, so on POSIX this runs again as an unprivileged user.
TEST_F(VantrelTable, NormalizeKeepsAReadOnlyOutput) {
#ifndef _WIN32
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
#endif
    const std::string old = "old contents\n";
    WriteFile("in.txt", Example);
    WriteFile("out.txt", old);
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Write permission is taken from owner, group and others alike. On POSIX a rename into the
    // folder would still succeed, because it depends on the folder's rights, so the tool has to
    // respect the file's own.
    fs::permissions(Path("out.txt"), writable, fs::perm_options::remove);

    const Result result = Run({"normalize", "in.txt", "out.txt"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "vantrel-table: cannot write out.txt: Permission denied\n");
    // The refusal must come before the old text is touched, and no new file may be left beside it.
    EXPECT_EQ(ReadFile("out.txt"), old);
    EXPECT_EQ(Entries(), Arguments({"in.txt", "out.txt"}));
    // Windows deletes no read-only file, not even the temporary folder's.
    fs::permissions(Path("out.txt"), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(VantrelTable, FullStandardOutputIsAFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that is always full";
#endif
    WriteFile("in.txt", Example);
    // check prints nothing for a table without traps and would then not meet the full device. A
    // line with one value gives it a warning to write.
    WriteFile("trap.txt", "1\n");
    const std::vector<Arguments> commands = {
        {"normalize", "in.txt"}, {"show", "in.txt"},    {"show", "--json", "in.txt"},
        {"check", "trap.txt"},   {"similar", "in.txt"}, {"export", "in.txt", "-"}};
    ProcessOptions full;
    // Opening /dev/full succeeds and writing to it fails with ENOSPC. RunProcess opens it as the
    // child's standard output instead of the pipe.
    full.standardOutputFile = "/dev/full";
    for (const Arguments& arguments : commands) {
        const Result result = Run(arguments, {}, full);
        // The code is 2 for check as well, although warnings alone would give 1: output that was
        // lost counts as an error.
        EXPECT_EQ(result.exitCode, 2) << Joined(arguments);
        EXPECT_EQ(result.err, "vantrel-table: cannot write <stdout>: No space left on device\n")
            << Joined(arguments);
    }
}

TEST_F(VantrelTable, ShowPrintsAGridPerEntry) {
    WriteFile("example.txt", Example);
    const Result all = Run({"show", "example.txt"});
    EXPECT_EQ(all.exitCode, 0);
    // A blank line stands between two entries and not after the last.
    EXPECT_EQ(all.out, "Entry 0\n" + ExampleGrid + "\nEntry 1\n" + ExampleGrid);

    const Result one = Run({"show", "-", "1"}, Example);
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, "Entry 1\n" + ExampleGrid);

    // A table without entries is fine to show whole and prints nothing; only asking for one of its
    // entries is an error, as the usage cases check.
    const Result none = Run({"show", "-"}, "# nothing\n");
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");

    // After "--" a lone dash still means standard input and not a file of that name.
    const Result afterDoubleDash = Run({"show", "--", "-", "1"}, Example);
    EXPECT_EQ(afterDoubleDash.exitCode, 0);
    EXPECT_EQ(afterDoubleDash.out, "Entry 1\n" + ExampleGrid);
}

// On Windows the arguments arrive as wide text and must reach the files unchanged.
TEST_F(VantrelTable, NamesBeyondAscii) {
    // The names must make the round trip both ways: as a file the tool reads, as a file it
    // creates, and, further down, in an error message.
    WriteFile("στολή.txt", Example);
    const Result written = Run({"normalize", "στολή.txt", "制服.txt"});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(ReadFile("制服.txt"), ExampleLine + ExampleLine);

    const Result missing = Run({"check", "χαμένο.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "vantrel-table: cannot open χαμένο.txt: No such file or directory\n");
}

TEST_F(VantrelTable, ShowJson) {
    // Column 2 (Legs, base level 20) of entry 1: red 31, green -31 and blue 5 give the levels
    // 31, 0 and 25; byte 3 is carried into the word.
    WriteFile("table.txt", "0xE1E1E1 0x00001F\n0 0 0x801FE105\n");
    const Result one = Run({"show", "--json", "table.txt", "1"});
    EXPECT_EQ(one.exitCode, 0);
    // A pixel holds the three levels in five bits each with red highest: 31, 0 and 25 give 0x7C00
    // + 0 + 0x19 = 0x7C19. Body has no offsets and shows its base level 19 in all three, which is
    // 0x4E73.
    EXPECT_EQ(one.out,
              "[\n"
              "  {\"entry\": 1, \"parts\": ["
              "{\"caption\": \"----\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x0000\"}, "
              "{\"caption\": \"Body\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x4E73\"}, "
              "{\"caption\": \"Legs\", \"word\": \"0x801FE105\", \"red\": 31, \"green\": -31, "
              "\"blue\": 5, \"pixel\": \"0x7C19\"}, "
              "{\"caption\": \"Head\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x294A\"}, "
              "{\"caption\": \"Belt\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x18C6\"}, "
              "{\"caption\": \"Boot\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x0000\"}, "
              "{\"caption\": \"Weap\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x294A\"}, "
              "{\"caption\": \"----\", \"word\": \"0x00000000\", \"red\": 0, \"green\": 0, "
              "\"blue\": 0, \"pixel\": \"0x0000\"}]}\n"
              "]\n");

    // The option may also follow the file name, and without an ENTRY all entries are listed.
    const Result all = Run({"show", "table.txt", "--json"});
    EXPECT_EQ(all.exitCode, 0);
    // Column 0 has base level 0, so offsets of -31 stay at level 0 and the pixel is 0x0000. Body's
    // blue is 19 + 31, held at 31, so only the low five bits of its pixel change: 0x4E73 becomes
    // 0x4E7F.
    EXPECT_EQ(all.out.rfind("[\n  {\"entry\": 0, \"parts\": [{\"caption\": \"----\", "
                            "\"word\": \"0x00E1E1E1\", \"red\": -31, \"green\": -31, \"blue\": "
                            "-31, \"pixel\": \"0x0000\"}, {\"caption\": \"Body\", \"word\": "
                            "\"0x0000001F\", \"red\": 0, \"green\": 0, \"blue\": 31, \"pixel\": "
                            "\"0x4E7F\"}, ",
                            0),
              0u)
        << all.out;
    // The last entry is followed by the closing bracket without a comma, and the check below finds
    // the comma between the two entries, so the output is a valid array.
    EXPECT_EQ(all.out.substr(all.out.size() - 5), "]}\n]\n");
    EXPECT_NE(all.out.find("]},\n  {\"entry\": 1, "), std::string::npos);

    // An empty table is an empty array and not empty output, so a script can parse it.
    EXPECT_EQ(Run({"show", "--json", "-"}, "").out, "[]\n");
}

// A terminal type and a NO_COLOR setting, with whether show may use colour under them.
struct ColorCase {
    const char* name;
    const char* term;
    const char* noColor;  // nullptr: unset
    bool color;
};

class VantrelTableColor : public VantrelTable, public testing::WithParamInterface<ColorCase> {};

// Standard output is a terminal here; the piped runs above never get colour.
TEST_P(VantrelTableColor, ColorsSwatchesOnlyOnAColorTerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "a pseudo-terminal is POSIX only";
#else
    const ColorCase& c = GetParam();
    WriteFile("example.txt", Example);
    // The tool writes to the terminal end and the test reads the same bytes back from the
    // controller end.
    int controller = -1;
    int terminal = -1;
    ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);

    ProcessOptions onTerminal;
    // Both variables are set or removed here, so the environment the tests are started from cannot
    // decide the outcome.
    onTerminal.environment = {{"TERM", c.term}, {"NO_COLOR", std::nullopt}};
    // An empty value is still a value here and reaches the tool as NO_COLOR with no text, which
    // must count as unset.
    if (c.noColor) onTerminal.environment["NO_COLOR"] = c.noColor;
    // The child opens the terminal by its name, so its standard output is a real terminal and not
    // a pipe.
    onTerminal.standardOutputFile = ttyname(terminal);
    const Result result = Run({"show", "example.txt", "0"}, {}, onTerminal);
    EXPECT_EQ(result.exitCode, 0);

    std::string shown;
    // Without blocking, the read loop ends when the text is used up. A blocking read would wait,
    // because this process keeps the terminal end open until the loop is done.
    fcntl(controller, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t size; (size = read(controller, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, size);
    close(terminal);
    close(controller);

    // Column 0 is pure blue (offset 31 on level 0); Body is black; Legs is its base grey 20.
    const std::string swatches =
        "\x1b[48;2;0;0;255m    \x1b[0m  \x1b[48;2;0;0;0m    \x1b[0m  "
        "\x1b[48;2;165;165;165m    \x1b[0m  \x1b[48;2;165;82;82m";
    // The colours are levels widened to eight bits: level 20 is 20 * 8 + 20 / 4 = 165, and level
    // 10 is 82. Head has base 10 and red offset 10, hence 165, 82, 82.
    EXPECT_EQ(shown.find(swatches) != std::string::npos, c.color) << shown;
    // Without colour the output must hold no escape character at all, not merely lack these
    // swatches.
    EXPECT_EQ(shown.find('\x1b') != std::string::npos, c.color) << shown;
    // The grid is printed in either case. Only text inside one line is searched, because a
    // terminal turns LF into CR LF.
    EXPECT_NE(shown.find("B    31   -31"), std::string::npos) << shown;
#endif
}

INSTANTIATE_TEST_SUITE_P(Terminals, VantrelTableColor,
                         testing::Values(ColorCase{"ColourTerminal", "xterm", nullptr, true},
                                         ColorCase{"EmptyNoColor", "xterm", "", true},
                                         ColorCase{"NoColor", "xterm", "1", false},
                                         ColorCase{"DumbTerminal", "dumb", nullptr, false}),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                             return info.param.name;
                         });

// A table, the warnings check prints for it on standard output and the exit code: 1 when there are
// warnings, 0 when there are none.
struct CheckCase {
    const char* name;
    std::string input;
    int exitCode;
    std::string out;
};

class VantrelTableCheck : public VantrelTable, public testing::WithParamInterface<CheckCase> {};

TEST_P(VantrelTableCheck, ReportsEachTrapAtItsLine) {
    const CheckCase& c = GetParam();
    WriteFile("t.txt", c.input);
    const Result result = Run({"check", "t.txt"});
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    // Traps are the result of the command and not errors, so standard error stays empty.
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, VantrelTableCheck,
    testing::Values(
        CheckCase{"Clean", "# comment\n" + ExampleLine + ExampleLine, 0, ""},
        CheckCase{"Empty", "", 0, ""},
        CheckCase{
            "EveryTrap",
            "\xEF\xBB\xBF" + ZeroLine +
                "# a real comment\r\n"
                "0x200000, 0x00DF00, 0x0000E0, 0x01000000, 0, 0, 0, 0\r\n"
                " #\r\n"
                "\r\n"
                "1 2 3\r\n"
                "0 0 0 0 0 0 0 0 0\r\n"
                "zz, 1fg, 123456789, -FFFFFFFFF, 0x, 0, 0, 0\r\n"
                "0 0 0 0\r0 0 0 0\r\n"
                "0 0 0 0 0 0 0 0\x1A"
                "0 0\r\n",
            1,
            "t.txt:1: warning: byte-order mark; it is read as ordinary text\n"
            "t.txt:1: warning: entry 0 column 0 (Part 0): value without hex digits, stored as "
            "0x000000\n"
            "t.txt:3: warning: entry 1 column 0 (Part 0): red offset 32 is outside -31..31\n"
            "t.txt:3: warning: entry 1 column 1 (Body): green offset -33 is outside -31..31\n"
            "t.txt:3: warning: entry 1 column 2 (Legs): blue offset -32 is outside -31..31\n"
            "t.txt:3: warning: entry 1 column 3 (Head): byte 3 is 0x01, not 0\n"
            "t.txt:4: warning: line starts with blanks and \"#\"; it is entry 2, not a comment\n"
            "t.txt:4: warning: entry 2 column 0 (Part 0): value without hex digits, stored as "
            "0x000000\n"
            "t.txt:4: warning: entry 2 has 1 value, not 8\n"
            "t.txt:5: warning: data line without values; it takes entry 3 and stores nothing\n"
            "t.txt:6: warning: entry 4 has 3 values, not 8\n"
            "t.txt:7: warning: entry 5 has text after its values: kept, not read\n"
            "t.txt:8: warning: entry 6 column 0 (Part 0): value without hex digits, stored as "
            "0x000000\n"
            "t.txt:8: warning: entry 6 column 1 (Body): value with text after its digits, stored "
            "as 0x00001F\n"
            "t.txt:8: warning: entry 6 column 2 (Legs): value beyond 32 bits, stored as "
            "0x7FFFFFFF\n"
            "t.txt:8: warning: entry 6 column 2 (Legs): byte 3 is 0x7F, not 0\n"
            "t.txt:8: warning: entry 6 column 3 (Head): value beyond 32 bits, stored as "
            "0x80000000\n"
            "t.txt:8: warning: entry 6 column 3 (Head): byte 3 is 0x80, not 0\n"
            "t.txt:8: warning: entry 6 column 4 (Belt): value without hex digits, stored as "
            "0x000000\n"
            "t.txt:9: warning: carriage return without line feed; the line goes on past it\n"
            "t.txt:9: warning: entry 7 column 3 (Head): value with text after its digits, stored "
            "as 0x000000\n"
            "t.txt:9: warning: entry 7 has 7 values, not 8\n"
            "t.txt:10: warning: Ctrl-Z byte; it and everything after it are ignored\n"},
        CheckCase{"MoreThan192DataLines", Repeat(ZeroLine, 192) + "# c\r\n" + ZeroLine + ZeroLine,
                  1,
                  "t.txt:194: warning: more than 192 data lines; this line and the rest are "
                  "ignored\n"},
        // Only the first eight values of a CR-only file are read, all into entry 0.
        CheckCase{"CarriageReturnLineEnds", Repeat("0 0 0 0 0 0 0 0\r", 3), 1,
                  "t.txt:1: warning: the lines of this file end in CR alone: it reads as 1 "
                  "uniform\n"
                  "t.txt:1: warning: carriage return without line feed; the line goes on past "
                  "it\n"
                  "t.txt:1: warning: entry 0 column 7 (Part 7): value with text after its digits, "
                  "stored as 0x000000\n"
                  "t.txt:1: warning: entry 0 has text after its values: kept, not read\n"},
        // Notepad's "Unicode": every second byte is NUL, and every value would read as 0.
        CheckCase{"Utf16",
                  std::string("\xFF\xFE"
                              "1\0\n\0",
                              6),
                  1,
                  "t.txt:1: warning: UTF-16 (little-endian) text; the game reads single-byte "
                  "text, so every value reads as 0 (normalize --from-utf16 converts it)\n"
                  "t.txt:1: warning: entry 0 column 0 (Part 0): value without hex digits, stored "
                  "as 0x000000\n"
                  "t.txt:1: warning: entry 0 has 1 value, not 8\n"
                  "t.txt:2: warning: entry 1 column 0 (Part 0): value without hex digits, stored "
                  "as 0x000000\n"
                  "t.txt:2: warning: entry 1 has 1 value, not 8\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(VantrelTable, CheckReadsStandardInput) {
    // With a dash as input the messages use the name <stdin>.
    const Result result = Run({"check", "-"}, "1\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "<stdin>:1: warning: entry 0 has 1 value, not 8\n");
}

// A C runtime's text mode, the default for standard streams on Windows, takes a Ctrl-Z for the
// end of the input and turns LF into CR LF on output; the tool must see and write every byte.
TEST_F(VantrelTable, StandardStreamsCarryEveryByte) {
    // The literal is split after \x1A, since the 6 would otherwise become part of the hex escape.
    const std::string input =
        "1\r\n2\r3 4\r\n5\x1A"
        "6\n";
    const Result checked = Run({"check", "-"}, input);
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out,
              "<stdin>:1: warning: entry 0 has 1 value, not 8\n"
              "<stdin>:2: warning: carriage return without line feed; the line goes on past it\n"
              "<stdin>:2: warning: entry 1 column 0 (Part 0): value with text after its digits, "
              "stored as 0x000002\n"
              "<stdin>:2: warning: entry 1 has 2 values, not 8\n"
              "<stdin>:3: warning: entry 2 has 1 value, not 8\n"
              "<stdin>:3: warning: Ctrl-Z byte; it and everything after it are ignored\n");

    // Entry 1 is "2\r3 4": its first value reads as 2, with the CR and the 3 as text behind it, so
    // the 4 lands in column 1. The 6 after the Ctrl-Z is missing from the output, and each line
    // ends in a single CR LF on every platform.
    const Result normalized = Run({"normalize"}, input);
    EXPECT_EQ(normalized.exitCode, 0);
    EXPECT_EQ(normalized.out,
              "0x000001, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
              "0x000002, 0x000004, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
              "0x000005, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n");
}

// Bodies in red, olive and magenta, and the red again with another belt. A protanope sees the
// red and the olive almost alike.
const std::string LookAlikes =
    "# red, olive, magenta, red with another belt\r\n"
    "0, 0x0CEDED, 0, 0, 0, 0, 0, 0\r\n"
    "0, 0xFAF9ED, 0, 0, 0, 0, 0, 0\r\n"
    "0, 0x0CED00, 0, 0, 0, 0, 0, 0\r\n"
    "0, 0x0CEDED, 0, 0, 0x050505, 0, 0, 0\r\n";

// The part of the message shared by similar and separate; a case adds the refused value in quotes.
const std::string PartsChoice =
    "--parts must be columns 0-7 or Part 0, Body, Legs, Head, Belt, Boots (Boot), Weapon (Weap), "
    "Part 7, separated by commas, not ";

// More cases for the test above, with the same two files in the folder. Option values are checked
// before the file is opened, so a bad --top is reported even for a missing file. A word after an
// option is its value even when it starts with a dash, as in "--top -1". The table is recognised
// under another spelling, ./example.txt, and the ending .PNG counts as a picture in capitals too.
INSTANTIATE_TEST_SUITE_P(
    LookAlikeErrors, VantrelTableUsage,
    testing::Values(
        UsageCase{"SimilarWithoutInput", {"similar"}, 2, "vantrel-table: similar takes one IN\n"},
        UsageCase{"SimilarTwoInputs",
                  {"similar", "example.txt", "empty.txt"},
                  2,
                  "vantrel-table: similar takes one IN\n"},
        UsageCase{"UnknownPart",
                  {"similar", "--parts", "Body,Hat", "example.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + "'Body,Hat'\n"},
        UsageCase{"EmptyPart",
                  {"similar", "--parts=Body,,Legs", "example.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + "'Body,,Legs'\n"},
        UsageCase{"ColumnPastSeven",
                  {"similar", "--parts", "8", "example.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + "'8'\n"},
        UsageCase{
            "UnknownVision",
            {"similar", "--vision", "red", "example.txt"},
            2,
            "vantrel-table: --vision must be normal, protan, deutan, tritan or all, not 'red'\n"},
        UsageCase{"NegativeTop",
                  {"similar", "--top", "-1", "example.txt"},
                  2,
                  "vantrel-table: --top must be a whole number, not '-1'\n"},
        UsageCase{"FractionalTop",
                  {"similar", "--top=2.5", "example.txt"},
                  2,
                  "vantrel-table: --top must be a whole number, not '2.5'\n"},
        UsageCase{"NegativeBelow",
                  {"similar", "--below", "-2", "example.txt"},
                  2,
                  "vantrel-table: --below must be a number of 0 or more, not '-2'\n"},
        UsageCase{"BelowWithExponent",
                  {"similar", "--below", "1e3", "example.txt"},
                  2,
                  "vantrel-table: --below must be a number of 0 or more, not '1e3'\n"},
        UsageCase{"EmptyBelow",
                  {"similar", "--below=", "example.txt"},
                  2,
                  "vantrel-table: --below must be a number of 0 or more, not ''\n"},
        UsageCase{"MissingValue",
                  {"similar", "example.txt", "--below"},
                  2,
                  "vantrel-table: Missing value after '--below'.\n"},
        UsageCase{"BadValueBeforeMissingFile",
                  {"similar", "--top", "x", "missing.txt"},
                  2,
                  "vantrel-table: --top must be a whole number, not 'x'\n"},
        UsageCase{"OptionOfAnotherCommand",
                  {"show", "--top", "3", "example.txt"},
                  2,
                  "vantrel-table: Unknown option 'top'.\n"},
        UsageCase{"SimilarOfMissingInput",
                  {"similar", "missing.txt"},
                  2,
                  "vantrel-table: cannot open missing.txt: No such file or directory\n"},
        UsageCase{"ExportWithoutOutput",
                  {"export", "example.txt"},
                  2,
                  "vantrel-table: export takes IN and OUT\n"},
        UsageCase{"ExportOverItsInput",
                  {"export", "example.txt", "./example.txt"},
                  2,
                  "vantrel-table: export would replace the table example.txt with a palette\n"},
        UsageCase{"ExportOfMissingInput",
                  {"export", "missing.txt", "out.gpl"},
                  2,
                  "vantrel-table: cannot open missing.txt: No such file or directory\n"},
        // A picture of no rows is no PNG, and one black row would pass for a uniform.
        UsageCase{"ExportOfAnEmptyTableToAPicture",
                  {"export", "empty.txt", "out.PNG"},
                  2,
                  "vantrel-table: empty.txt holds no uniform: a picture needs at least one row\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    SeparateErrors, VantrelTableUsage,
    testing::Values(
        UsageCase{"SeparateWithoutOutput",
                  {"separate", "--min", "5", "example.txt"},
                  2,
                  "vantrel-table: separate takes IN and OUT\n"},
        UsageCase{"SeparateWithoutMin",
                  {"separate", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: separate needs --min D or --min max\n"},
        UsageCase{"NegativeMin",
                  {"separate", "--min", "-2", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --min must be a distance of 0 or more, or max, not '-2'\n"},
        UsageCase{"MinNotANumber",
                  {"separate", "--min=far", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --min must be a distance of 0 or more, or max, not 'far'\n"},
        UsageCase{"MinWithExponent",
                  {"separate", "--min", "1e1", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --min must be a distance of 0 or more, or max, not '1e1'\n"},
        UsageCase{"KeepPastTheCount",
                  {"separate", "--min", "5", "--keep", "0,2", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep names entry 2, but example.txt has entries 0..1\n"},
        UsageCase{"KeepRangePastTheCount",
                  {"separate", "--min", "5", "--keep", "1-7", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep names entry 7, but example.txt has entries 0..1\n"},
        UsageCase{"KeepOfAnEmptyTable",
                  {"separate", "--min", "5", "--keep", "0", "empty.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep names entry 0, but empty.txt has no entries\n"},
        UsageCase{"KeepRangeBackwards",
                  {"separate", "--min", "5", "--keep", "0,9-3", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep has the range 9-3, which runs backwards\n"},
        UsageCase{"KeepEmptyItem",
                  {"separate", "--min", "5", "--keep", "0,,1", "missing.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep must be entries and ranges like 0-15,40, not '0,,1'\n"},
        UsageCase{"KeepNegative",
                  {"separate", "--min", "5", "--keep=-1", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep must be entries and ranges like 0-15,40, not '-1'\n"},
        UsageCase{"SeparateEmptyParts",
                  {"separate", "--min", "5", "--parts", "", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + "''\n"},
        UsageCase{"SeparateUnknownPart",
                  {"separate", "--min", "5", "--parts", "Body,Hat", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + "'Body,Hat'\n"},
        UsageCase{"SeparateUnknownVision",
                  {"separate", "--min", "5", "--vision", "everyone", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --vision must be normal, protan, deutan, tritan or all, not "
                  "'everyone'\n"},
        UsageCase{"SeparateOfMissingInput",
                  {"separate", "--min", "5", "missing.txt", "out.txt"},
                  2,
                  "vantrel-table: cannot open missing.txt: No such file or directory\n"},
        UsageCase{"SeparateOfAFolder",
                  {"separate", "--min", "max", ".", "out.txt"},
                  2,
                  "vantrel-table: cannot read .: Is a directory\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// A value is quoted by its first 69 bytes, cut where a character starts, so that a mistake of a
// megabyte gives a message of one line. Short enough for a Windows command line.
const std::string LongWord(10000, 'x');
// How a message shows LongWord: the first 69 bytes, then dots inside the quotes.
const std::string LongWordQuoted = "'" + std::string(69, 'x') + "...'";
// Ten thousand digits fit no integer type, so this also shows that large numbers are compared
// without overflowing.
const std::string LongNumber(10000, '9');
// Numbers are cut in the same way but stand in the messages without quotes.
const std::string LongNumberShortened = std::string(69, '9') + "...";

// Each case sends an oversized value through a different message and expects it shortened. In
// VisionBeyondAscii the characters take two bytes: 34 of them fill 68 bytes, and the 35th would
// need bytes 69 and 70, so it is left out whole. KeepRangeBackwards has 10000 nines before "-0"
// and must still see that the range runs backwards.
INSTANTIATE_TEST_SUITE_P(
    LongValues, VantrelTableUsage,
    testing::Values(
        UsageCase{"Prefer",
                  {"merge", "--prefer", LongWord, "example.txt", "example.txt", "example.txt", "-o",
                   "out.txt"},
                  2,
                  "vantrel-table: --prefer must be first or last, not " + LongWordQuoted + "\n"},
        UsageCase{"Parts",
                  {"similar", "--parts", LongWord, "example.txt"},
                  2,
                  "vantrel-table: " + PartsChoice + LongWordQuoted + "\n"},
        // Two-byte characters: the cut falls before the one the 69th byte belongs to.
        UsageCase{"VisionBeyondAscii",
                  {"similar", "--vision", Repeat("\xC3\xA9", 5000), "example.txt"},
                  2,
                  "vantrel-table: --vision must be normal, protan, deutan, tritan or all, not '" +
                      Repeat("\xC3\xA9", 34) + "...'\n"},
        UsageCase{"Top",
                  {"similar", "--top", LongWord, "example.txt"},
                  2,
                  "vantrel-table: --top must be a whole number, not " + LongWordQuoted + "\n"},
        UsageCase{
            "Below",
            {"similar", "--below=" + LongWord, "example.txt"},
            2,
            "vantrel-table: --below must be a number of 0 or more, not " + LongWordQuoted + "\n"},
        UsageCase{"Min",
                  {"separate", "--min", LongWord, "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --min must be a distance of 0 or more, or max, not " +
                      LongWordQuoted + "\n"},
        UsageCase{"KeepForm",
                  {"separate", "--min", "5", "--keep", LongWord, "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep must be entries and ranges like 0-15,40, not " +
                      LongWordQuoted + "\n"},
        UsageCase{"KeepRangeBackwards",
                  {"separate", "--min", "5", "--keep", LongNumber + "-0", "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep has the range " + LongNumberShortened +
                      ", which runs backwards\n"},
        UsageCase{"KeepPastTheCount",
                  {"separate", "--min", "5", "--keep", LongNumber, "example.txt", "out.txt"},
                  2,
                  "vantrel-table: --keep names entry " + LongNumberShortened +
                      ", but example.txt has entries 0..1\n"},
        UsageCase{"EntryNotANumber",
                  {"show", "example.txt", LongWord},
                  2,
                  "vantrel-table: ENTRY must be a whole number, not " + LongWordQuoted + "\n"},
        UsageCase{
            "EntryPastTheCount",
            {"show", "example.txt", LongNumber},
            2,
            "vantrel-table: example.txt has no entry " + LongNumberShortened + " (entries 0..1)\n"},
        UsageCase{
            "Command",
            {LongWord},
            2,
            "vantrel-table: unknown command " + LongWordQuoted + " (" + CommandNames() + ")\n"},
        UsageCase{"Option",
                  {"check", "--" + LongWord, "example.txt"},
                  2,
                  "vantrel-table: Unknown option " + LongWordQuoted + ".\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline end is npos, and substr then takes the rest. "a\nb" and "a\nb\n"
        // both give two lines, and an empty text gives none.
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST_F(VantrelTable, SimilarForEveryoneNamesTheClosestVision) {
    WriteFile("uniforms.txt", LookAlikes);
    const Result text = Run({"similar", "uniforms.txt", "--vision", "all", "--top", "2"});
    EXPECT_EQ(text.exitCode, 0);
    // The distance of a pair is the mean over the compared parts, here Body, Legs and Head: 0.14 /
    // 3 is about 0.05. With --vision all a pair gets the smallest distance of any vision, and the
    // message names that vision.
    EXPECT_EQ(text.out,
              "uniforms.txt: entries 0 and 3 look alike: distance 0.00, closest for normal vision "
              "(Body 0.00, Legs 0.00, Head 0.00)\n"
              "uniforms.txt: entries 0 and 1 look alike: distance 0.05, closest for protanopia "
              "(Body 0.14, Legs 0.00, Head 0.00)\n");
    const Result json =
        Run({"similar", "uniforms.txt", "--vision=ALL", "--top=1", "--json", "--parts", "Body"});
    // The vision's name is accepted in capitals. JSON gives four decimals where the text gives
    // two, and with Body as the only part the distance is Body's own.
    EXPECT_EQ(json.out,
              "[\n  {\"first\": 0, \"second\": 3, \"distance\": 0.0000, \"vision\": \"normal\", "
              "\"parts\": {\"Body\": 0.0000}}\n]\n");
    const Result protan =
        Run({"similar", "uniforms.txt", "--vision=all", "--json", "--below", "1"});
    // Entries 0 and 3 are alike, and 0 and 1 differ by 0.0452 for protanopia. Both are under 1, so
    // the command fails although normal vision tells the red from the olive easily.
    EXPECT_EQ(protan.exitCode, 1);
    EXPECT_NE(protan.out.find("\"first\": 0, \"second\": 1, \"distance\": 0.0452, \"vision\": "
                              "\"protan\""),
              std::string::npos)
        << protan.out;
}

TEST_F(VantrelTable, SeparateMovesTheFewestUniforms) {
    WriteFile("uniforms.txt", LookAlikes);
    // Without --vision separate works for all visions, unlike similar, which then measures normal
    // vision only.
    const Result result = Run({"separate", "uniforms.txt", "out.txt", "--min", "10"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // Every pair is closer than 10 for someone: three of the four move, the fourth stays.
    const std::vector<std::string> lines = Lines(result.out);
    // One line for each of the three changed uniforms, then the summary.
    ASSERT_EQ(lines.size(), 4u) << result.out;
    EXPECT_EQ(lines[0].rfind("uniforms.txt: entry ", 0), 0u) << lines[0];
    // The exact new colours are left open. What is fixed is that the first uniform listed had a
    // zero part changed.
    EXPECT_NE(lines[0].find(" 0x000000 -> 0x"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" -> 0x"), std::string::npos) << lines[0];
    const std::string summary = lines[3];
    EXPECT_EQ(summary.rfind("uniforms.txt: smallest distance 0.00 -> ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" for everyone (at least 10 asked); 3 uniforms changed"),
              std::string::npos)
        << summary;
    // similar measures the result independently: for no vision is a pair left below 10. It needs
    // --vision all to ask the same question as separate.
    EXPECT_EQ(Run({"similar", "out.txt", "--vision", "all", "--below", "10"}).out, "");
    // With a separate OUT the input keeps its bytes, so the next run starts from the same table.
    EXPECT_EQ(ReadFile("uniforms.txt"), LookAlikes);

    // The same again, as JSON, into its own input; then nothing is left to do.
    const Result json = Run({"separate", "--json", "uniforms.txt", "uniforms.txt", "--min=10"});
    // Reading and writing the same file must work, so the input has to be read in full before it
    // is replaced.
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out.rfind("{\"before\": 0.0000, \"after\": ", 0), 0u) << json.out;
    EXPECT_NE(json.out.find(", \"reached\": true, \"kept_pairs\": [], \"changed\": [{\"entry\": "),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"parts\": {\"Head\": [\"0x000000\", \"0x"), std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.substr(json.out.size() - 4), "}]}\n");
    // The same table and target give the same bytes again, whatever the form of the report and
    // wherever the result goes.
    EXPECT_EQ(ReadFile("uniforms.txt"), ReadFile("out.txt"));
    // A table that already meets the target is left alone: nothing is listed as changed, and the
    // target counts as reached.
    const Result again = Run({"separate", "uniforms.txt", "uniforms.txt", "--min", "10", "--json"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.out.find("\"reached\": true, \"kept_pairs\": [], \"changed\": []}\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(Entries(), Arguments({"out.txt", "uniforms.txt"}));
}

TEST_F(VantrelTable, SeparateOnATableWithoutAPairMeetsAnyTarget) {
    // First a table without uniforms, then one with a single uniform. Neither has a pair, so there
    // is no distance to report.
    for (const std::string& table :
         {std::string(),
          std::string("0x000000, 0x0CEDED, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, "
                      "0x000000\r\n")}) {
        WriteFile("uniforms.txt", table);
        const Result text = Run({"separate", "uniforms.txt", "out.txt", "--min", "10"});
        EXPECT_EQ(text.exitCode, 0);
        EXPECT_EQ(
            text.out,
            "uniforms.txt: smallest distance none -> none for everyone (at least 10 asked); 0 "
            "uniforms changed\n");
        // Nothing was moved, so the table is written back byte for byte, even when it is empty.
        EXPECT_EQ(ReadFile("out.txt"), table);
        const Result json = Run({"separate", "uniforms.txt", "out.txt", "--min", "max", "--json"});
        EXPECT_EQ(json.exitCode, 0);
        // Where the text says "none" the JSON has null, so a script cannot take a missing distance
        // for a distance of 0.
        EXPECT_EQ(json.out,
                  "{\"before\": null, \"after\": null, \"reached\": true, \"kept_pairs\": [], "
                  "\"changed\": []}\n");
    }
}

TEST_F(VantrelTable, SeparateReportsATargetNotReached) {
    WriteFile("uniforms.txt", LookAlikes);
    // Only Legs may move, and no choice of colours keeps all four uniforms 90 apart for this
    // vision. The exit code 1 says that the target was missed, not that the run failed.
    const Result far = Run({"separate", "uniforms.txt", "-", "--min", "90", "--vision", "tritan",
                            "--parts", "Legs", "--json"});
    EXPECT_EQ(far.exitCode, 1);
    // The best table found is still written. As it takes standard output, the report goes to
    // standard error.
    EXPECT_EQ(far.out.rfind("# red, olive", 0), 0u) << "the table on standard output";
    EXPECT_NE(far.err.find("\"reached\": false"), std::string::npos) << far.err;
}

// A pair of two kept uniforms cannot change: it is named, and every other pair is separated.
TEST_F(VantrelTable, SeparateLeavesKeptPairsOutOfTheTarget) {
    WriteFile("uniforms.txt", LookAlikes);
    // Entries 0 and 3 share the body colour and are both kept, so their distance of 0.00 is out of
    // reach for the command.
    const Result kept =
        Run({"separate", "uniforms.txt", "out.txt", "--min", "10", "--keep", "0,3"});
    // The pair of kept uniforms does not count against the target, so the run succeeds.
    EXPECT_EQ(kept.exitCode, 0) << kept.out;
    const std::vector<std::string> lines = Lines(kept.out);
    ASSERT_GE(lines.size(), 2u) << kept.out;
    // The kept pairs are named just before the summary, which is the last line.
    EXPECT_EQ(lines[lines.size() - 2], "uniforms.txt: 0 and 3 are both kept and stay 0.00 apart");
    EXPECT_NE(lines.back().find(" for everyone (at least 10 asked); "), std::string::npos)
        << lines.back();
    // The kept pair is the only one still below 10 for any vision.
    EXPECT_EQ(Run({"similar", "out.txt", "--vision", "all", "--below", "10"}).out,
              "out.txt: entries 0 and 3 look alike: distance 0.00, closest for normal vision "
              "(Body 0.00, Legs 0.00, Head 0.00)\n");
    const Result json =
        Run({"separate", "uniforms.txt", "-", "--min", "10", "--keep", "0,3", "--json"});
    // The table goes to standard output here, so the JSON is looked for on standard error.
    EXPECT_NE(
        json.err.find("\"kept_pairs\": [{\"first\": 0, \"second\": 3, \"distance\": 0.0000}]"),
        std::string::npos)
        << json.err;

    // Kept twins stay twins; the free twins part from them and from each other. With max, the
    // kept pairs closer than the smallest distance reached are named.
    std::string twins;
    // Six alike uniforms form fifteen pairs at distance 0. Keeping 0-2 fixes three of them and
    // leaves entries 3 to 5 free to move.
    for (int i = 0; i < 6; ++i) twins += "0, 0x0C0C0C, 0x0A0A0A, 0x080808, 0, 0, 0, 0\n";
    WriteFile("twins.txt", twins);
    // A fixed target and the largest possible one must treat the kept uniforms in the same way.
    for (const char* min : {"5", "max"}) {
        const Result parted =
            Run({"separate", "twins.txt", "parted.txt", "--min", min, "--keep", "0-2"});
        EXPECT_EQ(parted.exitCode, 0) << min;
        EXPECT_NE(parted.out.find("twins.txt: 0 and 1 are both kept and stay 0.00 apart\n"
                                  "twins.txt: 0 and 2 are both kept and stay 0.00 apart\n"
                                  "twins.txt: 1 and 2 are both kept and stay 0.00 apart\n"
                                  "twins.txt: smallest distance 0.00 -> "),
                  std::string::npos)
            << parted.out;
        // Just the three free entries may change.
        EXPECT_NE(parted.out.find("; 3 uniforms changed\n"), std::string::npos) << parted.out;
        // With --below the list is not cut to ten pairs, so counting its lines counts all close
        // pairs.
        const std::vector<std::string> close =
            Lines(Run({"similar", "parted.txt", "--vision", "all", "--below", "5"}).out);
        EXPECT_EQ(close.size(), 3u) << min << ": only the kept twins stay close";
    }
}

TEST_F(VantrelTable, SimilarListsTheClosestPairsFirst) {
    WriteFile("uniforms.txt", LookAlikes);
    const Result text = Run({"similar", "uniforms.txt"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.err, "");
    // Pairs are sorted by distance and, where that is equal, by their entries: 0 and 2 come before
    // 2 and 3 at 10.47. That number is the mean of the three parts, 31.40 / 3.
    EXPECT_EQ(text.out,
              "uniforms.txt: entries 0 and 3 look alike: distance 0.00 (Body 0.00, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 0 and 2 look alike: distance 10.47 (Body 31.40, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 2 and 3 look alike: distance 10.47 (Body 31.40, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 0 and 1 look alike: distance 14.91 (Body 44.74, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 1 and 3 look alike: distance 14.91 (Body 44.74, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 1 and 2 look alike: distance 21.28 (Body 63.84, Legs 0.00, "
              "Head 0.00)\n");

    // Parts in column order whatever the list's order or case; the unnamed columns by number.
    const Result json = Run({"similar", "--json", "--vision", "protan", "--parts", "7, belt,BODY,0",
                             "--top", "2", "uniforms.txt"});
    EXPECT_EQ(json.exitCode, 0);
    // Four parts are compared now, so the olive pair's 0.1356 is divided by 4 and gives 0.0339.
    // The belt, which the default parts leave out, sets entries 0 and 3 apart: 13.7408 / 4 =
    // 3.4352.
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"first\": 0, \"second\": 1, \"distance\": 0.0339, \"parts\": {\"0\": 0.0000, "
              "\"Body\": 0.1356, \"Belt\": 0.0000, \"7\": 0.0000}},\n"
              "  {\"first\": 0, \"second\": 3, \"distance\": 3.4352, \"parts\": {\"0\": 0.0000, "
              "\"Body\": 0.0000, \"Belt\": 13.7408, \"7\": 0.0000}}\n"
              "]\n");

    const Result fromStandardInput = Run({"similar", "--top=1", "-"}, LookAlikes);
    EXPECT_EQ(fromStandardInput.out,
              "<stdin>: entries 0 and 3 look alike: distance 0.00 (Body 0.00, Legs 0.00, Head "
              "0.00)\n");
    // A single uniform has no pair, which is an empty array and no error.
    EXPECT_EQ(Run({"similar", "--json", "-"}, ExampleLine).out, "[]\n");
}

// A part goes by its number, caption or full name in any case; the text names it as the editor
// does, and JSON keeps the keys scripts read.
TEST_F(VantrelTable, PartsGoByNumberCaptionOrName) {
    WriteFile("uniforms.txt", LookAlikes);
    // The answer for plain column numbers is the reference; the other spellings must give exactly
    // the same bytes.
    const std::string byNumber =
        Run({"similar", "--json", "--top=1", "--parts", "0,5,6,7", "uniforms.txt"}).out;
    ASSERT_NE(byNumber.find("{\"0\": 0.0000, \"Boot\": 0.0000, \"Weap\": 0.0000, \"7\":"),
              std::string::npos)
        << byNumber;
    // Captions, full names and mixed case, with and without blanks after the commas, all name
    // columns 0, 5, 6 and 7.
    for (const char* parts : {"part 0,BOOT,weap,Part 7", "PART 0, boots, Weapon, part 7"}) {
        EXPECT_EQ(Run({"similar", "--json", "--top=1", "--parts", parts, "uniforms.txt"}).out,
                  byNumber)
            << parts;
    }
    // The text says Boots, Weapon and Part 7 where the JSON keys are Boot, Weap and 7.
    EXPECT_EQ(Run({"similar", "--top=1", "--parts", "boot,weap,7", "uniforms.txt"}).out,
              "uniforms.txt: entries 0 and 1 look alike: distance 0.00 (Boots 0.00, Weapon 0.00, "
              "Part 7 0.00)\n");
}

TEST_F(VantrelTable, SimilarBelowFailsOnlyWhenAPairIsCloser) {
    WriteFile("uniforms.txt", LookAlikes);
    // Entries 0 and 2 are missing from the list because they are at least 9 apart for
    // deuteranopia. One closer pair is enough for the exit code 1.
    const Result closer = Run({"similar", "uniforms.txt", "--vision=deutan", "--below", "9"});
    EXPECT_EQ(closer.exitCode, 1);
    EXPECT_EQ(closer.err, "");
    EXPECT_EQ(closer.out,
              "uniforms.txt: entries 0 and 3 look alike: distance 0.00 (Body 0.00, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 0 and 1 look alike: distance 6.20 (Body 18.61, Legs 0.00, "
              "Head 0.00)\n"
              "uniforms.txt: entries 1 and 3 look alike: distance 6.20 (Body 18.61, Legs 0.00, "
              "Head 0.00)\n");

    // --top cuts the list, not the verdict.
    const Result cut =
        Run({"similar", "uniforms.txt", "--vision=deutan", "--below", "9", "--top", "1", "--json"});
    // Three pairs are below 9 and only one is printed, yet the code is still 1.
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.out,
              "[\n  {\"first\": 0, \"second\": 3, \"distance\": 0.0000, \"parts\": {\"Body\": "
              "0.0000, \"Legs\": 0.0000, \"Head\": 0.0000}}\n]\n");

    // The limit itself is excluded: entries 0 and 3 are at distance 0, which is not below 0, so
    // nothing is listed and the command succeeds.
    const Result none = Run({"similar", "uniforms.txt", "--below", "0"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
    // A number may start with the decimal point.
    EXPECT_EQ(Run({"similar", "uniforms.txt", "--below", ".5", "--json"}).exitCode, 1);
}

TEST_F(VantrelTable, SimilarListsTenPairsUnlessToldOtherwise) {
    // Six alike entries: fifteen pairs at distance 0, in the order of their entries.
    WriteFile("same.txt", Repeat(ZeroLine, 6));
    // Builds the full list in the order expected for equal distances: by first entry, then by
    // second.
    std::string pairs;
    for (int first = 0; first < 6; ++first) {
        for (int second = first + 1; second < 6; ++second) {
            pairs += "same.txt: entries " + std::to_string(first) + " and " +
                     std::to_string(second) +
                     " look alike: distance 0.00 (Body 0.00, Legs 0.00, Head 0.00)\n";
        }
    }
    const auto lines = [](const std::string& text, int count) {
        std::size_t end = 0;
        // Each step moves to just after the next newline, so end is the length of the first count
        // lines. The text must have at least that many; it has fifteen, and at most ten are asked
        // for.
        for (int n = 0; n < count; ++n) end = text.find('\n', end) + 1;
        return text.substr(0, end);
    };
    EXPECT_EQ(Run({"similar", "same.txt"}).out, lines(pairs, 10));
    // A --top of 0 lifts the limit and lists all pairs.
    EXPECT_EQ(Run({"similar", "same.txt", "--top", "0"}).out, pairs);
    // A number too large for any integer type is accepted and works like no limit, instead of
    // wrapping around to a small one.
    EXPECT_EQ(Run({"similar", "same.txt", "--top", "99999999999999999999999"}).out, pairs);
    EXPECT_EQ(Run({"similar", "same.txt", "--top", "3"}).out, lines(pairs, 3));
    // With --below the default of ten does not apply, so no close pair is hidden.
    EXPECT_EQ(Run({"similar", "same.txt", "--below", "1"}).out, pairs);
}

// The example's part colours as painted: column 0 pure blue, Body black, Head with 10 more red.
const std::string ExamplePaletteColors =
    "  0   0 255\tUniform 0 Part 0\n"
    "  0   0   0\tUniform 0 Body\n"
    "165 165 165\tUniform 0 Legs\n"
    "165  82  82\tUniform 0 Head\n"
    " 49  49  49\tUniform 0 Belt\n"
    "  0   0   0\tUniform 0 Boots\n"
    " 82  82  82\tUniform 0 Weapon\n"
    "  0   0   0\tUniform 0 Part 7\n"
    "  0   0 255\tUniform 1 Part 0\n"
    "  0   0   0\tUniform 1 Body\n"
    "165 165 165\tUniform 1 Legs\n"
    "165  82  82\tUniform 1 Head\n"
    " 49  49  49\tUniform 1 Belt\n"
    "  0   0   0\tUniform 1 Boots\n"
    " 82  82  82\tUniform 1 Weapon\n"
    "  0   0   0\tUniform 1 Part 7\n";

TEST_F(VantrelTable, ExportWritesAGimpPalette) {
    WriteFile("example.txt", Example);
    WriteFile("winter.gpl", "old palette\n");
    // An existing palette is replaced, and a successful export prints nothing on either stream.
    const Result toFile = Run({"export", "example.txt", "winter.gpl"});
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.out + toFile.err, "");
    // The palette is named after the output file without its ending. The eight columns make one
    // row of a uniform's parts.
    EXPECT_EQ(ReadFile("winter.gpl"),
              "GIMP Palette\nName: winter\nColumns: 8\n#\n" + ExamplePaletteColors);

    const Result toStandardOutput = Run({"export", "example.txt", "-"});
    EXPECT_EQ(toStandardOutput.exitCode, 0);
    // Standard output has no name, so the palette is called after the table instead.
    EXPECT_EQ(toStandardOutput.out,
              "GIMP Palette\nName: example\nColumns: 8\n#\n" + ExamplePaletteColors);
    // With neither a table name nor an output name the palette is called Uniforms, and a table
    // without entries leaves the header alone.
    EXPECT_EQ(Run({"export", "-", "-"}, "# nothing\n").out,
              "GIMP Palette\nName: Uniforms\nColumns: 8\n#\n");
    EXPECT_EQ(Entries(), Arguments({"example.txt", "winter.gpl"}));
}

TEST_F(VantrelTable, ExportLeavesTheOldFileWhenItCannotWrite) {
    WriteFile("example.txt", Example);
    WriteFile("keep.gpl", "old palette\n");
    fs::create_directory(Path("folder"));
    // One output lies in a missing folder and the other is a folder, so neither can be created.
    for (const char* output : {"missing/out.gpl", "folder"}) {
        const Result result = Run({"export", "example.txt", output});
        EXPECT_EQ(result.exitCode, 2) << output;
        const std::string prefix = std::string("vantrel-table: cannot write ") + output + ": ";
        EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
    }
    // The input fails before anything is written.
    EXPECT_EQ(Run({"export", "folder", "keep.gpl"}).exitCode, 2);
    // The unreadable input was found before keep.gpl was opened for writing, so the old palette is
    // intact.
    EXPECT_EQ(ReadFile("keep.gpl"), "old palette\n");
    EXPECT_EQ(Entries(), Arguments({"example.txt", "folder", "keep.gpl"}));
}

#ifndef _WIN32
// The table is known by what it is, not by its name: here it comes as standard input.
TEST_F(VantrelTable, ExportRefusesToReplaceTheTableItReadsFromStandardInput) {
    WriteFile("example.txt", Example);
    // A second name for the table's file. Comparing paths would miss it, so the tool has to
    // compare the files themselves.
    fs::create_hard_link(Path("example.txt"), Path("same.txt"));
    ProcessOptions fromTable;
    const std::string table = Path("example.txt").string();
    // RunProcess calls this after it has put its pipe on standard input, so the table takes the
    // pipe's place. The path is captured by value and does not depend on the loop.
    fromTable.childSetUp = [table] {
        const int descriptor = open(table.c_str(), O_RDONLY);
        dup2(descriptor, STDIN_FILENO);
    };
    for (const char* output : {"example.txt", "same.txt"}) {
        const Result result = Run({"export", "-", output}, {}, fromTable);
        EXPECT_EQ(result.exitCode, 2) << output;
        EXPECT_EQ(result.err,
                  "vantrel-table: export would replace the table <stdin> with a palette\n");
    }
    // Both refusals came before the table could be emptied by opening it for writing.
    EXPECT_EQ(ReadFile("example.txt"), Example);
    EXPECT_EQ(Entries(), Arguments({"example.txt", "same.txt"}));
}
#endif

TEST_F(VantrelTable, HelpNamesTheColorCommands) {
    const Result help = Run({"--help"});
    EXPECT_NE(help.out.find("similar [OPTIONS] IN"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("export IN OUT"), std::string::npos) << help.out;
    const Result similarHelp = Run({"similar", "--help"});
    EXPECT_EQ(similarHelp.exitCode, 0);
    // The names of the values are part of the expected text, so dropping one from the help fails
    // as well as dropping the option.
    for (const char* option : {"--parts LIST", "--vision VISION", "--top N", "--below D", "--json"})
        EXPECT_NE(similarHelp.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("separate --min D IN OUT"), std::string::npos) << help.out;
    const Result separateHelp = Run({"separate", "--help"});
    EXPECT_EQ(separateHelp.exitCode, 0);
    // The command's own help writes "separate IN OUT" and explains --min among the options, while
    // the overview above carries --min D in the usage.
    for (const char* option : {"separate IN OUT", "--min D|max", "--parts LIST", "--vision VISION",
                               "--keep LIST", "--json"})
        EXPECT_NE(separateHelp.out.find(option), std::string::npos) << option;
}

// Two uniforms of zeros, and mods of them written as modders write them.
const std::string ZeroTable = Repeat(ZeroLine, 2);

TEST_F(VantrelTable, DiffListsTheDifferingPartsOnly) {
    WriteFile("base.txt", ZeroTable);
    // The same table with a comment, LF line ends and loose values.
    WriteFile("same.txt", "# mine\n0 0 0 0 0 0 0 0\n0,0,0,0,0,0,0,0x0\n");
    // One part differs in uniform 0 and one in uniform 1, and uniform 2 exists in this table only.
    WriteFile("mod.txt",
              "0, 0x1F0300, 0, 0, 0, 0, 0, 0\r\n0, 0, 0, 0, 0, 0, 0, 7\r\n"
              "0, 0, 0, 0, 0, 0, 0, 0\r\n");

    // Tables are compared by their values, so the comment, the line ends and the spelling of the
    // zeros make no difference. Equal tables give exit code 0 and no output.
    const Result same = Run({"diff", "base.txt", "same.txt"});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out + same.err, "");

    const Result differ = Run({"diff", "base.txt", "mod.txt"});
    EXPECT_EQ(differ.exitCode, 1);
    // A uniform that one table lacks is listed with all eight parts as absent, so even its zeros
    // count as differences: 1 + 1 + 8 = 10 parts.
    EXPECT_EQ(differ.out,
              "uniform 0 Body: 0x000000 -> 0x1F0300\n"
              "uniform 1 Part 7: 0x000000 -> 0x000007\n"
              "uniform 2 Part 0: absent -> 0x000000\nuniform 2 Body: absent -> 0x000000\n"
              "uniform 2 Legs: absent -> 0x000000\nuniform 2 Head: absent -> 0x000000\n"
              "uniform 2 Belt: absent -> 0x000000\nuniform 2 Boots: absent -> 0x000000\n"
              "uniform 2 Weapon: absent -> 0x000000\nuniform 2 Part 7: absent -> 0x000000\n"
              "3 uniforms differ, 10 parts\n");
    EXPECT_EQ(differ.err, "");

    const Result json = Run({"diff", "--json", "-", "base.txt"}, "0, 0x1F0300, 0, 0, 0, 0, 0, 0\n");
    EXPECT_EQ(json.exitCode, 1);
    // The first table comes from standard input and has one uniform, so entry 1 is absent on side
    // a. The parts use the short keys here, "0" and "Boot", not the names of the text.
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"entry\": 0, \"part\": \"Body\", \"a\": \"0x1F0300\", \"b\": \"0x000000\"},\n" +
                  std::string("  {\"entry\": 1, \"part\": \"0\", \"a\": \"absent\", \"b\": "
                              "\"0x000000\"},\n") +
                  "  {\"entry\": 1, \"part\": \"Body\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"Legs\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"Head\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"Belt\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"Boot\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"Weap\", \"a\": \"absent\", \"b\": \"0x000000\"},\n"
                  "  {\"entry\": 1, \"part\": \"7\", \"a\": \"absent\", \"b\": \"0x000000\"}\n"
                  "]\n");
    EXPECT_EQ(Run({"diff", "--json", "base.txt", "same.txt"}).out, "[]\n");
    // Values missing from a short line read as 0, so in uniform 0 only Legs differs. Uniform 1 is
    // missing altogether and adds its eight parts.
    EXPECT_EQ(Run({"diff", "base.txt", "-"}, "0 0 3\n").out,
              "uniform 0 Legs: 0x000000 -> 0x000003\nuniform 1 Part 0: 0x000000 -> absent\n"
              "uniform 1 Body: 0x000000 -> absent\nuniform 1 Legs: 0x000000 -> absent\n"
              "uniform 1 Head: 0x000000 -> absent\nuniform 1 Belt: 0x000000 -> absent\n"
              "uniform 1 Boots: 0x000000 -> absent\nuniform 1 Weapon: 0x000000 -> absent\n"
              "uniform 1 Part 7: 0x000000 -> absent\n2 uniforms differ, 9 parts\n");
    // A single difference is counted with the singular of both words.
    EXPECT_EQ(Run({"diff", "base.txt", "-"}, "0 1\n0 0 0 0 0 0 0 0\n").out,
              "uniform 0 Body: 0x000000 -> 0x000001\n1 uniform differs, 1 part\n");
}

TEST_F(VantrelTable, MergeWritesTheMergedTableAndReportsConflicts) {
    WriteFile("base.txt", ZeroTable);
    WriteFile("mod1.txt", "# first\r\n0, 0x1F0300, 0, 0, 0, 0, 0, 0\r\n0, 0, 0, 0, 0, 0, 0, 0\r\n");
    WriteFile("mod2.txt", "0 0A1F05 0 0 0 0 0 0\n0 0 0 0 0 0 0 4\n");
    WriteFile("mod3.txt", "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 4\n9 9 9 9 9 9 9 9\n");
    WriteFile("out.txt", "old\n");

    // Both mods change Body of uniform 0 to different words, which is a conflict. The first mod
    // wins unless --prefer says otherwise, and the exit code 1 tells that a choice was made.
    const Result merged = Run({"merge", "base.txt", "mod1.txt", "mod2.txt", "-o", "out.txt"});
    EXPECT_EQ(merged.exitCode, 1);
    EXPECT_EQ(merged.out,
              "uniform 0 Body: base 0x000000, mod1.txt 0x1F0300, mod2.txt 0x0A1F05 -> mod1.txt\n");
    EXPECT_EQ(merged.err, "");
    // The comment the first mod added comes along, and each changed uniform as the mod it came
    // from wrote it, with the base's line end.
    EXPECT_EQ(ReadFile("out.txt"),
              "# first\r\n0, 0x1F0300, 0, 0, 0, 0, 0, 0\r\n0 0 0 0 0 0 0 4\r\n");

    const Result last =
        Run({"merge", "--prefer", "last", "base.txt", "mod1.txt", "mod2.txt", "--output=out.txt"});
    EXPECT_EQ(last.exitCode, 1);
    EXPECT_EQ(last.out,
              "uniform 0 Body: base 0x000000, mod1.txt 0x1F0300, mod2.txt 0x0A1F05 -> mod2.txt\n");
    // The comment line with its CR LF takes 9 bytes, and the first uniform follows in the spelling
    // of the mod it was taken from, with CR LF in place of that mod's LF.
    EXPECT_EQ(ReadFile("out.txt").substr(9, 22), "0 0A1F05 0 0 0 0 0 0\r\n");

    // Changed alike by two mods and added by a third: no conflict.
    const Result clean =
        Run({"merge", "base.txt", "mod2.txt", "mod3.txt", "mod2.txt", "-oout.txt"});
    // A part that two mods set to the same word is no conflict, and neither is a uniform that only
    // one mod adds at the end.
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out + clean.err, "");
    // Checked through diff, which compares values, so the test does not depend on how the lines
    // are spelled.
    EXPECT_EQ(
        Run({"diff", "out.txt", "-"}, "0 0A1F05 0 0 0 0 0 0\n0 0 0 0 0 0 0 4\n9 9 9 9 9 9 9 9\n")
            .exitCode,
        0);
}

TEST_F(VantrelTable, MergeOfWholeUniformsAndAsJson) {
    WriteFile("base.txt", ZeroTable);
    WriteFile("a.txt", "0 1F0300 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n");
    WriteFile("b.txt", "0 0 0 3 0 0 0 0\n0 0 2 0 0 0 0 0\n");

    // Both mods change uniform 0, but in different parts. With whole uniforms that is a conflict,
    // the first mod's line is taken as it is, and the other's Head is lost.
    const Result whole =
        Run({"merge", "--whole-uniform", "base.txt", "a.txt", "b.txt", "-o", "out.txt"});
    EXPECT_EQ(whole.exitCode, 1);
    EXPECT_EQ(whole.out,
              "uniform 0 Body: base 0x000000, a.txt 0x1F0300, b.txt 0x000000 -> a.txt\n"
              "uniform 0 Head: base 0x000000, a.txt 0x000000, b.txt 0x000003 -> a.txt\n");
    // Uniform 1 was changed by b.txt alone and is taken from there without a conflict.
    EXPECT_EQ(Run({"diff", "out.txt", "-"}, "0 1F0300 0 0 0 0 0 0\n0 0 2 0 0 0 0 0\n").exitCode, 0);

    // The same tables merged part by part: Body comes from one mod and Head from the other, so
    // there is no conflict and the code is 0. The cells list the parts that differ from the base,
    // each with its source.
    const Result json = Run({"merge", "--json", "base.txt", "a.txt", "b.txt", "-o", "out.txt"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(
        json.out,
        "{\n"
        "  \"conflicts\": [],\n"
        "  \"cells\": [\n"
        "    {\"entry\": 0, \"part\": \"Body\", \"base\": \"0x000000\", \"word\": \"0x1F0300\", "
        "\"from\": [\"a.txt\"], \"conflict\": false},\n"
        "    {\"entry\": 0, \"part\": \"Head\", \"base\": \"0x000000\", \"word\": \"0x000003\", "
        "\"from\": [\"b.txt\"], \"conflict\": false},\n"
        "    {\"entry\": 1, \"part\": \"Legs\", \"base\": \"0x000000\", \"word\": \"0x000002\", "
        "\"from\": [\"b.txt\"], \"conflict\": false}\n"
        "  ],\n"
        "  \"missing\": [],\n"
        "  \"lines\": []\n"
        "}\n");

#ifdef _WIN32
    const std::string odd = "a b.txt", oddJson = odd;  // Windows forbids quotes in names
#else
    const std::string odd = "a\"b.txt", oddJson = "a\\\"b.txt";
#endif
    // Where the platform allows it, the file name contains a quote, which must be escaped in the
    // JSON.
    WriteFile(odd, "0 1 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n");
    const Result conflict =
        Run({"merge", "--json", "base.txt", odd, "b.txt", "a.txt", "-o", "out.txt"});
    EXPECT_EQ(conflict.exitCode, 1);
    // All mods are listed for a conflict, also b.txt, which left the part at the base's word. The
    // quoted name must be escaped both in the list and as the one taken.
    EXPECT_NE(conflict.out.find(
                  "  \"conflicts\": [\n"
                  "    {\"entry\": 0, \"part\": \"Body\", \"base\": \"0x000000\", \"mods\": "
                  "[{\"file\": \"" +
                  oddJson +
                  "\", \"word\": \"0x000001\"}, {\"file\": \"b.txt\", "
                  "\"word\": \"0x000000\"}, {\"file\": \"a.txt\", \"word\": \"0x1F0300\"}], "
                  "\"taken\": \"" +
                  oddJson + "\"}\n  ],\n"),
              std::string::npos)
        << conflict.out;
    EXPECT_NE(conflict.out.find("\"word\": \"0x000001\", \"from\": [\"" + oddJson +
                                "\"], \"conflict\": true}"),
              std::string::npos)
        << conflict.out;
}

TEST_F(VantrelTable, MergeWritesNothingOnErrors) {
    WriteFile("base.txt", ZeroTable);
    WriteFile("a.txt", "0 1\n");
    WriteFile("b.txt", "0 0 2\n");
    // Pairs of a command line and its message. OUT may be the first mod but neither the base nor a
    // later one, and ./base.txt is recognised as the base. Where a table has a label from -L, the
    // message uses the label, as in "the base", and more labels than tables are refused.
    const std::vector<std::pair<Arguments, std::string>> cases = {
        {{"merge", "base.txt", "a.txt", "b.txt"}, "merge needs -o OUT, the file to write"},
        {{"merge", "base.txt", "a.txt", "b.txt", "-o", "-"},
         "merge writes OUT to a file, not to standard output"},
        {{"merge", "base.txt", "a.txt", "-o", "out.txt"}, "merge takes BASE and at least two mods"},
        {{"merge", "base.txt", "a.txt", "missing.txt", "-o", "out.txt"},
         "cannot open missing.txt: No such file or directory"},
        {{"merge", "base.txt", "a.txt", "b.txt", "-o", "./base.txt"},
         "merge would replace its input base.txt; OUT may be the first mod but no other input"},
        {{"merge", "base.txt", "a.txt", "b.txt", "-o", "b.txt"},
         "merge would replace its input b.txt; OUT may be the first mod but no other input"},
        {{"merge", "--prefer", "middle", "base.txt", "a.txt", "b.txt", "-o", "out.txt"},
         "--prefer must be first or last, not 'middle'"},
        {{"merge", "-", "a.txt", "-", "-o", "out.txt"},
         "standard input can be only one of the tables"},
        {{"merge", "-L", "x", "-L", "y", "-L", "z", "-L", "w", "base.txt", "a.txt", "b.txt", "-o",
          "out.txt"},
         "merge has 4 names (-L) for 3 tables"},
        {{"merge", "-L", "the base", "base.txt", "a.txt", "b.txt", "-o", "base.txt"},
         "merge would replace its input the base; OUT may be the first mod but no other input"},
        {{"diff", "base.txt"}, "diff takes A and B"},
        {{"diff", "-", "-"}, "standard input can be only one of the tables"},
        {{"diff", "base.txt", "missing.txt"}, "cannot open missing.txt: No such file or directory"},
    };
    for (const auto& [arguments, message] : cases) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2) << Joined(arguments);
        EXPECT_EQ(result.err, "vantrel-table: " + message + "\n") << Joined(arguments);
        // A refused command prints nothing on standard output, so a script cannot take half a
        // report for a result.
        EXPECT_EQ(result.out, "") << Joined(arguments);
    }
    // No out.txt was created by any of the refused commands, and the second mod, named as OUT in
    // one of them, keeps its bytes.
    EXPECT_EQ(Entries(), Arguments({"a.txt", "b.txt", "base.txt"}));
    EXPECT_EQ(ReadFile("b.txt"), "0 0 2\n");

    // The first mod may take the result.
    EXPECT_EQ(Run({"merge", "base.txt", "a.txt", "b.txt", "-o", "a.txt"}).exitCode, 1);
    // Body comes from a.txt and Legs from b.txt, so neither mod's own line fits and the uniform is
    // written in the written form. The two parts do not conflict; the exit code 1 comes from both
    // mods lacking the base's second uniform.
    EXPECT_EQ(ReadFile("a.txt").substr(0, 30), "0x000000, 0x000001, 0x000002, ");
}

TEST_F(VantrelTable, ExportThenImportGivesTheTableBackInEveryFormat) {
    // Offsets whose levels stay inside 0..31, and one carried byte.
    const std::string table =
        "0x00001F, 0xF3F3F3, 0xEC0BEC, 0x150000, 0x000019, 0x1F1F1F, 0x1F6F6F6, 0x000000\r\n"
        "0x1F0000, 0x0C0CED, 0x000000, 0xF6F6F6, 0x000000, 0x000000, 0x000000, 0x0A141E\r\n";
    WriteFile("table.txt", table);
    // The table the colours go back onto: zeros but for the carried byte, which stays.
    WriteFile("zero.txt", "0 0 0 0 0 0 1000000 0\n0 0 0 0 0 0 0 0\n# a third uniform\n0\n");
    // Each palette format must carry the colours without loss. The ending chooses the format, and
    // .HEX counts like .hex.
    for (const char* palette : {"p.gpl", "p.HEX", "p.pal", "p.ase"}) {
        const Result exported = Run({"export", "table.txt", palette});
        EXPECT_EQ(exported.exitCode, 0) << palette;
        const Result imported = Run({"import", palette, "zero.txt", "-"});
        EXPECT_EQ(imported.exitCode, 0) << palette;
        // The changed uniforms in the written form with their own LF, the third as it was.
        EXPECT_EQ(imported.out,
                  "0x00001F, 0xF3F3F3, 0xEC0BEC, 0x150000, 0x000019, 0x1F1F1F, "
                  "0x1F6F6F6, 0x000000\n0x1F0000, 0x0C0CED, 0x000000, 0xF6F6F6, "
                  "0x000000, 0x000000, 0x000000, 0x0A141E\n# a third uniform\n0\n")
            << palette;
        EXPECT_EQ(imported.err, "") << palette;
    }
    const auto starts = [&](const char* name, const std::string& start) {
        EXPECT_EQ(ReadFile(name).rfind(start, 0), 0u) << name;
    };
    // The colours follow from base level plus offset: Body is 19 - 13 = 6, which widens to 49 or
    // 0x31, and Legs has green 20 + 11 = 31, the full ff.
    starts("p.HEX", "0000ff\n313131\n00ff00\n");
    starts("p.pal", "JASC-PAL\r\n0100\r\n16\r\n0 0 255\r\n49 49 49\r\n");
    starts("p.ase", "ASEF");
    starts("p.gpl", "GIMP Palette\nName: p\n");
}

TEST_F(VantrelTable, ImportReportsColorsItCannotShowAndRefusesBrokenPalettes) {
    WriteFile("table.txt", ZeroTable);
    // The blank line is skipped and takes no part, so the second colour goes to Body. There 9C is
    // 156, exactly the base level 19, and the offset stays 0.
    WriteFile("near.hex", "123456\n\n#9C9C9C\n");
    WriteFile("out.txt", "old\n");
    const Result near = Run({"import", "near.hex", "table.txt", "out.txt"});
    EXPECT_EQ(near.exitCode, 0);
    EXPECT_EQ(near.out, "");
    // A channel has 32 levels, so a colour between two of them is rounded and reported. Red 0x12
    // is 18, nearest level 2, which shows as 16 and is 2 less. This is a note on standard error,
    // not a failure.
    EXPECT_EQ(near.err,
              "uniform 0 Part 0: #123456 comes out as #103152 (red -2, green -3, blue -4)\n");
    // Part 0 has base level 0, so the levels 2, 6 and 10 are the offsets themselves: 0x02060A.
    EXPECT_EQ(ReadFile("out.txt"),
              "0x02060A, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n" +
                  ZeroLine);

    WriteFile("broken.gpl", "GIMP Palette\nName: x\n0 0 0\n0 256 0\n");
    // The length is explicit because the text contains NULs. The header announces one block, and
    // the file stops two bytes into that block's length field, which starts at byte 14.
    WriteFile("short.ase", std::string("ASEF\0\1\0\0\0\0\0\1\0\1\0\0", 16));
    // Two uniforms have 16 parts, so 17 colours are one too many.
    WriteFile("many.hex", Repeat("000000\n", 17));
    const std::vector<std::pair<Arguments, std::string>> cases = {
        {{"import", "broken.gpl", "table.txt", "out.txt"},
         "cannot import broken.gpl: line 4: green 256 is outside 0..255"},
        {{"import", "short.ase", "table.txt", "out.txt"},
         "cannot import short.ase: byte 14: the file ends inside a block"},
        {{"import", "many.hex", "table.txt", "out.txt"},
         "cannot import many.hex: the palette has 17 colours, more than the 16 parts of the 2 "
         "uniforms"},
        {{"import", "table.txt", "table.txt", "out.txt"},
         "PALETTE must end in .gpl, .hex, .pal or .ase"},
        {{"import", "-", "table.txt", "out.txt"}, "PALETTE must end in .gpl, .hex, .pal or .ase"},
        {{"import", "near.hex", "table.txt", "near.hex"},
         "import would replace the palette near.hex with a table"},
        {{"import", "missing.pal", "table.txt", "out.txt"},
         "cannot open missing.pal: No such file or directory"},
        {{"import", "near.hex", "table.txt"}, "import takes PALETTE, IN and OUT"},
    };
    for (const auto& [arguments, message] : cases) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2) << Joined(arguments);
        EXPECT_EQ(result.err, "vantrel-table: " + message + "\n") << Joined(arguments);
    }
    // The output still starts as the first, successful import left it, and the palette named as
    // OUT in one case is unchanged.
    EXPECT_EQ(ReadFile("out.txt").substr(0, 9), "0x02060A,");
    EXPECT_EQ(ReadFile("near.hex"), "123456\n\n#9C9C9C\n");
}

// The values of a table together with the text of its lines, so that a test can tell a changed
// value from a changed spelling.
struct ReadBack {
    vantrel::UniformTable table;
    vantrel::FileLines lines;
};

ReadBack ReadBytes(const std::string& bytes) {
    ReadBack read;
    std::istringstream input(bytes, std::ios::binary);
    // The reader of the project splits the bytes, so entries are counted here just as the tool
    // counts them.
    vantrel::ReadUniformTable(input, read.table, read.lines);
    return read;
}

// What a command that rewrites a table must leave of a file: every line of a uniform it did not
// change byte for byte, and of one it changed, what followed the values and the line end. Gives
// how many uniforms changed.
int ExpectOnlyChangedValuesDiffer(const std::string& before, const std::string& after,
                                  const std::string& what) {
    const ReadBack old = ReadBytes(before);
    const ReadBack now = ReadBytes(after);
    // The counts are compared without stopping. The loop below goes up to the smaller one, so a
    // lost line is reported and not read past the end.
    EXPECT_EQ(now.lines.DataLineCount(), old.lines.DataLineCount()) << what;
    EXPECT_EQ(now.lines.Tail(), old.lines.Tail()) << what;
    int changed = 0;
    for (int entry = 0; entry < std::min(now.lines.DataLineCount(), old.lines.DataLineCount());
         ++entry) {
        EXPECT_EQ(now.lines.Before(entry), old.lines.Before(entry))
            << what << ", uniform " << entry;
        // The values decide which rule applies. An entry with equal values must have equal bytes,
        // so a mere change of spelling fails.
        if (now.table.entries[entry] == old.table.entries[entry]) {
            EXPECT_EQ(now.lines.LineText(entry), old.lines.LineText(entry))
                << what << ", uniform " << entry;
        } else {
            ++changed;
            // The values of a changed uniform may be respelled, but a note behind them has to
            // survive.
            EXPECT_EQ(now.lines.AfterValues(entry), old.lines.AfterValues(entry))
                << what << ", uniform " << entry;
        }
        const auto lineEnd = [entry](const vantrel::FileLines& lines) {
            const vantrel::FileLines::DataLine& line = lines.Line(entry);
            // The bytes between the two positions are the line end itself: LF, CR LF or, at the
            // end of a file, nothing.
            return lines.Text().substr(line.lineEnd, line.end - line.lineEnd);
        };
        EXPECT_EQ(lineEnd(now.lines), lineEnd(old.lines)) << what << ", uniform " << entry;
    }
    // Callers check the count, since a command that did nothing would pass all the comparisons
    // above.
    return changed;
}

// A table as modders keep one: comments at the top, between uniforms (LF and CR LF), a long one,
// more data lines than the game reads, and a last comment without a line end.
std::string CommentedTable() {
    // The first four uniforms are those of LookAlikes. One comment is 100 KiB long, which shows up
    // any fixed limit on the length of a line.
    std::string bytes =
        "# red, olive, magenta\n# keep these lines\n"
        "0, 0x0CEDED, 0, 0, 0, 0, 0, 0\r\n"
        "0, 0xFAF9ED, 0, 0, 0, 0, 0, 0  # olive\n"
        "# between\r\n#" +
        std::string(100 * 1024, 'x') +
        "\n"
        "0, 0x0CED00, 0, 0, 0, 0, 0, 0\r\n"
        "0, 0x0CEDED, 0, 0, 0x050505, 0, 0, 0\n";
    // These lines bring the file to 200 data lines, eight more than a table holds. They differ in
    // Part 7 only, so their bodies, legs and heads are all alike.
    for (int entry = 4; entry < 200; ++entry)
        bytes += "0 0 0 0 0 0 0 " + std::to_string(entry) + "\n";
    return bytes + "# the end";
}

TEST_F(VantrelTable, CommandsThatRewriteATableKeepTheUsersLines) {
    const std::string table = CommentedTable();
    WriteFile("palette.hex", "123456\n");
    // The output goes back into the input, to standard output and to another file, so that each
    // way of writing is covered.
    const std::vector<Arguments> commands = {
        // Into its own input, as the README's example does.
        {"separate", "--min", "1", "--keep", "4-191", "in.txt", "in.txt"},
        {"separate", "in.txt", "-", "--min", "1", "--keep", "4-191"},
        {"import", "palette.hex", "in.txt", "in.txt"},
        {"merge", "in.txt", "mod1.txt", "mod2.txt", "-o", "out.txt"},
        {"merge", "base.txt", "in.txt", "mod2.txt", "-o", "in.txt"},
    };
    // Several commands overwrite in.txt, so the files are written afresh for each one.
    for (const Arguments& command : commands) {
        WriteFile("in.txt", table);
        WriteFile("base.txt", table);
        // Mods that lack most uniforms, and keep the top comments.
        WriteFile("mod1.txt",
                  "# red, olive, magenta\n# keep these lines\n0, 0x0CEDED, 0, 0, 0, 0, 0, 0\n");
        // This mod has a single short line, which changes uniform 0 and lacks all the others.
        WriteFile("mod2.txt", "# red, olive, magenta\n# keep these lines\n1\n");
        const Result result = Run(command);
        // merge gives 1 for conflicts and for missing uniforms, both expected here. A code of 2
        // would mean that nothing was written.
        EXPECT_LE(result.exitCode, 1) << Joined(command) << result.err;
        // The place of the output depends on the command: the second one has "-" as its third
        // word, merge names its file last, and the others write to in.txt.
        const std::string output = command[2] == "-"       ? result.out
                                   : command[0] == "merge" ? ReadFile(command.back())
                                                           : ReadFile("in.txt");
        // The kept uniforms 4-191 are alike and cannot change; separate moves 0 to 3 away from
        // them and from each other.
        EXPECT_GT(ExpectOnlyChangedValuesDiffer(table, output, Joined(command)), 0)
            << Joined(command);
    }
}

TEST_F(VantrelTable, RewritesKeepEveryByteOfUntouchedLines) {
    // Lower-case and bare hex, wide gaps, a short row, notes, LF: a table made by a script.
    const std::string table =
        "0x1f0000, 0x00ff00, 0, 0, 0, 0, 0, 0  # guard\n"
        "1f0000 ,  0x0CEDED,0,0,0,0,0,0\n"
        "0, 0x0CEDED\n"
        "0, 0x0CED00, 0, 0, 0, 0, 0, 0 // militia\n";
    WriteFile("in.txt", table);
    // The second and third lines share a body colour, so at least one uniform has to move.
    const Result separated = Run({"separate", "in.txt", "out.txt", "--min", "5"});
    EXPECT_EQ(separated.exitCode, 0) << separated.err;
    const int changed = ExpectOnlyChangedValuesDiffer(table, ReadFile("out.txt"), "separate");
    // Some uniform must change and some must stay, or only one of the two rules for lines would
    // have been tested.
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, 4);

    // Importing the table's own palette changes no value, so no byte.
    EXPECT_EQ(Run({"export", "in.txt", "own.gpl"}).exitCode, 0);
    // The palette gives back the colours the table already shows, so no line is rewritten, and the
    // short row and the odd gaps come out as they were.
    EXPECT_EQ(Run({"import", "own.gpl", "in.txt", "-"}).out, table);

    // Lines that end in CR alone read as one uniform; every byte after its values stays.
    std::string crAlone;
    // Ten lines to the eye but one data line to the reader, because a CR alone does not end a
    // line.
    for (int i = 0; i < 10; ++i)
        crAlone += "0x" + std::to_string(i) + "00000, 0, 0, 0, 0, 0, 0, 0\r";
    WriteFile("mac.txt", crAlone);
    const Result mac = Run({"separate", "--min", "5", "mac.txt", "mac.txt"});
    // A single uniform has no pair, so the target is met and nothing moves. The file is still
    // written onto itself and must come out whole.
    EXPECT_EQ(mac.exitCode, 0);
    // The user is told that the table is not what it looks like, as a warning on standard error
    // that does not change the exit code.
    EXPECT_EQ(mac.err,
              "mac.txt:1: warning: the lines of this file end in CR alone: it reads as 1 "
              "uniform\n");
    EXPECT_EQ(ReadFile("mac.txt"), crAlone);
    EXPECT_EQ(Run({"check", "mac.txt"})
                  .out.rfind("mac.txt:1: warning: the lines of this file end "
                             "in CR alone: it reads as 1 uniform\n",
                             0),
              0u);
}

TEST_F(VantrelTable, WideTextIsRefusedAndConvertedOnRequest) {
    // "# é\r\n0x1F0000, 0 0 0 0 0 0 0\r\n" as Notepad's "Unicode" saves it, and without the mark.
    const std::string text = "# \xC3\xA9\r\n0x1F0000, 0 0 0 0 0 0 0\r\n";
    // The mark FF FE says that the low byte comes first, so an ASCII character is its own byte
    // followed by a NUL.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("# ")) utf16 += std::string{c, '\0'};
    // The letter is U+00E9, low byte first. The length is explicit because the second byte is NUL.
    utf16 += std::string("\xE9\0", 2);
    for (const char c : std::string("\r\n0x1F0000, 0 0 0 0 0 0 0\r\n"))
        utf16 += std::string{c, '\0'};
    // The second text is the first without its two-byte mark, so the tool has to recognise the
    // encoding from the bytes themselves.
    for (const std::string& bytes : {utf16, utf16.substr(2)}) {
        WriteFile("wide.txt", bytes);
        for (const Arguments& command :
             {Arguments{"separate", "wide.txt", "wide.txt", "--min", "1"},
              Arguments{"normalize", "wide.txt", "wide.txt"},
              Arguments{"import", "p.hex", "wide.txt", "wide.txt"},
              Arguments{"merge", "wide.txt", "wide.txt", "wide.txt", "-o", "wide.txt"},
              Arguments{"show", "wide.txt"}}) {
            // The palette exists and is valid, so the refusal of import can only be about the
            // table.
            WriteFile("p.hex", "123456\n");
            const Result refused = Run(command);
            EXPECT_EQ(refused.exitCode, 2) << Joined(command);
            EXPECT_EQ(refused.err,
                      "vantrel-table: wide.txt is UTF-16 (little-endian) text, and the "
                      "game reads single-byte text: every value would read as 0. "
                      "`vantrel-table normalize --from-utf16 IN OUT` converts it\n")
                << Joined(command);
            // Most of these commands name the table as their own output as well, so the refusal
            // has to come before writing.
            EXPECT_EQ(ReadFile("wide.txt"), bytes) << Joined(command);
        }
        // check is the exception: it reports the encoding as a trap, with code 1, instead of
        // refusing the file.
        EXPECT_EQ(Run({"check", "wide.txt"}).exitCode, 1);
        const Result converted = Run({"normalize", "--from-utf16", "wide.txt", "wide.txt"});
        EXPECT_EQ(converted.exitCode, 0) << converted.err;
        // Only the encoding changes. The comment is kept, in UTF-8, and the loosely written values
        // are not brought into the written form.
        EXPECT_EQ(ReadFile("wide.txt"), text);
    }
    WriteFile("plain.txt", text);
    // Text that is not UTF-16 is refused here, since pairing up its bytes would garble it.
    EXPECT_EQ(Run({"normalize", "--from-utf16", "plain.txt", "-"}).exitCode, 2);
}

TEST_F(VantrelTable, NormalizeWritesTheDataLinesAlone) {
    WriteFile("in.txt", CommentedTable());
    const Result result = Run({"normalize", "in.txt", "-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.find('#'), std::string::npos);
    EXPECT_EQ(Lines(result.out).size(), 192u);
}

TEST_F(VantrelTable, CommandsThatReadATableNameAByteOrderMark) {
    WriteFile("bom.txt", "\xEF\xBB\xBF" + LookAlikes);
    WriteFile("plain.txt", LookAlikes);
    WriteFile("palette.hex", "123456\n");
    const std::string warning =
        "bom.txt:1: warning: byte-order mark; it is read as ordinary text\n";
    // The marked table takes different roles: second table, mod, input to be rewritten and table
    // to be shown.
    const std::vector<Arguments> commands = {
        {"diff", "plain.txt", "bom.txt"},
        {"merge", "plain.txt", "bom.txt", "plain.txt", "-o", "out.txt"},
        {"import", "palette.hex", "bom.txt", "out.txt"},
        {"separate", "bom.txt", "out.txt", "--min", "1"},
        {"similar", "bom.txt"},
        {"show", "bom.txt", "0"},
    };
    for (const Arguments& command : commands) {
        const std::string err = Run(command).err;
        // The warning comes first on standard error, before any other notes of the command, such
        // as inexact colours of import.
        EXPECT_EQ(err.substr(0, warning.size()), warning) << Joined(command);
        // Searching on from the end of the warning shows that it is given once, even where the
        // file is read for several purposes.
        EXPECT_EQ(err.find("byte-order", warning.size()), std::string::npos) << Joined(command);
    }
    EXPECT_EQ(Run({"diff", "plain.txt", "plain.txt"}).err, "");
}

TEST_F(VantrelTable, MergeNamesModsThatLackUniformsAndRefusesEmptyOnes) {
    WriteFile("base.txt", ZeroTable + "0 0 0 0 0 0 0 9\n");
    // One uniform where the base has three, so entries 1 and 2 are lacking.
    WriteFile("short.txt", "0 1F0300 0 0 0 0 0 0\n");
    WriteFile("full.txt", ZeroTable + "0 0 0 0 0 0 0 8\n");
    const Result text = Run({"merge", "base.txt", "short.txt", "full.txt", "-o", "out.txt"});
    // There is no conflict, but a mod that lacks uniforms is worth a look, so the code is 1 all
    // the same.
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.out,
              "short.txt lacks uniforms 1-2 of the base; the result keeps them from the other "
              "tables\n");
    // A lacking uniform does not count as deleted: entry 1 stays from the base, and entry 2 has
    // the 8 of full.txt.
    EXPECT_EQ(
        Run({"diff", "out.txt", "-"}, "0 1F0300 0 0 0 0 0 0\n" + ZeroLine + "0 0 0 0 0 0 0 8\n")
            .exitCode,
        0);
    const Result json =
        Run({"merge", "--json", "base.txt", "full.txt", "short.txt", "-o", "out.txt"});
    EXPECT_EQ(json.exitCode, 1);
    // The range names its first and last entry, both included.
    EXPECT_NE(json.out.find("  \"missing\": [\n    {\"file\": \"short.txt\", \"first\": 1, "
                            "\"last\": 2}\n  ],\n"),
              std::string::npos)
        << json.out;

    WriteFile("empty.txt", "# nothing here\n");
    WriteFile("out.txt", "old\n");
    const Result empty = Run({"merge", "base.txt", "full.txt", "empty.txt", "-o", "out.txt"});
    EXPECT_EQ(empty.exitCode, 2);
    // A mod without any uniform is taken for a mistake and refused, while one that lacks just some
    // of them is merged.
    EXPECT_EQ(empty.err,
              "vantrel-table: merge refuses empty.txt: it holds no uniform, and would empty the "
              "table\n");
    EXPECT_EQ(ReadFile("out.txt"), "old\n");
}

// As git's merge driver the tool reads temporary copies; -L gives the names the user knows,
// in the order of the files, and a table without one, or with an empty one, keeps its file name.
TEST_F(VantrelTable, MergeNamesTheTablesByTheirLabels) {
    WriteFile(".merge_file_O", "# base\r\n" + ZeroTable);
    const std::string ours = "# ours\r\n0 1 0 0 0 0 0 0\r\n" + ZeroLine;
    WriteFile(".merge_file_A", ours);
    WriteFile(".merge_file_B", "# theirs\r\n0 2 0 0 0 0 0 0\r\n");
    // The files in the order base, first mod, second mod. OUT is the first mod, which merge
    // allows.
    const Arguments files = {".merge_file_O", ".merge_file_A", ".merge_file_B", "-o",
                             ".merge_file_A"};
    const auto merge = [&](Arguments arguments) {
        // Each run writes its result over this file, so it is restored first. The labels are
        // passed in front of the files.
        WriteFile(".merge_file_A", ours);
        arguments.insert(arguments.end(), files.begin(), files.end());
        return Run(arguments);
    };

    // Labels go to the tables by position, and -L and --label mean the same.
    const Result text = merge({"merge", "-L", "T (base)", "-L", "T (ours)", "--label=T (theirs)"});
    EXPECT_EQ(text.exitCode, 1);
    // First the lacking uniform, then the part in conflict, then the comments: each mod changed
    // the lines before uniform 0 in its own way, and the first mod's are taken.
    EXPECT_EQ(text.out,
              "T (theirs) lacks uniform 1 of the base; the result keeps them from the other "
              "tables\n"
              "uniform 0 Body: base 0x000000, T (ours) 0x000001, T (theirs) 0x000002 -> T (ours)\n"
              "lines before uniform 0: changed differently by the mods -> T (ours)\n");
    EXPECT_EQ(text.err, "");

    // The empty label belongs to the base, "ours" to the first mod, and the second mod has none
    // and appears under its file name.
    const Result json = merge({"merge", "--json", "-L", "", "-Lours"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out,
              "{\n"
              "  \"conflicts\": [\n"
              "    {\"entry\": 0, \"part\": \"Body\", \"base\": \"0x000000\", \"mods\": "
              "[{\"file\": \"ours\", \"word\": \"0x000001\"}, {\"file\": \".merge_file_B\", "
              "\"word\": \"0x000002\"}], \"taken\": \"ours\"}\n"
              "  ],\n"
              "  \"cells\": [\n"
              "    {\"entry\": 0, \"part\": \"Body\", \"base\": \"0x000000\", \"word\": "
              "\"0x000001\", \"from\": [\"ours\"], \"conflict\": true}\n"
              "  ],\n"
              "  \"missing\": [\n"
              "    {\"file\": \".merge_file_B\", \"first\": 1, \"last\": 1}\n"
              "  ],\n"
              "  \"lines\": [\n"
              "    {\"before\": 0, \"taken\": \"ours\"}\n"
              "  ]\n"
              "}\n");

    // The second mod still has a comment but no uniform any more.
    WriteFile(".merge_file_B", "# theirs, emptied\r\n");
    const Result empty = merge({"merge", "-L", "T (base)", "-L", "T (ours)", "-L", "T (theirs)"});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err,
              "vantrel-table: merge refuses T (theirs): it holds no uniform, and would empty the "
              "table\n");
    // The refusal leaves the first mod as it was, although it is also the output.
    EXPECT_EQ(ReadFile(".merge_file_A"), ours);
}

#ifndef _WIN32
TEST_F(VantrelTable, MergeJsonStaysUtf8ForNamesThatAreNot) {
    WriteFile("base.txt", ZeroTable);
    // The name holds two bytes that are not UTF-8: FF cannot occur in it, and C3 starts a
    // character that the dot does not complete.
    WriteFile("a\xFF\xC3.txt", "0 1 0 0 0 0 0 0\n" + ZeroLine);
    WriteFile("b.txt", "0 2 0 0 0 0 0 0\n" + ZeroLine);
    const Result json =
        Run({"merge", "--json", "base.txt", "a\xFF\xC3.txt", "b.txt", "-o", "out.txt"});
    EXPECT_EQ(json.exitCode, 1);
    // Each bad byte becomes U+FFFD, in bytes EF BF BD, in the JSON. The file itself has to be
    // opened under its true name.
    EXPECT_NE(json.out.find("\"taken\": \"a\xEF\xBF\xBD\xEF\xBF\xBD.txt\""), std::string::npos)
        << json.out;
}
#endif

TEST_F(VantrelTable, ImportSkipsAByteOrderMarkAndQuotesLongLinesShort) {
    WriteFile("table.txt", ZeroTable);
    // The literal is split because the hex escape would run on into the zeros.
    WriteFile("marked.hex",
              "\xEF\xBB\xBF"
              "000000\n");
    const Result marked = Run({"import", "marked.hex", "table.txt", "-"});
    EXPECT_EQ(marked.exitCode, 0) << marked.err;
    // Black on Part 0, whose base level is 0, means an offset of 0. The table comes out unchanged,
    // so the mark was taken neither for a colour nor for an error.
    EXPECT_EQ(marked.out, ZeroTable);

    // A line of one mebibyte, once as a word that is no colour and once as a number of far too
    // many digits.
    WriteFile("long.hex", std::string(1 << 20, 'z') + "\n");
    WriteFile("long.gpl", "GIMP Palette\n1 2 " + std::string(1 << 20, '3') + "\n");
    for (const char* palette : {"long.hex", "long.gpl"}) {
        const Result result = Run({"import", palette, "table.txt", "-"});
        EXPECT_EQ(result.exitCode, 2) << palette;
        // The message quotes only the beginning of the line and marks the cut with dots.
        EXPECT_LT(result.err.size(), 160u) << palette;
        EXPECT_NE(result.err.find("..."), std::string::npos) << result.err;
    }
}

}  // namespace
