// The day's challenge through the real binary's headless script: started from the main
// scene's card, ten questions, the results with the streak; a second play the same day
// asks the same ten questions and is not scored again.
#include "engine/image/Texture.h"
#include "engine/text/JsonText.h"
#include "support/ShellRun.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> questions(const std::string& out) {
    std::vector<std::string> values;
    const std::string head = "{\"key\":\"QUESTION_ACTUAL\",\"value\":\"";
    for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
        size_t start = at + head.size();
        // The question text, without the shuffled answers after it.
        size_t first = out.find(';', start), second = out.find(';', first + 1);
        values.push_back(out.substr(first + 1, second - first - 1));
    }
    return values;
}

std::string play(const fs::path& data, const std::string& day, const std::string& shot) {
    std::ostringstream script;
    script << "set-time " << day << "T10:00:00Z\nframes 2\nwait 4\nclick ButtonDaily\nwait 1.2\n";
    for (int level = 1; level <= 10; ++level)
        script << "expect-text Canvas/TopBar/TextNivell " << level << "/10\n"
               << "pref QUESTION_ACTUAL\nkey " << (level % 4 + 1) << "\nwait 2.6\n";
    script << "wait 4\n";
    if (!shot.empty()) script << "shot " << shot << "\n";
    script << "dump\npref DAILY_BEST_" << day << "\npref DAILY_STREAK\nquit\n";
    std::ofstream(data / "daily.script") << script.str();
    int status = 0;
    std::string out = shellRun("MARLUNE_ADS_FILL=0 " + std::string(MARLUNE_BINARY_DIR) +
                                   "/marlune --headless --data-dir " + data.string() +
                                   " --script " + (data / "daily.script").string() + " 2>&1",
                               status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    return out;
}

TEST(DailyChallengeGame, TheDaysTenQuestionsScoreOnceAndTheResultsShowTheStreak) {
    fs::path shots = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::path data = fs::temp_directory_path() / ("marlune-daily-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::create_directories(shots);

    std::string first = play(data, "2026-12-22", (shots / "daily-results.png").string());
    EXPECT_NE(first.find(JsonText::quote("Streak: 1 days")), std::string::npos) << first;
    EXPECT_NE(first.find(JsonText::quote("Daily challenge")), std::string::npos);
    std::vector<std::string> asked = questions(first);
    ASSERT_EQ(asked.size(), 10u) << first;
    const std::string bestKey = "{\"key\":\"DAILY_BEST_2026-12-22\",\"value\":";
    size_t at = first.find(bestKey);
    ASSERT_NE(at, std::string::npos);
    std::string best = first.substr(at, first.find('}', at) - at);

    // The same day again: the same ten questions, not scored, the best as it was.
    std::string second = play(data, "2026-12-22", "");
    EXPECT_EQ(questions(second), asked);
    EXPECT_NE(second.find(JsonText::quote("Already played today: not scored")), std::string::npos)
        << second;
    EXPECT_NE(second.find(best), std::string::npos) << best;
    EXPECT_NE(second.find("{\"key\":\"DAILY_STREAK\",\"value\":1}"), std::string::npos);

    // The next day: another set, and the streak grows.
    std::string third = play(data, "2026-12-23", "");
    EXPECT_NE(questions(third), asked);
    EXPECT_NE(third.find("{\"key\":\"DAILY_STREAK\",\"value\":2}"), std::string::npos) << third;

    auto png = Png::load((shots / "daily-results.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 540);
    fs::remove_all(data);
}
} // namespace
