/*
 * Tests the SQLite-backed preferences store against real files in the fixture's data directory.
 * Most tests open a store, change it, then look at the same file through a second store or a raw
 * SQLite connection, so what is checked is what reached the disk and not just what the first store
 * remembers. Faults come from a killed child process, damaged files, a lock held elsewhere and a
 * VFS that refuses writes. Handlers, the wall clock and the VFS faults are static state shared
 * between tests, so the order of setting and resetting them matters.
 */
#include "engine/prefs/DamagedFile.h"
#include "support/DamagedStoreFiles.h"
#include "support/EngineFixture.h"
#include "support/FaultVfs.h"
#include "support/HeldDatabase.h"
#include <csignal>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class PreferencesTest : public EngineFixture {
  protected:
    // The path is the same on each call within a test, so stores opened one after another share
    // one file.
    std::string file() { return (dataDir / "prefs.db").string(); }
};
} // namespace

TEST_F(PreferencesTest, TypesDefaultsAndDeletion) {
    PreferencesStore s(file());
    ASSERT_TRUE(s.isPersistent());
    EXPECT_EQ(s.getInt("game_coins", 7), 7);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    s.setInt("game_coins", -2147483647 - 1);
    s.setFloat("FirtsLaunch", 1.5f);
    // The quotes and the semicolon would break an SQL statement that had the value pasted into its
    // text.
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

// A child process writes without end and reports each finished round through a pipe. The parent
// kills it at an arbitrary moment, then opens the file and expects each reported round to be
// there.
TEST_F(PreferencesTest, EverySetThatReturnedSurvivesAKill) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        // Opened after the fork, since an SQLite connection must not be carried from a parent into
        // its child.
        PreferencesStore s(file());
        for (int i = 0;; ++i) {
            s.setInt("k" + std::to_string(i), i);
            // Lengths run from 0 to 49 and start again, so empty strings are stored too, at i = 0,
            // 50, 100 and so on.
            s.setString("s" + std::to_string(i), std::string(size_t(i % 50), 'x'));
            // Reported only after both sets returned.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must give up its own write end, or the read loop after the kill would never see
    // the end of the pipe and would block for good.
    close(pipefd[1]);
    int last = -1, v;
    while (last < 200 && read(pipefd[0], &v, sizeof v) == sizeof v)
        last = v;
    // SIGKILL cannot be caught, so the child's store gets no chance to close or flush anything.
    kill(pid, SIGKILL);
    // Rounds reported before the kill may still sit in the pipe. Draining them raises last to the
    // final round known to be finished.
    while (read(pipefd[0], &v, sizeof v) == sizeof v)
        last = v;
    close(pipefd[0]);
    // Once the child is reaped, its file locks are gone and the store below has the file to
    // itself.
    waitpid(pid, nullptr, 0);

    LogCapture log;
    PreferencesStore s(file());
    EXPECT_TRUE(s.isPersistent());
    // The defaults -1 and "?" are values the child never stores, so a lost key cannot pass for a
    // stored one.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(s.getInt("k" + std::to_string(i), -1), i);
        ASSERT_EQ(s.getString("s" + std::to_string(i), "?"), std::string(size_t(i % 50), 'x'));
    }
    EXPECT_FALSE(log.contains(Log::Level::Error, "Preferences"));
}

// A damaged file is kept beside a fresh one, dated, and the fresh one saves: without
// that every later run would save nothing.
TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndAFreshOneStarted) {
    for (auto kind : {damaged::Kind::NotADatabase, damaged::Kind::BrokenPages}) {
        SCOPED_TRACE(damaged::name(kind));
        // Without a clean directory, the copies kept in the previous round would still be there
        // and the first new one would no longer get the plain dated name.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        damaged::write(file(), kind);
        const std::string before = damaged::content(file());
        // A fixed time makes the name of the kept file predictable: 20:15:00 becomes T201500,
        // without colons.
        WallClock::set(*WallClock::parseIso8601("2026-12-24T20:15:00Z"));
        std::vector<std::string> heard;
        DamagedFile::setHandler(
            [&](const std::string&, const std::string& kept) { heard.push_back(kept); });
        LogCapture log;
        {
            PreferencesStore s(file());
            EXPECT_TRUE(s.isPersistent());
            EXPECT_FALSE(s.isDegraded());
            EXPECT_EQ(s.replacedAs(), file() + ".corrupt-2026-12-24T201500");
            s.setInt("game_coins", 5);
        }
        // The handler refers to heard, which is local to this round of the loop, so it must be
        // removed before heard goes away.
        DamagedFile::setHandler({});
        EXPECT_EQ(heard, std::vector<std::string>{file() + ".corrupt-2026-12-24T201500"});
        EXPECT_TRUE(log.contains(Log::Level::Error, "is damaged; it is kept as"));
        EXPECT_TRUE(damaged::content(file() + ".corrupt-2026-12-24T201500") == before)
            << "the damaged file is kept as it was";
        {
            PreferencesStore again(file());
            EXPECT_EQ(again.getInt("game_coins"), 5);
            EXPECT_TRUE(again.replacedAs().empty());
        }
        // A second damaged file in the same second does not overwrite the first one kept.
        damaged::write(file(), damaged::Kind::NotADatabase);
        // The clock still stands at the time set above, so the dated name is already taken and the
        // new copy gets "-2".
        PreferencesStore third(file());
        EXPECT_EQ(third.replacedAs(), file() + ".corrupt-2026-12-24T201500-2");
        EXPECT_TRUE(damaged::content(file() + ".corrupt-2026-12-24T201500") == before)
            << "the damaged file is kept as it was";
    }
}

