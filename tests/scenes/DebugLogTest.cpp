// What a whole game through the real binary writes to its log: nothing that gives the
// right answers away unless the player turned the debug log on, and never "No fill" as
// an error when ads are off by choice.
#include "frontends/ChildProcess.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// One way to start the game, with extra arguments and environment, and in `debug` whether the log
// may then name the right answers.
struct Run {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    bool debug;
};
// googletest finds this by argument-dependent lookup, so a failing case prints its name rather
// than the struct's raw bytes.
void PrintTo(const Run& r, std::ostream* os) {
    *os << r.name;
}

// The right answer of each {"key":"QUESTION_ACTUAL","value":"..."} line.
std::vector<std::string> rightAnswers(const std::string& out) {
    // A backslash makes the next character literal, so an escaped quote does not end the value.
    // The last of seven fields is an index counted from the third field: "9;Q;A;B;C;D;1" gives
    // f[3], "B". Values with another number of fields are dropped.
    std::vector<std::string> answers;
    const std::string head = "{\"key\":\"QUESTION_ACTUAL\",\"value\":\"";
    for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
        std::string value;
        for (size_t i = at + head.size(); i < out.size() && out[i] != '"'; ++i)
            value += out[i] == '\\' ? out[++i] : out[i];
        std::vector<std::string> f;
        std::stringstream ss(value);
        for (std::string part; std::getline(ss, part, ';');)
            f.push_back(part);
        if (f.size() == 7) answers.push_back(f[size_t(2 + std::stoi(f[6]))]);
    }
    return answers;
}

class DebugLogTest : public ::testing::TestWithParam<Run> {};

TEST_P(DebugLogTest, TheLogGivesNoAnswerAwayUnlessDebugIsOn) {
    // Process id and case name keep parallel runs out of each other's folders.
    fs::path data = fs::temp_directory_path() /
                    ("marlune-debug-log-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(data);
    fs::create_directories(data);
    std::ostringstream script;
    script << "frames 2\nclick ButtonThemehistory\nwait 1.2\n";
    // The question is printed before its key is pressed, since the next level replaces it. Level 1
    // presses 2, level 3 presses 4 and level 4 presses 1, so the keys stay within 1 to 4.
    for (int level = 1; level <= 10; ++level)
        script << "pref QUESTION_ACTUAL\nkey " << (level % 4 + 1) << "\nwait 2.6\n";
    script << "wait 4\ndump\nquit\n";
    // The temporary stream closes at the semicolon, so the script is complete on disk before the
    // game starts.
    std::ofstream(data / "game.script") << script.str();

    // The shell is there for the stderr redirection. The binary becomes `$0` and what follows it
    // `$@`, quoted so that paths with spaces stay whole, and `exec` hands the game's own exit
    // status back.
    std::vector<std::string> argv = {"sh",
                                     "-c",
                                     "exec \"$0\" \"$@\" 2>\"$ERR\"",
                                     std::string(MARLUNE_BINARY_DIR) + "/marlune",
                                     "--headless",
                                     "--data-dir",
                                     data.string(),
                                     "--script",
                                     (data / "game.script").string()};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    auto env = GetParam().env;
    env["MARLUNE_ADS_FILL"] = "0";
    env["ERR"] = (data / "stderr.txt").string();
    int status = -1;
    std::string out = frontend_test::output(argv, env, &status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_NE(out.find("\"scene\":\"FinishGameScene\""), std::string::npos) << out;
    std::vector<std::string> answers = rightAnswers(out);
    // With an empty list the search for leaked answers below would pass without testing a thing.
    ASSERT_EQ(answers.size(), 10u) << out;

    std::string log = frontend_test::readFile((data / "log.txt").string()) +
                      frontend_test::readFile((data / "stderr.txt").string());
    // The debug runs prove that "Correct : " is what the game really writes, which gives its
    // absence from the normal run a meaning.
    if (GetParam().debug) {
        EXPECT_NE(log.find("Correct : "), std::string::npos) << "the debug log is on";
    } else {
        EXPECT_EQ(log.find("Correct : "), std::string::npos) << log;
        EXPECT_EQ(log.find("<color="), std::string::npos) << log;
        for (const std::string& a : answers)
            EXPECT_EQ(log.find(a), std::string::npos) << "'" << a << "' in:\n" << log;
    }
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.rfind("[error]", 0) == 0 && line.find("No fill") != std::string::npos)
            << line;
    fs::remove_all(data);
}

// The last argument names the cases, and googletest accepts just letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Runs, DebugLogTest,
                         ::testing::Values(Run{"Normal", {}, {}, false},
                                           Run{"DebugOption", {"--debug"}, {}, true},
                                           Run{"DebugSetting", {}, {{"MARLUNE_DEBUG", "1"}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
