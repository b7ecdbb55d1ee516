#include "frontends/headless/ScriptRunner.h"
#include "support/EngineFixture.h"
#include <sqlite3.h>
#include <sstream>

namespace {
using ScriptRunnerTest = EngineFixture;

// Script lines are outside input: numbers and times that only look valid are refused
// with a message, and the clocks stay where they were.
TEST_F(ScriptRunnerTest, MalformedWaitsAndTimesAreRefused) {
    rt().registerScene("Empty", [](Runtime& r) { r.createObject("root"); });
    ASSERT_TRUE(rt().loadSceneNow("Empty"));
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    ASSERT_TRUE(runner.execute("set-time 2026-12-22T10:00:00Z")) << runner.lastError();
    auto fixed = WallClock::now();
    for (const char* line :
         {"wait nan", "wait inf", "wait 1e300", "wait -1", "set-time 2026-01-01T-1:30:00Z",
          "set-time 2026-01-01T10:-5:00Z", "set-time 2026-01-01T10:00:00+-3:00"}) {
        EXPECT_FALSE(runner.execute(line)) << line;
        EXPECT_FALSE(runner.lastError().empty()) << line;
    }
    EXPECT_EQ(rt().clock().frameCount(), 0);
    EXPECT_TRUE(WallClock::now() == fixed);
    EXPECT_TRUE(runner.execute("set-time 2026-01-01T10:00:00-03:00")) << runner.lastError();
    EXPECT_TRUE(runner.execute("wait 0.05")) << runner.lastError();
    EXPECT_EQ(rt().clock().frameCount(), 3);
}

// Times the clock cannot hold and counts that would run for ever are refused with the
// range in the message; the ends of the ranges are taken.
TEST_F(ScriptRunnerTest, TimesAndCountsBeyondTheirRangeAreRefused) {
    rt().registerScene("Empty", [](Runtime& r) { r.createObject("root"); });
    ASSERT_TRUE(rt().loadSceneNow("Empty"));
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    struct Case {
        const char* line;
        bool ok;
        const char* said; // part of the message when refused
    };
    const Case cases[] = {
        {"set-time 9999-12-31T23:59:59Z", false, "from 1970 to 2199"},
        {"set-time 2200-01-01T00:00:00Z", false, "from 1970 to 2199"},
        {"set-time 1969-12-31T23:59:59Z", false, "from 1970 to 2199"},
        {"set-time 2026-02-30T10:00:00Z", false, "found '2026-02-30T10:00:00Z'"},
        {"set-time 2199-12-31T23:59:59Z", true, ""},
        {"set-time 1970-01-01T00:00:00Z", true, ""},
        {"frames 99999999999999999999", false, "from 0 to 10000000"},
        {"frames 9223372036854775807", false, "from 0 to 10000000"},
        {"frames 10000001", false, "from 0 to 10000000"},
        {"frames -1", false, "from 0 to 10000000"},
        {"frames 0", true, ""},
        {"wait 1e9", false, "from 0 to 166666"},
        {"wait 0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(runner.execute(c.line), c.ok) << runner.lastError();
        if (!c.ok) {
            EXPECT_NE(runner.lastError().find(c.said), std::string::npos) << runner.lastError();
        }
    }
    EXPECT_EQ(rt().clock().frameCount(), 0);
    ASSERT_TRUE(runner.execute("set-time 2199-12-31T23:59:59Z"));
    EXPECT_EQ(WallClock::nowSeconds(), 7258118399);
    ASSERT_TRUE(runner.execute("set-time 2026-01-01T10:00:00-03:00"));
    EXPECT_EQ(WallClock::nowSeconds(), 1767272400);
}

// Every stored type answers as JSON; a string is quoted and escaped, an int from the
// file that does not fit 32 bits keeps its value.
TEST_F(ScriptRunnerTest, PrefAnswersTheStoredValueAsOneJsonLine) {
    Prefs::open((dataDir / "prefs.db").string());
    Prefs::setInt("game_coins", -2147483647 - 1);
    Prefs::setFloat("FirtsLaunch", 1.5f);
    Prefs::setString("IDIOMA", "es\"\\\n\x01\xc3\xa9");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('wide', 1, 99999999999)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Prefs::open((dataDir / "prefs.db").string());
    struct Case {
        const char* key;
        const char* json;
    } cases[] = {
        {"game_coins", "-2147483648"},
        {"FirtsLaunch", "1.5"},
        {"IDIOMA", "\"es\\\"\\\\\\n\\u0001\xc3\xa9\""},
        {"wide", "1e+11"},
        {"nothing", "null"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        ScriptRunner runner(out, err);
        ASSERT_TRUE(runner.execute(std::string("pref ") + c.key)) << runner.lastError();
        EXPECT_EQ(out.str(), std::string("{\"key\":\"") + c.key + "\",\"value\":" + c.json + "}\n");
    }
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_FALSE(runner.execute("pref"));
}
} // namespace

namespace {
// A line that is no command the script knows is a bad script (2); a command that finds
// the game other than it expected is a failed run (1).
TEST_F(ScriptRunnerTest, ABadLineAndAFailedExpectationEndWithTheirOwnStatus) {
    rt().registerScene("Empty", [](Runtime& r) { r.createObject("root"); });
    const std::pair<const char*, int> cases[] = {
        {"frames 1\nkey f13\n", 2},  {"frobnicate\n", 2},    {"wait soon\n", 2},
        {"set-time yesterday\n", 2}, {"click Nowhere\n", 1}, {"expect-text root something\n", 1},
        {"frames 1\nquit\n", 0},
    };
    for (const auto& [script, status] : cases) {
        SCOPED_TRACE(script);
        ASSERT_TRUE(rt().loadSceneNow("Empty"));
        std::ostringstream out, err;
        ScriptRunner runner(out, err);
        std::istringstream in(script);
        EXPECT_EQ(runner.run(in), status) << err.str();
        Runtime::resetForTests();
        rt().registerScene("Empty", [](Runtime& r) { r.createObject("root"); });
    }
}
} // namespace
