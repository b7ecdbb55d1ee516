/*
 * Checks the daily challenge: the draw of ten question ids from a date and a language, the scoring
 * with its streak of days, and malformed dates and stored text. The draw is compared with a second
 * implementation written here, so a change to the hash, the mixing or the level bands shows up as
 * a mismatch. The scoring test moves the wall clock and writes the challenge in progress straight
 * into the preferences; its steps build on one another and must stay in date order.
 */
#include "game/daily/DailyChallenge.h"
#include "engine/core/WallClock.h"
#include "framework/i18n/Idioma.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <set>

namespace {
class DailyChallengeTest : public EngineFixture {
  protected:
    // A bank of 40 questions per difficulty with ids 1 to 200, listed out of order.
    static std::vector<DailyChallenge::BankRow> bank() {
        std::vector<DailyChallenge::BankRow> rows;
        // Difficulty cycles with the id: id 1 gives 1, id 5 gives 5, id 6 gives 1 again. The draw
        // below and the band check in the first test recover a difficulty from an id by the same
        // formula, so all three must change together.
        for (int64_t id = 200; id >= 1; --id)
            rows.push_back({id, int32_t((id - 1) % 5 + 1)});
        return rows;
    }
    // The same draw worked out again from its description, apart from the game's code:
    // FNV-1a over "date|language", splitmix64 of seed + level, an index into the ids of
    // the level's band (ascending, the ones already chosen left out).
    static std::vector<int64_t> independently(const std::string& date, const std::string& lang) {
        uint64_t h = 14695981039346656037ull;
        std::string text = date + "|" + lang;
        // The exclusive or comes before the multiplication, as FNV-1a requires, and the product
        // wraps modulo 2^64. The cast keeps a byte above 127 from being sign-extended into the
        // high bits.
        for (size_t i = 0; i < text.size(); ++i)
            h = (h ^ uint8_t(text[i])) * 1099511628211ull;
        // Lowest and highest difficulty by level, read at index level - 1: level 1 draws from 1 to
        // 1, level 10 from 3 to 5.
        const int lo[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
        const int hi[] = {1, 2, 2, 2, 3, 3, 3, 4, 4, 5};
        std::vector<int64_t> chosen;
        for (int level = 1; level <= 10; ++level) {
            uint64_t z = h + uint64_t(level) + 0x9E3779B97F4A7C15ull;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            std::vector<int64_t> ids;
            for (int64_t id = 1; id <= 200; ++id) {
                int d = int((id - 1) % 5 + 1);
                bool taken = std::find(chosen.begin(), chosen.end(), id) != chosen.end();
                if (d >= lo[level - 1] && d <= hi[level - 1] && !taken) ids.push_back(id);
            }
            // The list cannot be empty here: the narrowest band holds 40 ids and at most nine are
            // taken, so the modulo has a divisor of at least 31.
            chosen.push_back(ids[z % ids.size()]);
        }
        return chosen;
    }
    static void setDay(const std::string& date) {
        WallClock::set(*WallClock::parseIso8601(date + "T12:00:00Z"));
    }
};

TEST_F(DailyChallengeTest, TheSameDateAndLanguageGiveTheSameTenQuestionsEverywhere) {
    const std::pair<std::string, std::string> days[] = {
        {"2026-12-24", "en"}, {"2026-12-24", "es"}, {"2026-12-25", "en"}, {"2027-01-01", "th"}};
    std::set<std::vector<int64_t>> sets;
    for (const auto& [date, lang] : days) {
        std::vector<int64_t> ids = DailyChallenge::pick(date, lang, bank());
        ASSERT_EQ(ids.size(), 10u) << date << " " << lang;
        EXPECT_EQ(ids, independently(date, lang)) << date << " " << lang;
        EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end()).size(), 10u) << "ten questions";
        for (int level = 1; level <= 10; ++level) {
            int d = int((ids[size_t(level - 1)] - 1) % 5 + 1);
            auto [lo, hi] = DailyChallenge::band(level);
            EXPECT_TRUE(d >= lo && d <= hi) << "level " << level;
        }
        sets.insert(ids);
    }
    EXPECT_EQ(sets.size(), 4u) << "another day or another language gives another set";
    // The order the bank lists its rows in does not matter.
    auto shuffled = bank();
    std::reverse(shuffled.begin(), shuffled.end());
    EXPECT_EQ(DailyChallenge::pick("2026-12-24", "en", shuffled),
              DailyChallenge::pick("2026-12-24", "en", bank()));
    // A band that runs out gives fewer than ten, never a question from another band.
    std::vector<DailyChallenge::BankRow> small = {{1, 1}, {2, 2}};
    // Level 1 can take only id 1 and level 2 then takes id 2; levels 3 to 10 find nothing left in
    // their bands.
    EXPECT_EQ(DailyChallenge::pick("2026-12-24", "en", small).size(), 2u);
}

