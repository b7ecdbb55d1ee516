// The real binary killed with SIGKILL at random moments of scripted play, again and
// again on one data folder: after every kill both stores pass SQLite's integrity check,
// the coins and the best scores never drop, and the stored level stays in range.
#include "support/ResetProcessState.h"
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct Stored {
    bool prefsOk = false;
    bool gamesOk = true; // no games file yet is fine
    int64_t coins = 0;
    int64_t best = 0;      // the geography best score in the preferences
    int64_t level = 0;     // 0 when no game has stored one yet
    int64_t bestBoard = 0; // the highest score on the games store's boards
};

bool integrity(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}

int64_t number(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int64_t v = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// Read as the next start would: a read-write connection, so a left-over journal is
// rolled back or replayed first.
Stored read(const fs::path& data) {
    Stored s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        s.prefsOk = integrity(db);
        auto pref = [&](const char* key) {
            return number(db, std::string("SELECT value FROM prefs WHERE key = '") + key + "'");
        };
        s.coins = pref("game_coins");
        s.best = pref("10en");
        s.level = pref("NIVELL_GAMEen");
    }
    sqlite3_close(db);
    if (fs::exists(data / "games.db")) {
        db = nullptr;
        s.gamesOk = sqlite3_open_v2((data / "games.db").c_str(), &db, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK &&
                    integrity(db);
        s.bestBoard = number(db, "SELECT coalesce(max(score), 0) FROM scores");
        sqlite3_close(db);
    }
    return s;
}

pid_t start(const fs::path& data, const fs::path& script) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("MARLUNE_ADS_FILL", "0", 1);
        std::string bin = std::string(MARLUNE_BINARY_DIR) + "/marlune";
        execl(bin.c_str(), bin.c_str(), "--headless", "--data-dir", data.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}
} // namespace

TEST(KillLoop, RandomKillsDuringPlayLoseNothingThatWasStored) {
    const fs::path data =
        fs::temp_directory_path() / ("marlune-kill-loop-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // Two games a run, every answer a guess: coins, scores and the level all move.
    std::ostringstream script;
    std::mt19937 draw(testSeed());
    for (int game = 0; game < 2; ++game) {
        script << "wait 2.5\nclick ButtonThemegeography\nwait 1.2\n";
        for (int level = 1; level <= 10; ++level)
            script << "key " << (draw() % 4 + 1) << "\nwait 2.6\n";
        script << "wait 4\nkey escape\nwait 1\nkey escape\nwait 2\n";
    }
    script << "quit\n";
    const fs::path scriptFile = data / "play.script";
    std::ofstream(scriptFile) << script.str();

    // One run to its end shows how long a run lasts; the kills fall anywhere in it.
    auto t0 = std::chrono::steady_clock::now();
    pid_t whole = start(data, scriptFile);
    int status = 0;
    waitpid(whole, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the uninterrupted run ends by itself";
    const auto runTime = std::chrono::steady_clock::now() - t0;
    Stored before = read(data);
    ASSERT_TRUE(before.prefsOk);
    ASSERT_GT(before.level, 0) << "the script plays";

    int kills = 50;
    if (const char* k = std::getenv("MARLUNE_KILLS")) kills = std::max(1, std::atoi(k));
    // The kills fall anywhere in a run; a run that ends before its kill (the machine was
    // quicker than the first run) makes the later delays shorter, and does not count.
    auto maxDelay = std::max<int64_t>(
        1000, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    int killed = 0;
    for (int attempt = 0; killed < kills && attempt < kills * 3; ++attempt) {
        SCOPED_TRACE("run " + std::to_string(attempt + 1));
        auto t = std::chrono::steady_clock::now();
        pid_t pid = start(data, scriptFile);
        std::this_thread::sleep_for(std::chrono::microseconds(draw() % maxDelay));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) {
            ++killed;
        } else {
            auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - t)
                              .count();
            maxDelay = std::max<int64_t>(1000, lasted * 9 / 10);
        }
        Stored after = read(data);
        ASSERT_TRUE(after.prefsOk) << "the preferences pass their integrity check";
        ASSERT_TRUE(after.gamesOk) << "the games store passes its integrity check";
        EXPECT_GE(after.coins, before.coins) << "the coins never drop";
        EXPECT_GE(after.best, before.best) << "the best score never drops";
        EXPECT_GE(after.bestBoard, before.bestBoard) << "the board's best never drops";
        EXPECT_GE(after.level, 0);
        EXPECT_LE(after.level, 10) << "the level stays in range";
        before = after;
    }
    std::cout << "[  KILLS   ] " << killed << " runs killed during play; coins " << before.coins
              << ", best " << before.best << "\n";
    EXPECT_EQ(killed, kills);
    fs::remove_all(data);
}