// The file may have been edited: an int too large for 32 bits reads as the default.
TEST_F(PreferencesTest, OutOfRangeIntsInTheFileReadAsTheDefault) {
    { PreferencesStore s(file()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // Both 1e20 and 99999999999 lie above 2147483647 and must give the default, while -2147483648
    // is the lowest int and must still be read as itself.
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

namespace {
// What a store that cannot write its file must still do: hold every value stored
// before, read back every later set, and say so exactly once.
struct CannotWrite {
    const char* name;
    std::function<void(const std::string& file)> breakIt; // before the store opens
    bool failsMidRun;                                     // the fault starts after opening
};
// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const CannotWrite& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same expectations for each kind of fault, with the faulty VFS installed before the test
// body and its faults cleared before the base fixture cleans up.
class StoreThatCannotWrite : public PreferencesTest,
                             public ::testing::WithParamInterface<CannotWrite> {
  protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        FaultVfs::install();
    }
    void TearDown() override {
        FaultVfs::reset();
        PreferencesTest::TearDown();
    }
};
} // namespace

// Stores values while the file works, brings in the fault, then changes, adds and deletes keys.
// The store must answer as if the writes had succeeded, while the file keeps its old content.
TEST_P(StoreThatCannotWrite, KeepsStoredValuesAndReadsBackLaterSets) {
    {
        // Uses the normal VFS and is closed at the end of the block, so the old values are in the
        // file before anything fails.
        PreferencesStore before(file());
        before.setInt("NIVELL_GAMEen", 2);
        before.setString("QUESTION_ACTUAL", "1;q;a;b;c;d;0");
        before.setFloat("FirtsLaunch", 2.5f);
    }
    // The mid-run case has no breakIt, and calling an empty std::function would throw.
    if (GetParam().breakIt) GetParam().breakIt(file());
    LogCapture log;
    int told = 0;
    PreferencesStore s(file(), FaultVfs::NAME);
    s.setDegradedHandler([&](const std::string&) { ++told; });
    if (GetParam().failsMidRun) {
        // Shows that the store was healthy after opening, so the fall back seen later comes from a
        // write and not from the open.
        EXPECT_FALSE(s.isDegraded());
        EXPECT_EQ(told, 0);
        FaultVfs::failWritesAfter(0);
    }
    EXPECT_EQ(s.getInt("NIVELL_GAMEen"), 2);
    s.setInt("NIVELL_GAMEen", 3);
    s.setString("QUESTION_ACTUAL", "2;next;a;b;c;d;1");
    s.setInt("game_coins", 270);
    // The file still holds this key, so the store has to hide it by itself from now on.
    s.deleteKey("FirtsLaunch");
    EXPECT_TRUE(s.isDegraded());
    EXPECT_EQ(told, 1) << "one notice, however many sets fail";
    EXPECT_EQ(s.getInt("NIVELL_GAMEen"), 3) << "the level moves on";
    EXPECT_EQ(s.getString("QUESTION_ACTUAL"), "2;next;a;b;c;d;1");
    EXPECT_EQ(s.getInt("game_coins"), 270);
    EXPECT_FALSE(s.hasKey("FirtsLaunch"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "cannot be written")) << log.all();

    FaultVfs::reset();
    // Reads the file through the normal VFS. It sees the first question and not the second, as the
    // later sets never reached the disk.
    PreferencesStore later(file());
    EXPECT_EQ(later.getString("QUESTION_ACTUAL"), "1;q;a;b;c;d;0") << "the file is left as it was";
}

// In the last case a directory takes the place of the "-shm" file, which SQLite then cannot open
// as the shared memory of its write-ahead log. The closing lambda names each test after its case,
// so the names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoreThatCannotWrite,
    ::testing::Values(
        CannotWrite{"ReadOnlyFile", [](const std::string&) { FaultVfs::setReadOnly(true); }, false},
        CannotWrite{"DiskFullAtOpen", [](const std::string&) { FaultVfs::failWritesAfter(0); },
                    false},
        CannotWrite{"DiskFillsMidRun", nullptr, true},
        CannotWrite{"UnusableSharedMemoryFile",
                    [](const std::string& f) { std::filesystem::create_directory(f + "-shm"); },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The store falls back while opening, before there is a handler. Setting one must deliver that
// notice immediately, and later sets must not repeat it.
TEST_F(PreferencesTest, TheDegradedHandlerHearsOfAnEarlierFallBackAtOnce) {
    FaultVfs::install();
    FaultVfs::failWritesAfter(0);
    std::vector<std::string> told;
    Prefs::open(file(), FaultVfs::NAME);
    EXPECT_TRUE(Prefs::store().isDegraded());
    Prefs::setDegradedHandler([&](const std::string& why) { told.push_back(why); });
    EXPECT_EQ(told.size(), 1u);
    Prefs::setInt("game_coins", 5);
    EXPECT_EQ(Prefs::getInt("game_coins"), 5);
    EXPECT_EQ(told.size(), 1u);
    // A working store opened later never calls it; the in-memory default never does.
    FaultVfs::reset();
    Prefs::open(file());
    Prefs::setInt("game_coins", 6);
    Prefs::useMemory();
    Prefs::setInt("game_coins", 7);
    EXPECT_EQ(told.size(), 1u);
    // The handler refers to the local vector told and would outlive it if left in place.
    Prefs::setDegradedHandler(nullptr);
}

TEST_F(PreferencesTest, WaitsForAFileAnotherConnectionHoldsForAMoment) {
    HeldDatabase other(file(), std::chrono::milliseconds(200));
    // Without the lock really held, the open below would succeed without waiting and the test
    // would show nothing.
    ASSERT_TRUE(other.locked());
    LogCapture log;
    PreferencesStore s(file());
    EXPECT_TRUE(s.isPersistent()) << log.all();
    EXPECT_FALSE(s.isDegraded());
    s.setInt("game_coins", 3);
    EXPECT_EQ(s.getInt("game_coins"), 3);
}

// The store keeps its statements prepared between calls; none of them may keep a read
// open on the file, or another connection could not write or checkpoint it.
TEST_F(PreferencesTest, StatementsKeptBetweenCallsHoldNothingOpenOnTheFile) {
    PreferencesStore s(file());
    s.setInt("game_coins", 1);
    s.setString("QUESTION_ACTUAL", "1;q;a;b;c;d;0");
    // One read finds a row and one finds none. A statement left standing on a found row would keep
    // its read transaction open.
    EXPECT_EQ(s.getInt("game_coins"), 1);
    EXPECT_FALSE(s.hasKey("absent"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Gives the first column of the first row as an int, or -1 when the step yields no row, so a
    // failed step is not taken for 0.
    auto single = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, sql, -1, &st, nullptr), SQLITE_OK) << sql;
        int result = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return result;
    };
    ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 5 WHERE key = 'game_coins'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(single("PRAGMA wal_checkpoint(TRUNCATE)"), 0) << "no reader stood in the way";
    EXPECT_EQ(s.getInt("game_coins"), 5) << "the next get sees the other connection's write";

    s.deleteKey("game_coins");
    s.setString("QUESTION_ACTUAL", "2;next;a;b;c;d;1");
    EXPECT_EQ(single("SELECT count(*) FROM prefs WHERE key = 'game_coins'"), 0);
    // The comparison is done in SQL and yields 1 when equal, which lets the int helper check a
    // text value.
    EXPECT_EQ(single("SELECT value = '2;next;a;b;c;d;1' FROM prefs WHERE key = 'QUESTION_ACTUAL'"),
              1);
    EXPECT_EQ(single("PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    sqlite3_close(other);
}

// A prefix is literal ("_" and "%" are no wildcards), and only whole-key starts count,
// in a file and in memory alike.
TEST_F(PreferencesTest, DeletingByPrefixTakesOnlyTheKeysThatStartWithIt) {
    for (bool inFile : {true, false}) {
        PreferencesStore s(inFile ? file() : "");
        s.deleteAll();
        // REVIEWX would go if "_" matched any character, xREVIEW_1 if a match could begin inside
        // the key, and REVIEW if a part of the prefix were enough.
        for (const char* k : {"REVIEW_1", "REVIEW_10_pick", "REVIEWX", "DAILY_best", "xREVIEW_1",
                              "REVIEW", "game_coins"})
            s.setInt(k, 1);
        // A text value among the ints shows that the deletion goes by key, whatever the type.
        s.setString("REVIEW_text", "a");
        s.deleteKeysWithPrefix("REVIEW_");
        s.deleteKeysWithPrefix(""); // deletes nothing
        for (const char* gone : {"REVIEW_1", "REVIEW_10_pick", "REVIEW_text"})
            EXPECT_FALSE(s.hasKey(gone)) << gone << (inFile ? " in the file" : " in memory");
        for (const char* kept : {"REVIEWX", "DAILY_best", "xREVIEW_1", "REVIEW", "game_coins"})
            EXPECT_TRUE(s.hasKey(kept)) << kept << (inFile ? " in the file" : " in memory");
    }
}
