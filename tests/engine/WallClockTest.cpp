/*
 * Checks that the clock saturates at its earliest and latest time points when advanced too far,
 * and that a NaN step changes nothing.
 */
#include "engine/core/WallClock.h"
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The clock stops at the ends of what it holds instead of wrapping round.
TEST(WallClockTest, AdvanceStopsAtTheEndsOfTheClock) {
    WallClock::set(*WallClock::parseIso8601("2199-12-31T23:59:59Z"));
    WallClock::advance(1e30);
    EXPECT_TRUE(WallClock::now() == WallClock::TimePoint::max());
    WallClock::advance(1);
    EXPECT_TRUE(WallClock::now() == WallClock::TimePoint::max());
    WallClock::advance(-1e30);
    EXPECT_TRUE(WallClock::now() == WallClock::TimePoint::min());
    WallClock::set(*WallClock::parseIso8601("2026-12-22T10:00:00Z"));
    WallClock::advance(std::nan(""));
    // Landing on 10:00:01.500 shows both that the NaN left 10:00:00 in place and that fractions of
    // a second count.
    WallClock::advance(1.5);
    EXPECT_TRUE(WallClock::now() ==
                *WallClock::parseIso8601("2026-12-22T10:00:01Z") + std::chrono::milliseconds(500))
        << "not a number leaves the clock alone";
    // The set time is static state and would otherwise outlast this test.
    WallClock::useSystemClock();
}
} // namespace
