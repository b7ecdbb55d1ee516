#pragma once
#include "GamesClient.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Button;
class SceneObject;
struct GamesProject;

// The game's link to the games service: signs the player in (by itself at start while
// the last attempt succeeded, otherwise from the sign-in button), keeps the sign-in
// panel in step, opens the leaderboard and achievement screens, sends each theme's
// score and achievement, and (behind isSaveClound, off in the shipped game) saves the
// progress record as a saved game.
//
// The component sits on the screen with the sign-in panel; everything else is static,
// so the results screen calls it without an instance.
class PlayGames : public Component {
  public:
    // Set where the panel is built.
    Ref<SceneObject> panelIsSignIn; // shown while signed in; holds the two buttons below
    Ref<SceneObject> buttonSignIn;  // shown while not signed in
    Ref<SceneObject> buttonUiSave;  // cloud-save button, optional

    // Registered by the last created component.
    static inline Ref<SceneObject> panelSignInStatic;
    static inline Ref<Button> buttonsIsSignInStatic;
    static inline Ref<Button> buttonLeaderBoard;
    static inline Ref<Button> buttonArchievements;
    // The cloud-save switch. Nothing in the game turns it on.
    static inline bool isSaveClound = false;
    // The pending pick or open serves a save (true) or a load (false).
    static inline bool mSaving = false;

    static constexpr const char* KEY_AUTOMATIC = "automaticSignIN";
    static constexpr const char* KEY_FIRST_TIME = "isFirtstTimeAutomatic";
    static constexpr const char* SAVE_NAME = "partida_guardada";

    void onCreate() override;
    void onStart() override;

    // ---- Sign-in policy ----
    static void setAutomaticSignIN(bool value);
    static bool automaticSignIN();
    static void saveFirstTime(bool value);
    static bool isFirtstTimeAutomatic();
    static void InicioSesionStatic();
    static void onSignIn(bool success);

    // ---- Leaderboards and achievements ----
    static void showLeaderBoardStatic();
    static void showLeaderBoard(const std::string& id);
    static void showLeaderBoardGameMode();
    static void reportScore(int64_t poins);
    static void reportScore(int64_t points, const std::string& id);
    static void showArchivementsStatic();
    static void unlockArchievement();
    static void unlockArchievement(const std::string& id);
    static void unlockArchievementIncrementBy1(const std::string& id);
    static void unlockArchievementIncrement(const std::string& id, int steps);
    // For binding to buttons.
    void showLeaderBoard() { showLeaderBoardStatic(); }
    void showArchivements() { showArchivementsStatic(); }

    // ---- Cloud save ----
    static void OpenSavedGame(const std::string& filename);
    void LoadFromCloud();
    // No name: through the picker.
    static void SaveToCloud(const std::optional<std::string>& filename);
    static void SavedGameSelected(GamesClient::SelectStatus status,
                                  const GamesClient::SavedGame& game);
    static void SavedGameOpened(GamesClient::RequestStatus status,
                                const GamesClient::SavedGame& game);
    static void OnSavedGameOpened(GamesClient::RequestStatus status,
                                  const GamesClient::SavedGame& game);
    static void OnSavedGameDataRead(GamesClient::RequestStatus status,
                                    const std::vector<uint8_t>& data);
    static void OnSavedGameWritten(GamesClient::RequestStatus status,
                                   const GamesClient::SavedGame& game);
    // The cover: the last rendered frame fitted into 1024 x 700; none before a frame.
    static std::optional<Texture> getScreenshot();
    // "save" and the local date-time in the platform's 64-bit binary form.
    static std::string newSaveName();

    // ---- What PlayGames needs from the game ----
    // The game's state lives above the framework, so the game hands it in at start-up:
    // the stored theme, and the progress record to save and to restore (given as UTF-8
    // text, invalid sequences replaced), as GamePref has them:
    //   PlayGames::setGameState({&GamePref::getGameMode, &GamePref::getProgress,
    //                            &GamePref::saveProgress});
    struct GameState {
        std::function<int()> gameMode;
        std::function<std::vector<uint8_t>()> getProgress;
        std::function<void(const std::vector<uint8_t>&)> saveProgress;
    };
    static void setGameState(GameState state);

    // ---- The client ----
    // The client set at start-up; before that, one that stays signed out.
    static GamesClient& client();
    static void setClient(std::shared_ptr<GamesClient> c);
    // This game's leaderboards and achievements as set up with the games service.
    static GamesProject gamesProject();
    // Drops the client, the registered widgets and the switches (test fixtures only).
    static void resetForTests();

  private:
    static int gameMode();
    static inline std::shared_ptr<GamesClient> client_;
    static inline GameState game_;
};
