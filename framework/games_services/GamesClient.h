#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The games-services client as the game sees it: sign-in, leaderboards, achievements
// and saved games. PlayGames makes only these calls. Every completion is delivered on
// the main thread, never from inside the call that started it.
//
// Header only: the client lives in services/, and the composition root in app/ sets
// it (PlayGames::setClient).
class GamesClient {
  public:
    // Outcome of a saved-game request.
    enum class RequestStatus { Success, NotSignedIn, BadInput, InternalError };
    // Outcome of the saved-game picker.
    enum class SelectStatus { Selected, ClosedByPlayer, NotSignedIn, InternalError };
    // Where an open reads the saved game from.
    enum class DataSource { CacheOrNetwork, NetworkOnly };
    // Which version an open keeps when the cached and the network copies disagree.
    // The service keeps a saved game on each device and on its servers, so a player who
    // saves on two devices, or while offline, leaves two versions behind. The service
    // does not pick one by itself: each open names the rule, and the player is never
    // asked in the middle of a game which progress to keep.
    enum class ConflictPolicy { LongestPlaytime, MostRecentlySaved };

    // A saved game's metadata. `name` is empty for the picker's new-save entry.
    struct SavedGame {
        std::string name;
        std::string description;
        int64_t playedTimeMs = 0;
        int64_t lastModifiedMs = 0; // UTC milliseconds since 1970
        uint64_t handle = 0;        // set by an open; read and commit need it
        bool isOpen() const { return handle != 0; }
        // One line for the log: the name, the description and the times.
        std::string toString() const {
            return "SavedGame[name=\"" + name + "\", description=\"" + description +
                   "\", playedTimeMs=" + std::to_string(playedTimeMs) +
                   ", lastModifiedMs=" + std::to_string(lastModifiedMs) +
                   ", open=" + (isOpen() ? "true" : "false") + "]";
        }
    };

    // The metadata changes of a commit; fields left empty keep their stored value.
    struct SavedGameUpdate {
        std::optional<std::string> description;
        std::optional<int64_t> playedTimeMs;
        std::optional<std::vector<uint8_t>> coverPng;
    };

    using Done = std::function<void(bool success)>;
    using OpenDone = std::function<void(RequestStatus, const SavedGame&)>;
    using SelectDone = std::function<void(SelectStatus, const SavedGame&)>;
    using ReadDone = std::function<void(RequestStatus, const std::vector<uint8_t>&)>;

    virtual ~GamesClient() = default;

    virtual void setDebugLogging(bool on) = 0;
    // Makes this client the game's social back end; called once a scene with the
    // sign-in panel is created.
    virtual void activate() = 0;
    virtual void authenticate(Done done) = 0;
    virtual bool isSignedIn() const = 0;

    virtual void reportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
    // percent from 0 to 100; 100 unlocks.
    virtual void reportProgress(const std::string& achievementId, double percent, Done done) = 0;
    virtual void incrementAchievement(const std::string& achievementId, int steps, Done done) = 0;

    virtual void showLeaderboardsUI() = 0;
    virtual void showLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void showAchievementsUI() = 0;

    virtual void openSavedGame(const std::string& name, DataSource source, ConflictPolicy policy,
                               OpenDone done) = 0;
    virtual void showSavedGamePicker(const std::string& title, int maxShown, bool allowCreate,
                                     bool allowDelete, SelectDone done) = 0;
    virtual void readSavedGame(const SavedGame& game, ReadDone done) = 0;
    virtual void commitSavedGame(const SavedGame& game, const SavedGameUpdate& update,
                                 const std::vector<uint8_t>& data, OpenDone done) = 0;

    static const char* statusName(RequestStatus s) {
        switch (s) {
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::NotSignedIn:
            return "NotSignedIn";
        case RequestStatus::BadInput:
            return "BadInput";
        case RequestStatus::InternalError:
            return "InternalError";
        }
        return "Unknown";
    }
    static const char* statusName(SelectStatus s) {
        switch (s) {
        case SelectStatus::Selected:
            return "Selected";
        case SelectStatus::ClosedByPlayer:
            return "ClosedByPlayer";
        case SelectStatus::NotSignedIn:
            return "NotSignedIn";
        case SelectStatus::InternalError:
            return "InternalError";
        }
        return "Unknown";
    }
};
