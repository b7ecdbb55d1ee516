#include "frontends/headless/ScriptRunner.h"
#include "support/EngineFixture.h"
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
} // namespace
