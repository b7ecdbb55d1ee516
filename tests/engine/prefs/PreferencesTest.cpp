#include "support/EngineFixture.h"
#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class PreferencesTest : public EngineFixture {
  protected:
    std::string file() { return (dataDir / "prefs.db").string(); }
};
} // namespace

TEST_F(PreferencesTest, TypesDefaultsAndDeletion) {
    PreferencesStore s(file());
    ASSERT_TRUE(s.isPersistent());
    EXPECT_EQ(s.getInt("game_coins", 7), 7);
    s.setInt("game_coins", -2147483647 - 1);
    s.setFloat("FirtsLaunch", 1.5f);
    s.setString("IDIOMA", "es;x'\"");
    EXPECT_EQ(s.getInt("game_coins"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s.getFloat("FirtsLaunch"), 1.5f);
    EXPECT_EQ(s.getString("IDIOMA"), "es;x'\"");
    // A value stored under another type reads as the default.
    EXPECT_EQ(s.getInt("IDIOMA", 3), 3);
    EXPECT_EQ(s.getString("game_coins", "d"), "d");
    EXPECT_FLOAT_EQ(s.getFloat("game_coins", 2.f), 2.f);
    EXPECT_TRUE(s.hasKey("IDIOMA"));
    s.deleteKey("IDIOMA");
    EXPECT_FALSE(s.hasKey("IDIOMA"));
    ASSERT_TRUE(s.value("FirtsLaunch"));
    EXPECT_EQ(s.value("FirtsLaunch")->type, PreferencesStore::Type::Float);
    EXPECT_EQ(s.value("FirtsLaunch")->number, 1.5);
    EXPECT_EQ(s.value("nothing"), std::nullopt);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("game_coins"));
}

TEST_F(PreferencesTest, EverySetThatReturnedSurvivesAKill) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        PreferencesStore s(file());
        for (int i = 0;; ++i) {
            s.setInt("k" + std::to_string(i), i);
            s.setString("s" + std::to_string(i), std::string(size_t(i % 50), 'x'));
            // Reported only after both sets returned.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipefd[1]);
    int last = -1, v;
    while (last < 200 && read(pipefd[0], &v, sizeof v) == sizeof v)
        last = v;
    kill(pid, SIGKILL);
    while (read(pipefd[0], &v, sizeof v) == sizeof v)
        last = v;
    close(pipefd[0]);
    waitpid(pid, nullptr, 0);

    LogCapture log;
    PreferencesStore s(file());
    EXPECT_TRUE(s.isPersistent());
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(s.getInt("k" + std::to_string(i), -1), i);
        ASSERT_EQ(s.getString("s" + std::to_string(i), "?"), std::string(size_t(i % 50), 'x'));
    }
    EXPECT_FALSE(log.contains(Log::Level::Error, "Preferences"));
}

TEST_F(PreferencesTest, UnreadableFileIsReportedAndLeftAlone) {
    {
        std::ofstream f(file(), std::ios::binary);
        f << "this is not a preferences file, just some bytes that are not SQLite at all....";
    }
    LogCapture log;
    PreferencesStore s(file());
    EXPECT_FALSE(s.isPersistent());
    EXPECT_TRUE(log.contains(Log::Level::Error, "not a readable preferences file"));
    s.setInt("game_coins", 5); // still works for this run
    EXPECT_EQ(s.getInt("game_coins"), 5);
    std::ifstream f(file(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.rfind("this is not a preferences file", 0), 0u);
}

// The file may have been edited: an int too large for 32 bits reads as the default.
TEST_F(PreferencesTest, OutOfRangeIntsInTheFileReadAsTheDefault) {
    { PreferencesStore s(file()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('big', 1, 1e20), ('wide', 1, 99999999999), "
                           "('low', 1, -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PreferencesStore s(file());
    EXPECT_EQ(s.getInt("big", 7), 7);
    EXPECT_EQ(s.getInt("wide", 7), 7);
    EXPECT_EQ(s.getInt("low", 7), -2147483647 - 1);
    ASSERT_TRUE(s.value("wide"));
    EXPECT_EQ(s.value("wide")->number, 99999999999.0); // not cut to 32 bits
}