TEST_F(DailyChallengeTest, OnlyTheFirstGameOfADayScoresAndTheStreakCountsDaysInARow) {
    auto play = [](int points) {
        // The stored form is date, language and ten ids, split by bars. It is written before each
        // finish because finishing ends the challenge in progress.
        Prefs::setString(DailyChallenge::ACTIVE,
                         DailyChallenge::today() + "|en|1|2|3|4|5|6|7|8|9|10");
        return DailyChallenge::finish(points);
    };
    setDay("2026-12-22");
    EXPECT_EQ(DailyChallenge::streak(), 0);
    EXPECT_TRUE(play(4000));
    EXPECT_TRUE(DailyChallenge::playedToday());
    EXPECT_FALSE(play(9000)) << "a second play on the same day is not scored";
    EXPECT_EQ(DailyChallenge::best("2026-12-22"), 4000);
    EXPECT_EQ(DailyChallenge::streak(), 1);
    EXPECT_FALSE(DailyChallenge::active());

    setDay("2026-12-23");
    EXPECT_FALSE(DailyChallenge::playedToday());
    EXPECT_EQ(DailyChallenge::streak(), 1) << "yesterday's streak still stands";
    EXPECT_TRUE(play(5000));
    EXPECT_EQ(DailyChallenge::streak(), 2);
    setDay("2026-12-24");
    EXPECT_TRUE(play(6000));
    EXPECT_EQ(DailyChallenge::streak(), 3);

    // The last scored day is the 24th, neither today nor yesterday, so the streak reads 0 before
    // any play and the next scored game starts it at 1.
    setDay("2026-12-26"); // a day missed
    EXPECT_EQ(DailyChallenge::streak(), 0);
    EXPECT_TRUE(play(100));
    EXPECT_EQ(DailyChallenge::streak(), 1);
    EXPECT_EQ(DailyChallenge::best("2026-12-24"), 6000);
    // No challenge in progress: nothing is scored.
    EXPECT_FALSE(DailyChallenge::finish(10000));
}

TEST_F(DailyChallengeTest, DatesAndStoredChallengesFromOutsideNeverBreakIt) {
    const std::pair<std::string, std::string> before[] = {{"2026-03-01", "2026-02-28"},
                                                          {"2024-03-01", "2024-02-29"},
                                                          {"2027-01-01", "2026-12-31"},
                                                          {"", ""},
                                                          {"garbage", ""},
                                                          {"2026-12-24x", ""}};
    for (const auto& [date, want] : before)
        EXPECT_EQ(DailyChallenge::dayBefore(date), want) << date;
    // No text, no ids, a last id that is not a number, and eleven ids instead of ten: in each case
    // level 10 must yield no id.
    for (const char* stored : {"", "2026-12-24|en", "2026-12-24|en|1|2|3|4|5|6|7|8|9|x",
                               "2026-12-24|en|1|2|3|4|5|6|7|8|9|10|11"}) {
        Prefs::setString(DailyChallenge::ACTIVE, stored);
        EXPECT_FALSE(DailyChallenge::idFor(10).has_value()) << stored;
    }
    Prefs::setString(DailyChallenge::ACTIVE, "2026-12-24|en|1|2|3|4|5|6|7|8|9|10");
    EXPECT_EQ(DailyChallenge::idFor(10), 10);
    EXPECT_FALSE(DailyChallenge::idFor(11).has_value());
    // With the last day set to today the streak is not dropped for its date, so the 0 comes from
    // refusing the negative count.
    Prefs::setInt(DailyChallenge::STREAK, -5);
    Prefs::setString(DailyChallenge::LAST, DailyChallenge::today());
    EXPECT_EQ(DailyChallenge::streak(), 0);
}
} // namespace
