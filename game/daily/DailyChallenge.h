#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The day's challenge: ten questions, one per level band, the same for every player of a
// language on the same calendar day, picked from the bank by a seed made of the date and
// the language (no server). The first game of a day scores; later ones are practice.
// The day's best and the streak of days played are kept in the preferences store.
class DailyChallenge {
  public:
    static constexpr int LEVELS = 10;

    struct BankRow {
        int64_t id = 0;
        int32_t dificultat = 0;
    };

    // 64-bit FNV-1a of "date|language".
    static uint64_t seed(const std::string& date, const std::string& language);
    // The difficulties level `level` (1 to 10) draws from, as the game's level bands.
    static std::pair<int, int> band(int level);
    // Ten ids, one per level: among the rows of the level's band not picked before, ordered
    // by id, the one at (mix(seed + level) mod count). Fewer when a band runs out.
    static std::vector<int64_t> pick(const std::string& date, const std::string& language,
                                     std::vector<BankRow> bank);
    // The installed bank of the current language: every eligible row's id and difficulty.
    static std::vector<BankRow> readBank();

    // Starts the day's challenge for the current language; false when the bank cannot give
    // its ten questions.
    static bool start();
    // The id the challenge in progress asks at `level`, if a challenge is in progress.
    static std::optional<int64_t> idFor(int level);
    static bool active();
    // The day's id for `level` the first time the level draws in a challenge; afterwards
    // (the new-question help) nothing, so the help gives a question of the band as usual.
    static std::optional<int64_t> claim(int level);
    static void stop();

    // At the end of a challenge: true when it is the first of its day and so scored; the
    // best and the streak are updated then.
    static bool finish(int points);
    static bool playedToday();
    static int streak();
    static int best(const std::string& date);
    static std::string today();
    static std::string playingDate();
    // "YYYY-MM-DD" of the day before `date`, "" for a text that is no date.
    static std::string dayBefore(const std::string& date);

    static inline const std::string ACTIVE = "DAILY_ACTIVE"; // date|language|ids
    static inline const std::string LAST = "DAILY_LAST";     // date of the last scored play
    static inline const std::string DRAWN = "DAILY_DRAWN";   // the last level drawn
    static inline const std::string STREAK = "DAILY_STREAK"; // days in a row
    static inline const std::string BEST = "DAILY_BEST_";    // + date: that day's score
};
