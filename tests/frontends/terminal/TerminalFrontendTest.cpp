#include "frontends/ChildProcess.h"
#include "frontends/FrontendTestScene.h"
#include <gtest/gtest.h>
#include <regex>

using namespace frontend_test;

namespace {
// The terminal front end in a tmux session of its own, read with capture-pane and
// typed at with send-keys.
class TerminalFrontendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!onPath("tmux"))
            GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh --tests)";
        dir = std::filesystem::temp_directory_path() /
              ("marlune-terminal-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        result = (dir / "result.txt").string();
        socket = "marlune-test-" + std::to_string(getpid());
    }
    void TearDown() override {
        if (!socket.empty()) output({"tmux", "-L", socket, "kill-server"});
        std::filesystem::remove_all(dir);
    }
    std::string tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {"tmux", "-L", socket});
        return output(args);
    }
    std::string screen() { return tmux({"capture-pane", "-p", "-t", "game"}); }
    bool saw(const std::string& line, double seconds = 20) {
        return waitFor([&] { return readFile(result).find(line + "\n") != std::string::npos; },
                       seconds);
    }
    std::filesystem::path dir;
    std::string result, socket;
};

TEST_F(TerminalFrontendTest, AButtonPressedByItsKeyRunsItsListener) {
    std::string command = "env SDL_AUDIODRIVER=dummy LANG=C.UTF-8 " + std::string(CHILD_MODE) +
                          "=terminal " + CHILD_RESULT + "='" + result + "' '" + selfPath() + "'";
    for (auto& a : childArgs())
        command += " " + a;
    tmux({"new-session", "-d", "-s", "game", "-x", "80", "-y", "30", command});

    // Wait for the screen with the button and read the key shown next to it.
    std::smatch m;
    std::string shown;
    const std::regex playKey(R"(\[([a-z0-9])\] Play)");
    ASSERT_TRUE(waitFor(
        [&] {
            shown = screen();
            return std::regex_search(shown, m, playKey);
        },
        30))
        << shown << "\n"
        << readFile(result);
    std::string key = m[1];

    // Reading order: the title above the buttons, Play above Help.
    size_t title = shown.find(frontend_test_scene::TITLE), play = shown.find("Play"),
           help = shown.find("Help");
    ASSERT_NE(title, std::string::npos) << shown;
    ASSERT_NE(help, std::string::npos) << shown;
    EXPECT_LT(title, play);
    EXPECT_LT(play, help);

    tmux({"send-keys", "-t", "game", key});
    EXPECT_TRUE(saw("clicked Play")) << readFile(result);
    EXPECT_EQ(readFile(result).find("clicked Help"), std::string::npos);

    tmux({"send-keys", "-t", "game", "Escape"});
    EXPECT_TRUE(saw("key escape")) << readFile(result);
    tmux({"send-keys", "-t", "game", "3"});
    EXPECT_TRUE(saw("key 3")) << readFile(result);
    // Lower-case letters belong to the buttons: the screenshot key is a capital K.
    tmux({"send-keys", "-t", "game", "K"});
    EXPECT_TRUE(saw("key k")) << readFile(result);

    tmux({"send-keys", "-t", "game", "C-c"});
    EXPECT_TRUE(saw("quit")) << readFile(result);
    EXPECT_TRUE(saw("exit 0")) << readFile(result);
}
} // namespace

namespace {
// Copying to the clipboard in the terminal is the OSC 52 escape: tmux takes it into its
// buffer, as a terminal takes it onto the desktop's clipboard.
TEST_F(TerminalFrontendTest, CopyingGoesToTheTerminalsClipboard) {
    std::string command = "env SDL_AUDIODRIVER=dummy LANG=C.UTF-8 " + std::string(CHILD_MODE) +
                          "=terminal " + CHILD_RESULT + "='" + result + "' '" + selfPath() + "'";
    for (auto& a : childArgs())
        command += " " + a;
    tmux({"new-session", "-d", "-s", "game", "-x", "80", "-y", "30", command});
    tmux({"set-option", "-g", "set-clipboard", "on"});
    std::smatch m;
    std::string shown;
    const std::regex helpKey(R"(\[([a-z0-9])\] Help)");
    ASSERT_TRUE(waitFor(
        [&] {
            shown = screen();
            return std::regex_search(shown, m, helpKey);
        },
        30))
        << shown;
    tmux({"send-keys", "-t", "game", std::string(m[1])});
    EXPECT_TRUE(saw("copied")) << readFile(result);
    EXPECT_TRUE(
        waitFor([&] { return tmux({"show-buffer"}) == frontend_test_scene::CLIPBOARD_TEXT; }, 10))
        << tmux({"show-buffer"});
    tmux({"send-keys", "-t", "game", "C-c"});
    EXPECT_TRUE(saw("exit 0")) << readFile(result);
}

// Below the size that shows a whole question the terminal asks to be made larger, and
// what a library writes to stderr meanwhile goes to the log, not over the screen.
TEST_F(TerminalFrontendTest, ATooSmallTerminalAsksToBeMadeLarger) {
    std::string command = "env SDL_AUDIODRIVER=dummy LANG=C.UTF-8 " + std::string(CHILD_MODE) +
                          "=terminal " + CHILD_RESULT + "='" + result + "' '" + selfPath() + "'";
    for (auto& a : childArgs())
        command += " " + a;
    tmux({"new-session", "-d", "-s", "game", "-x", "30", "-y", "10", command});
    std::string shown;
    EXPECT_TRUE(waitFor(
        [&] {
            shown = screen();
            return shown.find("Make the terminal") != std::string::npos;
        },
        30))
        << shown;
    EXPECT_EQ(shown.find(frontend_test_scene::TITLE), std::string::npos) << shown;
    tmux({"resize-window", "-t", "game", "-x", "80", "-y", "30"});
    EXPECT_TRUE(
        waitFor([&] { return screen().find(frontend_test_scene::TITLE) != std::string::npos; }, 30))
        << screen();
    tmux({"send-keys", "-t", "game", "C-c"});
    EXPECT_TRUE(saw("exit 0")) << readFile(result);
}
} // namespace
