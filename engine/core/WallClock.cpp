#include "WallClock.h"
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
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

void WallClock::set(TimePoint t) {
    fixed_ = t;
}

void WallClock::advance(double seconds) {
    if (fixed_)
        *fixed_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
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
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &h, &mi, &m) != 2) return std::nullopt;
        rest = rest.substr(1 + m);
        if (!rest.empty() && rest[0] == ':') {
            if (std::sscanf(rest.c_str() + 1, "%2d%n", &s, &m) != 1) return std::nullopt;
            rest = rest.substr(1 + m);
        }
    }
    // %d takes a sign too: "T-1:-5" is no time.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    std::time_t t;
    if (rest.empty()) {
        tm.tm_isdst = -1;
        t = std::mktime(&tm);
    } else {
        int offset = 0;
        if (rest == "Z") {
            offset = 0;
        } else {
            int oh, om;
            if ((rest[0] != '+' && rest[0] != '-') ||
                std::sscanf(rest.c_str() + 1, "%2d:%2d", &oh, &om) != 2 || oh < 0 || oh > 23 ||
                om < 0 || om > 59)
                return std::nullopt;
            offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
        }
        t = timegm(&tm) - offset;
    }
    return std::chrono::system_clock::from_time_t(t);
}
