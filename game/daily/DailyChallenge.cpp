/*
 * Turns a date and a language into ten question ids and keeps the running challenge, the streak
 * and the day scores in the preferences. start() passes the rows of readBank() through pick() and
 * stores the result as one text under ACTIVE. idFor(), claim(), active() and playingDate() split
 * that text again on each call, so no challenge state is held in memory. Two players get the same
 * ids only if their banks hold the same eligible rows.
 */
#include "DailyChallenge.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/util/StringUtil.h"
#include "game/questions/DataBaseAccess.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace {
uint64_t mix(uint64_t x) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool parseId(const std::string& s, int64_t& out) {
    // from_chars stops at the first character that is no digit, so the end pointer is checked too:
    // "12x" would otherwise pass as 12.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The stored challenge in progress: date, language, then ten ids.
std::vector<std::string> activeFields() {
    return StringUtil::split(Prefs::getString(DailyChallenge::ACTIVE, ""), '|');
}
} // namespace

uint64_t DailyChallenge::seed(const std::string& date, const std::string& language) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : date + "|" + language) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::pair<int, int> DailyChallenge::band(int level) {
    static const std::pair<int, int> bands[] = {{1, 1}, {1, 2}, {1, 2}, {2, 2}, {2, 3},
                                                {2, 3}, {3, 3}, {3, 4}, {3, 4}, {3, 5}};
    // A level out of range takes the nearest band: 0 draws as level 1, 12 as level 10.
    return bands[std::clamp(level, 1, LEVELS) - 1];
}

std::vector<int64_t> DailyChallenge::pick(const std::string& date, const std::string& language,
                                          std::vector<BankRow> bank) {
    // The bank query asks for no order, and an index picks the same question everywhere only from
    // a sorted list.
    std::sort(bank.begin(), bank.end(),
              [](const BankRow& a, const BankRow& b) { return a.id < b.id; });
    uint64_t s = seed(date, language);
    std::vector<int64_t> out;
    for (int level = 1; level <= LEVELS; ++level) {
        auto [lo, hi] = band(level);
        std::vector<int64_t> candidates;
        // Neighbouring bands overlap (1 to 1, then 1 to 2), so ids already taken are left out.
        for (const BankRow& r : bank)
            if (r.dificultat >= lo && r.dificultat <= hi &&
                std::find(out.begin(), out.end(), r.id) == out.end())
                candidates.push_back(r.id);
        // Stops the modulo below from dividing by zero; start() refuses the short list.
        if (candidates.empty()) break;
        // With 7 candidates, a mixed value of 23 gives 23 % 7 = 2, the third one.
        out.push_back(candidates[mix(s + uint64_t(level)) % candidates.size()]);
    }
    return out;
}

std::vector<DailyChallenge::BankRow> DailyChallenge::readBank() {
    std::vector<BankRow> rows;
    try {
        SqliteDatabase db = DataBaseAccess::getConnection();
        auto table = db.executeQuery("select id, dificultat from preguntes where tema != '';");
        if (!table) return rows;
        for (const DataRow& row : table->rows) {
            const DataRow::Value* id = row.get("id");
            const DataRow::Value* d = row.get("dificultat");
            if (id && d && std::holds_alternative<int32_t>(*id) &&
                std::holds_alternative<int32_t>(*d))
                rows.push_back({std::get<int32_t>(*id), std::get<int32_t>(*d)});
        }
    } catch (const std::exception& e) {
        Logs::error(std::string("Daily challenge: ") + e.what());
    }
    return rows;
}

std::string DailyChallenge::today() {
    return WallClock::localDate();
}

bool DailyChallenge::start() {
    // The date is read once, so the ids and the stored date agree even when midnight passes in
    // between.
    std::string date = today(), lang = Idioma::getIdioma();
    std::vector<int64_t> ids = pick(date, lang, readBank());
    // Refused before anything is written, so a challenge already stored stays as it was.
    if (ids.size() != size_t(LEVELS)) {
        Logs::error("Daily challenge: the question bank cannot give ten questions");
        return false;
    }
    std::string text = date + "|" + lang;
    for (int64_t id : ids)
        text += "|" + std::to_string(id);
    Prefs::setString(ACTIVE, text);
    Prefs::setInt(DRAWN, 0);
    return true;
}

bool DailyChallenge::active() {
    return activeFields().size() == size_t(2 + LEVELS);
}

std::optional<int64_t> DailyChallenge::idFor(int level) {
    auto f = activeFields();
    int64_t id = 0;
    // Fields 0 and 1 are the date and the language, so level 1 is field 2 and level 10 is field
    // 11.
    if (f.size() != size_t(2 + LEVELS) || level < 1 || level > LEVELS ||
        !parseId(f[size_t(1 + level)], id))
        return std::nullopt;
    return id;
}

std::optional<int64_t> DailyChallenge::claim(int level) {
    auto id = idFor(level);
    // DRAWN is a high-water mark: once level 4 is claimed, levels 1 to 4 give nothing until
    // start() sets it back to 0.
    if (!id || Prefs::getInt(DRAWN, 0) >= level) return std::nullopt;
    Prefs::setInt(DRAWN, level);
    return id;
}

std::string DailyChallenge::playingDate() {
    auto f = activeFields();
    return f.size() == size_t(2 + LEVELS) ? f[0] : std::string();
}

void DailyChallenge::stop() {
    Prefs::deleteKey(ACTIVE);
}

std::string DailyChallenge::dayBefore(const std::string& date) {
    int y = 0, m = 0, d = 0;
    char extra = 0;
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3) return "";
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    // The first of a month becomes day 0, which timegm normalises in t itself: 2024-03-01 gives
    // 2024-02-29.
    t.tm_mday = d - 1;
    t.tm_hour = 12; // away from any daylight-saving edge
    if (timegm(&t) == -1) return "";
    char buf[40]; // room for any int the format is given
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

bool DailyChallenge::playedToday() {
    return Prefs::getString(LAST, "") == today();
}

int DailyChallenge::streak() {
    std::string last = Prefs::getString(LAST, "");
    // A streak lasts while its last day is today or yesterday.
    if (last != today() && last != dayBefore(today())) return 0;
    return std::max(0, Prefs::getInt(STREAK, 0));
}

int DailyChallenge::best(const std::string& date) {
    return Prefs::getInt(BEST + date, 0);
}

bool DailyChallenge::finish(int points) {
    std::string date = playingDate();
    // Comes after playingDate(), which reads the text this deletes; the challenge ends whether or
    // not it scores.
    stop();
    // A challenge started yesterday and finished after midnight is yesterday's.
    if (date.empty() || Prefs::getString(LAST, "") == date || Prefs::hasKey(BEST + date))
        return false;
    // LAST must be read before it is overwritten below. With LAST 2024-05-09 and a streak of 4,
    // finishing 2024-05-10 gives 5; with LAST 2024-05-07 it gives 1.
    int run = Prefs::getString(LAST, "") == dayBefore(date) ? Prefs::getInt(STREAK, 0) + 1 : 1;
    Prefs::setString(LAST, date);
    Prefs::setInt(STREAK, run);
    Prefs::setInt(BEST + date, points);
    return true;
}
