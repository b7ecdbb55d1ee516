/*
 * Checks how CommandLine turns arguments, together with what the machine offers, into a front end
 * or an exit status. Each test goes through parse, which runs a fresh CommandLine and captures
 * both of its streams. An accepted line leaves the status empty, help and version end with 0, and
 * a refusal ends with 2 and its reason on the error stream.
 */
#include "app/CommandLine.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {
// What one parse left behind: status is empty when the program should carry on, and line holds the
// chosen options.
struct Parsed {
    std::optional<int> status;
    std::string out, err;
    CommandLine line;
};

// The two flags of around are display, then terminal; by default the machine has both.
Parsed parse(std::vector<std::string> args, CommandLine::Surroundings around = {true, true}) {
    // The program name goes in as argv[0] before any pointer is taken, because inserting later
    // could move the strings and leave argv dangling.
    args.insert(args.begin(), "marlune");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    Parsed r;
    std::ostringstream out, err;
    r.status = r.line.parse(int(argv.size()), argv.data(), around, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Every refused command line: its exit status and the first words of what it says.
TEST(CommandLineTest, RefusedCombinationsSayWhatToDoInstead) {
    namespace fs = std::filesystem;
    // Nothing creates this folder; the case that uses it depends on its absence.
    fs::path unreadable = fs::temp_directory_path() / "marlune-no-such-package-folder";
    struct Case {
        std::vector<std::string> args;
        CommandLine::Surroundings around;
        const char* says;
    };
    const CommandLine::Surroundings both{true, true}, none{false, false};
    // The rows with other surroundings than both are refused for what the machine lacks, not for
    // how the options combine.
    const Case cases[] = {
        {{"--window", "--terminal"}, both, "marlune: --window excludes --terminal"},
        {{"--terminal", "--headless", "--script", "x"}, both, "marlune: --terminal excludes"},
        {{"--script", "game.script"}, both, "marlune: --script requires --headless"},
        {{"--headless"}, both, "marlune: --headless needs --script FILE"},
        {{"--package-dir", unreadable.string()}, both, "marlune: --package-dir: the folder"},
        {{"--package-dir", "/etc/hostname"},
         both,
         "marlune: --package-dir: '/etc/hostname' is "
         "not a folder"},
        {{"--platform", "Amiga"}, both, "marlune: unknown platform 'Amiga'"},
        {{"--frobnicate"}, both, "marlune: The following argument"},
        {{"--data-dir"}, both, "marlune: --data-dir: 1 required"},
        {{"--window"}, {false, true}, "marlune: --window needs a display"},
        {{"--terminal"}, {true, false}, "marlune: --terminal needs a terminal"},
        {{}, none, "marlune: there is no display and no terminal"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto& a : c.args)
            joined += a + " ";
        // Names the arguments of the failing row, as all rows share the same two checks.
        SCOPED_TRACE(joined);
        Parsed r = parse(c.args, c.around);
        // An accepted line has an empty status, which is unequal to 2, so it fails here too.
        EXPECT_EQ(r.status, 2);
        // Searching backwards from position 0 can only match at the start, so the message must
        // begin with these words; what follows them is free.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
    }
}

TEST(CommandLineTest, TheFrontEndFollowsTheMachineUnlessOneIsAskedFor) {
    // With both on offer the window wins; the terminal is chosen when there is no display or when
    // it is asked for.
    EXPECT_EQ(parse({}, {true, true}).line.mode, CommandLine::Mode::Window);
    EXPECT_EQ(parse({}, {false, true}).line.mode, CommandLine::Mode::Terminal);
    EXPECT_EQ(parse({"--terminal"}, {true, true}).line.mode, CommandLine::Mode::Terminal);
    // Headless is accepted with neither display nor terminal, and "-" is kept as the script name.
    Parsed h = parse({"--headless", "--script", "-", "--data-dir", "d", "--debug"}, {false, false});
    EXPECT_EQ(h.status, std::nullopt) << h.err;
    EXPECT_EQ(h.line.mode, CommandLine::Mode::Headless);
    EXPECT_EQ(h.line.frontend.script, "-");
    EXPECT_EQ(h.line.dataDir, "d");
    EXPECT_TRUE(h.line.debug);
}

TEST(CommandLineTest, HelpListsEveryOptionTheKeysTheDataAndTheSettings) {
    Parsed r = parse({"--help"});
    EXPECT_EQ(r.status, 0);
    // Only the presence of each word is checked, so the help text can be reordered or reworded
    // around them.
    for (const char* word :
         {"--window", "--terminal", "--headless", "--script", "--data-dir", "--package-dir",
          "--debug", "--platform", "--version", "--help", "Escape", "1 to 4", "F11",
          ".local/share/marlune", "marlune.conf", "MARLUNE_"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    Parsed v = parse({"--version"});
    EXPECT_EQ(v.status, 0);
    // Unlike the help, this output is compared whole, line end included.
    EXPECT_EQ(v.out, Application::productName() + " " + Application::version() + "\n");
}
} // namespace
