#pragma once
#include "CompletionQueue.h"
#include "GamesStore.h"
#include "framework/games_services/GamesClient.h"
#include "framework/games_services/GamesProject.h"
#include <map>
#include <memory>
#include <optional>
#include <string>

// The games service on a machine that has none: a local player profile, leaderboards,
// achievements and saved games in "games.db" in the private data folder, and the
// service's screens drawn over the scene. Completions come at the start of the next
// frame on the main thread, like answers from the service.
//
// How sign-in ends is settable, to try every path of the game: MARLUNE_GAMES_SIGNIN =
// "succeed" (the default), "fail", "cancel" or "never" (no answer at all, as when the
// game is closed during the attempt), or setSignInMode() in tests.
class LocalGamesClient : public GamesClient {
  public:
    enum class SignInMode { Succeed, Fail, Cancel, Never };
    static constexpr const char* SIGNIN_ENV = "MARLUNE_GAMES_SIGNIN";
    static constexpr const char* FILE_NAME = "games.db";

    // dbPath empty: "games.db" in the private data folder (in memory when there is no
    // such folder), opened on first use.
    explicit LocalGamesClient(GamesProject project, std::string dbPath = "");

    static std::optional<SignInMode> parseSignInMode(const std::string& text);
    static SignInMode signInModeFromEnvironment();
    void setSignInMode(SignInMode m) { mode_ = m; }
    // The name this device's player shows on the local leaderboards (kept in the games
    // store); false, with nothing changed, for an empty, over-long or control-character
    // name.
    bool setPlayerName(const std::string& name);
    SignInMode signInMode() const { return mode_; }

    void setDebugLogging(bool on) override { debug_ = on; }
    void activate() override;
    void authenticate(Done done) override;
    bool isSignedIn() const override { return signedIn_; }

    void reportScore(int64_t score, const std::string& leaderboardId, Done done) override;
    void reportProgress(const std::string& achievementId, double percent, Done done) override;
    void incrementAchievement(const std::string& achievementId, int steps, Done done) override;

    void showLeaderboardsUI() override;
    void showLeaderboardUI(const std::string& leaderboardId) override;
    void showAchievementsUI() override;

    void openSavedGame(const std::string& name, DataSource source, ConflictPolicy policy,
                       OpenDone done) override;
    void showSavedGamePicker(const std::string& title, int maxShown, bool allowCreate,
                             bool allowDelete, SelectDone done) override;
    void readSavedGame(const SavedGame& game, ReadDone done) override;
    void commitSavedGame(const SavedGame& game, const SavedGameUpdate& update,
                         const std::vector<uint8_t>& data, OpenDone done) override;

    // For the screens, tools and tests.
    bool isActivated() const { return activated_; }
    int signInAttempts() const { return attempts_; }
    void signOut() { signedIn_ = false; }
    GamesStore& store();
    const GamesProject& project() const { return project_; }
    const std::string& playerId();
    size_t pendingCompletions() const { return queue_.pending(); }

  private:
    void trace(const std::string& what) const;
    void post(std::function<void()> f);
    static int64_t nowMs();
    static SavedGame metadataOf(const GamesStore::SavedGameRow& row, uint64_t handle);
    // Opens `name` for this player now: the cached copy, the network copy, or a new
    // empty game, resolving a disagreement between the two copies by `policy`.
    std::optional<SavedGame> openNow(const std::string& name, DataSource source,
                                     ConflictPolicy policy);
    static bool validId(const std::string& id);
    static bool validSaveName(const std::string& name);
    bool isOpen(uint64_t handle, const std::string& name) const;
    void showPicker(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                    std::shared_ptr<SelectDone> done);

    GamesProject project_;
    std::string dbPath_;
    std::unique_ptr<GamesStore> store_;
    std::string playerId_;
    std::string playerName_;
    // The subtitle of the screens of a signed-in player.
    std::string signedInAs() const;
    SignInMode mode_;
    bool debug_ = true;
    bool activated_ = false;
    bool signedIn_ = false;
    int attempts_ = 0;
    // Opens not yet committed: handle to saved-game name. Each open is its own handle,
    // so a save and a load of the same game can be under way together.
    std::map<uint64_t, std::string> open_;
    uint64_t nextHandle_ = 1;
    CompletionQueue queue_;
    // Screens hold this weakly, so a click after the client is gone does nothing.
    std::shared_ptr<LocalGamesClient*> self_;
};
