#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The calendar the game sees (daily gift, ad spacing, rate prompt). Tests and the
// headless script set it to any moment; otherwise it follows the system clock.
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    static std::time_t nowSeconds();
    // Local calendar date and time of now().
    static std::tm localNow();
    static std::string localDate(); // "YYYY-MM-DD"
    // Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar, for any year:
    // the day count the stored .NET-style ticks of a date are made of.
    static int64_t daysFromYearOne(int64_t y, unsigned m, unsigned d);

    // Fixes the clock at t; it then moves only with advance() (the headless frames
    // advance it with the virtual clock), stopping at the ends of what it can hold.
    static void set(TimePoint t);
    static void advance(double seconds);
    static void useSystemClock();
    static bool isSet() { return fixed_.has_value(); }
    // Parses "2026-12-22T10:00:00Z" (Z or +hh:mm offsets, or a bare local time). Dates
    // that do not exist and years outside FIRST_YEAR..LAST_YEAR are refused: the clock
    // counts nanoseconds in 64 bits, which end in 2262, and a long run must not reach it.
    static std::optional<TimePoint> parseIso8601(const std::string& text);
    static constexpr int FIRST_YEAR = 1970;
    static constexpr int LAST_YEAR = 2199;

  private:
    static inline std::optional<TimePoint> fixed_;
};
