/*
 * Supplies the current time from a fixed moment if one is set, otherwise from the system clock.
 * The second, local time and date readings all go through now(), so fixing the clock shifts them
 * together. Parsing ISO text and counting days work on their arguments alone and leave the clock
 * untouched.
 */
#include "engine/core/WallClock.h"
#include <cmath>
#include <cstdint>
#include <cstdio>

WallClock::TimePoint WallClock::now() {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::time_t WallClock::nowSeconds() {
    return std::chrono::system_clock::to_time_t(now());
}

std::tm WallClock::localNow() {
    std::time_t t = nowSeconds();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::string WallClock::localDate() {
    std::tm t = localNow();
    char buf[32];
    // tm counts years from 1900 and months from 0, so 126, 11, 22 prints as 2026-12-22.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

void WallClock::set(TimePoint t) {
    fixed_ = t;
}

void WallClock::advance(double seconds) {
    // Without a fixed moment there is nothing to move, and NaN or infinity would defeat the range
    // checks below.
    if (!fixed_ || !std::isfinite(seconds)) return;
    using Seconds = std::chrono::duration<double>;
    // Compared in floating point first: the sum itself could overflow.
    // A second of margin covers the rounding of doubles this large.
    double at = Seconds(fixed_->time_since_epoch()).count();
    if (at + seconds >= Seconds(TimePoint::max().time_since_epoch()).count() - 1)
        *fixed_ = TimePoint::max();
    else if (at + seconds <= Seconds(TimePoint::min().time_since_epoch()).count() + 1)
        *fixed_ = TimePoint::min();
    else
        *fixed_ += std::chrono::duration_cast<TimePoint::duration>(Seconds(seconds));
}

void WallClock::useSystemClock() {
    fixed_.reset();
}

std::optional<WallClock::TimePoint> WallClock::parseIso8601(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0, n = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return std::nullopt;
    std::string rest = text.substr(n);
    if (!rest.empty() && (rest[0] == 'T' || rest[0] == ' ')) {
        int m = 0;
        // %n stores the characters read and is not counted in the result, hence 2. For
        // "T10:00:00Z" m is 5, so cutting 1 + m leaves ":00Z"; the seconds are optional.
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &h, &mi, &m) != 2) return std::nullopt;
        rest = rest.substr(1 + m);
        if (!rest.empty() && rest[0] == ':') {
            if (std::sscanf(rest.c_str() + 1, "%2d%n", &s, &m) != 1) return std::nullopt;
            rest = rest.substr(1 + m);
        }
    }
    // %d takes a sign too: "T-1:-5" is no time.
    if (y < FIRST_YEAR || y > LAST_YEAR || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    using namespace std::chrono;
    year_month_day date{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!date.ok()) return std::nullopt; // 2026-02-30
    if (rest.empty()) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        // A negative value lets mktime work out whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        if (t == std::time_t(-1)) return std::nullopt;
        return system_clock::from_time_t(t);
    }
    int offset = 0;
    if (rest != "Z") {
        int oh, om;
        if ((rest[0] != '+' && rest[0] != '-') ||
            std::sscanf(rest.c_str() + 1, "%2d:%2d", &oh, &om) != 2 || oh < 0 || oh > 23 ||
            om < 0 || om > 59)
            return std::nullopt;
        // Subtracted below to reach UTC: 12:00+02:00 gives 7200 and becomes 10:00Z.
        offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
    }
    // Whole seconds in 64 bits: no step of the sum can overflow in these years.
    int64_t secs = int64_t(sys_days(date).time_since_epoch().count()) * 86400 + h * 3600 + mi * 60 +
                   s - offset;
    return TimePoint(duration_cast<TimePoint::duration>(seconds(secs)));
}

int64_t WallClock::daysFromYearOne(int64_t y, unsigned m, unsigned d) {
    // Days from 1970-01-01 by eras of 400 years, then the 719,162 days before 1970.
    y -= m <= 2;
    // Years here start in March, so January and February belong to the year before and a leap day
    // comes last. The - 399 makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 0001-01-01, y is 0, era 0 and doe 306, and 306 -
    // 719468 + 719162 gives 0, the first day of the count.
    return era * 146097 + int64_t(doe) - 719468 + 719162;
}
