// A whole game in the terminal of the real binary at 80 x 24, in English and in Russian
// under a locale that is not installed: the captures (build-test/screenshots/terminal-*)
// are what a player who never saw the window reads.
#include "engine/prefs/PreferencesStore.h"
#include "frontends/ChildProcess.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace frontend_test;

namespace {
class TerminalGameTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!onPath("tmux")) GTEST_SKIP() << "tmux is not installed";
        data = fs::temp_directory_path() /
               ("marlune-terminal-game-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(data);
        fs::create_directories(data);
        socket = "marlune-game-" + std::to_string(getpid()) + "-" + GetParam();
    }
    void TearDown() override {
        if (!socket.empty()) output({"tmux", "-L", socket, "kill-server"});
        fs::remove_all(data);
    }
    std::string tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {"tmux", "-L", socket});
        return output(args);
    }
    std::string screen() { return tmux({"capture-pane", "-p", "-t", "game"}); }
    bool shows(const std::string& text, double seconds = 30) {
        return waitFor([&] { return screen().find(text) != std::string::npos; }, seconds);
    }
    void keep(const std::string& name) {
        fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        std::ofstream(dir / ("terminal-" + std::string(GetParam()) + "-" + name + ".txt"))
            << screen();
    }
    fs::path data;
    std::string socket;
};

TEST_P(TerminalGameTest, MainGameAndResultsReadAsText) {
    const std::string lang = GetParam();
    const bool ru = lang == "ru";
    {
        PreferencesStore prefs((data / "prefs.db").string());
        prefs.setString("IDIOMA", lang);
    }
    // ru_RU.UTF-8 is not installed: the game falls back to C.UTF-8 and still draws Cyrillic.
    std::string command = "env MARLUNE_ADS_FILL=0 SDL_AUDIODRIVER=dummy LANG=" +
                          std::string(ru ? "ru_RU.UTF-8" : "C.UTF-8") + " LC_ALL= '" +
                          MARLUNE_BINARY_DIR + "/marlune' --terminal --data-dir '" + data.string() +
                          "'";
    tmux({"new-session", "-d", "-s", "game", "-x", "80", "-y", "24", command});
    const std::string science = ru ? "Наука и природа" : "Science & Nature";
    ASSERT_TRUE(shows("] " + science)) << screen();
    ASSERT_TRUE(shows(ru ? "Монеты 250" : "Coins 250")) << screen();
    keep("main");
    std::string main = screen();
    size_t at = main.find("] " + science);
    std::string key(1, main[at - 1]);
    tmux({"send-keys", "-t", "game", key});
    ASSERT_TRUE(shows(ru ? "Уровень 1/10" : "Level 1/10")) << screen();
    keep("game");
    for (int level = 1; level <= 10; ++level) {
        ASSERT_TRUE(shows(std::to_string(level) + "/10")) << screen();
        tmux({"send-keys", "-t", "game", "1"});
        sleep(3);
    }
    // The stars read as stars, filled or empty as the points earned them.
    ASSERT_TRUE(waitFor(
        [&] {
            std::string s = screen();
            return s.find("\u2605") != std::string::npos || s.find("\u2606") != std::string::npos;
        },
        20))
        << screen();
    EXPECT_NE(screen().find(science), std::string::npos) << screen();
    keep("results");
    // The review reads as text too: its key, then the rows with the right answers.
    std::string results = screen();
    size_t review = results.find(ru ? "] Разбор" : "] Review");
    ASSERT_NE(review, std::string::npos) << results;
    tmux({"send-keys", "-t", "game", std::string(1, results[review - 1])});
    ASSERT_TRUE(shows(ru ? "Ваши ответы" : "Your answers")) << screen();
    EXPECT_TRUE(shows(ru ? "Верный ответ: " : "Right answer: ")) << screen();
    keep("review");
    tmux({"send-keys", "-t", "game", "C-c"});
}

INSTANTIATE_TEST_SUITE_P(Languages, TerminalGameTest, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });
} // namespace
