/*
 * Pins the exact text and level that the Logs calls hand to the log, read back through a
 * LogCapture created at the start of each test. Warnings and errors get colour tags, lists become
 * a single entry, and one static switch turns it all off.
 */
#include "engine/core/SceneObject.h"
#include "support/SpineFixture.h"
#include <array>

namespace {
class LogsTest : public SpineFixture {};

TEST_F(LogsTest, WritesEachLevelInItsFormat) {
    LogCapture log;
    Logs::info("plain <b>as given</b>");
    Logs::debug("debug line");
    Logs::warn("careful");
    Logs::error("broken");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Info);
    EXPECT_EQ(log.lines()[0].text, "plain <b>as given</b>");
    // Debug lines share the Info level, so nothing in the captured entry marks them as debug.
    EXPECT_EQ(log.lines()[1].level, Log::Level::Info);
    EXPECT_EQ(log.lines()[1].text, "debug line");
    EXPECT_EQ(log.lines()[2].level, Log::Level::Warning);
    EXPECT_EQ(log.lines()[2].text, "<color=orange>careful</color>");
    EXPECT_EQ(log.lines()[3].level, Log::Level::Error);
    EXPECT_EQ(log.lines()[3].text, "<color=red>broken</color>");
}

TEST_F(LogsTest, ExceptionGoesToTheExceptionLogWithItsObject) {
    LogCapture log;
    SceneObject holder("Panel");
    // The optional object only adds its name to the text; without it the message stands alone.
    Logs::exception(std::runtime_error("no sprite"), &holder);
    Logs::exception(std::runtime_error("alone"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Exception);
    EXPECT_EQ(log.lines()[0].text, "no sprite (object Panel)");
    EXPECT_EQ(log.lines()[1].text, "alone");
}

TEST_F(LogsTest, ListsAreOneFramedBlock) {
    LogCapture log;
    Logs::logList(std::vector<int>{3, 1});
    std::array<std::string, 2> names{"en", "es"};
    Logs::logList(names);
    Logs::logList(std::vector<std::string>{});
    ASSERT_EQ(log.lines().size(), 3u);
    // The count comes first, then one item a line in container order: 3 stays before 1.
    EXPECT_EQ(log.lines()[0].text, "-----------------\nCount items: 2\n3\n1\n-----------------");
    EXPECT_EQ(log.lines()[1].text, "-----------------\nCount items: 2\nen\nes\n-----------------");
    EXPECT_EQ(log.lines()[2].text, "-----------------\nCount items: 0\n-----------------");
}

TEST_F(LogsTest, SwitchOffSilencesEverything) {
    LogCapture log;
    // The switch covers warnings, errors and exceptions too, not just debug lines.
    Logs::isDebug = false;
    Logs::info("a");
    Logs::debug("b");
    Logs::warn("c");
    Logs::error("d");
    Logs::exception(std::runtime_error("e"));
    Logs::logList(std::vector<std::string>{"f"});
    EXPECT_TRUE(log.lines().empty()) << log.all();
}
} // namespace
