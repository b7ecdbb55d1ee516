#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The games service's data on this machine, in one SQLite file ("games.db" in the
// private data folder): the local player profile, every player's best score per
// leaderboard, achievement progress, and saved games. Saved games are kept twice, as
// the device's cache and as the network copy, so that an open can find the two
// disagreeing (a save made on another device) and resolve the conflict.
//
// A file SQLite reports as damaged is moved aside with the date in its name (see
// DamagedFile) and a fresh file is started, with a log line. A file that cannot be
// opened at all leaves the store working in memory for the run, with the reason logged. Every text
// goes in as a bound parameter.
class GamesStore {
  public:
    explicit GamesStore(const std::string& path); // "" keeps everything in memory
    ~GamesStore();
    GamesStore(const GamesStore&) = delete;
    GamesStore& operator=(const GamesStore&) = delete;

    bool isPersistent() const { return persistent_; }
    const std::string& path() const { return path_; }
    // Where a damaged file found at open was moved; empty when there was none.
    const std::string& replacedAs() const { return replacedAs_; }

    struct Player {
        std::string id;
        std::string name;
    };
    // The profile of this device's player, created on first use.
    Player localPlayer();
    // Adds or renames a player (other players appear on the top lists).
    bool putPlayer(const Player& p);

    // Keeps the player's best: a lower score leaves the stored one.
    bool submitScore(const std::string& leaderboard, const std::string& playerId, int64_t score,
                     int64_t nowMs);
    std::optional<int64_t> bestScore(const std::string& leaderboard, const std::string& playerId);
    struct ScoreEntry {
        int rank = 0;
        std::string playerName;
        int64_t score = 0;
        int64_t achievedAtMs = 0;
    };
    // Each player's best, highest first; equal scores rank by who got there first.
    std::vector<ScoreEntry> topScores(const std::string& leaderboard, int limit);

    struct AchievementState {
        int steps = 0;
        double percent = 0;
        std::optional<int64_t> unlockedAtMs;
    };
    AchievementState achievement(const std::string& id, const std::string& playerId);
    bool putAchievement(const std::string& id, const std::string& playerId,
                        const AchievementState& s);

    enum class Copy { Cache, Network };
    struct SavedGameRow {
        std::string name;
        std::string description;
        int64_t playedTimeMs = 0;
        int64_t lastModifiedMs = 0;
        int64_t revision = 0;
        std::vector<uint8_t> cover; // PNG, may be empty
        std::vector<uint8_t> data;
    };
    std::optional<SavedGameRow> savedGame(Copy copy, const std::string& playerId,
                                          const std::string& name);
    // Newest first.
    std::vector<SavedGameRow> savedGames(Copy copy, const std::string& playerId, int limit);
    bool putSavedGame(Copy copy, const std::string& playerId, const SavedGameRow& row);
    // Removes both copies.
    bool deleteSavedGame(const std::string& playerId, const std::string& name);

  private:
    bool openFile(const std::string& path);
    bool createTables();
    bool pagesSound();
    sqlite3* db_ = nullptr;
    std::string path_;
    bool persistent_ = false;
    std::string replacedAs_;
};
