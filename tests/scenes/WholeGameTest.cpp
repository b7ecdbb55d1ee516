// A whole game through the real binary's headless script, from the main scene to the
// results, with screenshots of the three screens.
#include "engine/image/Texture.h"
#include "support/ShellRun.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

TEST(WholeGame, TenQuestionsFromTheMainSceneToTheResults) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    // The process id in the name keeps the data of two runs at the same time apart. Removing the
    // folder first matters because ids are reused, and a leftover save would change the starting
    // coins and level.
    fs::path data = fs::temp_directory_path() / ("marlune-whole-game-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(dir);
    std::ostringstream script;
    // The clock is set ahead of the first frame, so the result does not hang on the day the test
    // runs. The coins are asked for before the long wait, so the 250 checked below is the balance
    // after two frames.
    script << "set-time 2026-12-22T10:00:00Z\n"
           << "frames 2\n"
           << "pref game_coins\n"
           << "wait 4\n" // the tiles have slid in and the daily gift has landed
           << "shot " << (dir / "main.png").string() << "\n"
           << "click ButtonThemegeography\n"
           << "wait 1.2\n"
           << "shot " << (dir / "game.png").string() << "\n";
    // The answer keys cycle through 1 to 4: level 1 presses 2, level 3 presses 4, level 4 presses
    // 1 and level 10 presses 3. The text check ahead of each key makes the script fail at the
    // level that did not come up, instead of pressing keys on the wrong screen.
    for (int level = 1; level <= 10; ++level) {
        script << "expect-text Canvas/TopBar/TextNivell " << level << "/10\n"
               << "key " << (level % 4 + 1) << "\n"
               << "wait 2.6\n";
    }
    script << "wait 4\n"
           << "shot " << (dir / "results.png").string() << "\n"
           << "dump\n"
           << "pref NIVELL_GAMEen\n"
           << "quit\n";
    fs::path scriptFile = data / "game.script";
    // The folder must exist before the script is written, as an output stream creates no folders.
    fs::create_directories(data);
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the binary starts.
    std::ofstream(scriptFile) << script.str();

    int status = 0;
    // No ad fill, so the results are on screen for the shot.
    std::string out = shellRun("MARLUNE_ADS_FILL=0 " + std::string(MARLUNE_BINARY_DIR) +
                                   "/marlune --headless --data-dir " + data.string() +
                                   " --script " + scriptFile.string() + " 2>&1",
                               status);
    // A failed assertion leaves the test here, so the data folder and its script stay behind for a
    // look.
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("{\"key\":\"game_coins\",\"value\":250}"), std::string::npos) << out;
    EXPECT_NE(out.find("\"scene\":\"FinishGameScene\""), std::string::npos) << out;
    EXPECT_NE(out.find("{\"key\":\"NIVELL_GAMEen\",\"value\":10}"), std::string::npos) << out;
    for (const char* shot : {"main.png", "game.png", "results.png"}) {
        auto t = Png::load((dir / shot).string());
        ASSERT_TRUE(t) << shot;
        EXPECT_EQ(t->width, 540);
        EXPECT_EQ(t->height, 960);
    }
    fs::remove_all(data);
}

TEST(WholeGame, AFailingCommandExitsNonZeroAndSaysWhatWasExpected) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("marlune-bad-script-" + std::to_string(getpid()));
    fs::create_directories(data);
    // The first command succeeds and the second cannot, so the exit code and the message come from
    // the text check.
    std::ofstream(data / "bad.script") << "frames 1\nexpect-text Canvas/Title Something else\n";
    int status = 0;
    std::string out =
        shellRun(std::string(MARLUNE_BINARY_DIR) + "/marlune --headless --data-dir " +
                     data.string() + " --script " + (data / "bad.script").string() + " 2>&1",
                 status);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("expected 'Something else' in 'Canvas/Title', found 'Marlune Quiz'"),
              std::string::npos)
        << out;
    fs::remove_all(data);
}

TEST(WholeGame, VersionPrintsTheProductAndTheBuildsVersion) {
    int status = 0;
    std::string out = shellRun(std::string(MARLUNE_BINARY_DIR) + "/marlune --version 2>&1", status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out, std::string("Marlune Quiz ") + MARLUNE_PROJECT_VERSION + "\n");
}
