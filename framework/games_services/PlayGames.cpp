#include "PlayGames.h"
#include "GPSID.h"
#include "engine/app/SceneCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "framework/games_services/GamesProject.h"
#include "framework/i18n/TextCase.h"
#include "framework/log/Logs.h"
#include "framework/ui/Style.h"
#include "framework/util/StringUtil.h"
#include <chrono>
#include <ctime>

namespace {
using Status = GamesClient::RequestStatus;
using Select = GamesClient::SelectStatus;

// Null in gives null out, so a failed findChild() can be passed straight in and the caller tests
// just the result.
Button* buttonOf(SceneObject* o) {
    return o ? o->getComponent<Button>() : nullptr;
}

// Where no games service was set: the player stays signed out, requests get no answer
// (as from a service that never replies) and the screens say why they do not open.
// The start-up (app/) sets the real client.
class NoGamesClient : public GamesClient {
  public:
    void setDebugLogging(bool) override {}
    void activate() override {}
    void authenticate(Done) override { missing("sign in"); }
    // Because this is false, the show methods of PlayGames turn to authenticate() instead, so the
    // warning logged is the one about signing in. SaveToCloud() returns at once for the same
    // reason.
    bool isSignedIn() const override { return false; }
    void reportScore(int64_t, const std::string&, Done) override {}
    void reportProgress(const std::string&, double, Done) override {}
    void incrementAchievement(const std::string&, int, Done) override {}
    void showLeaderboardsUI() override { missing("show the leaderboards"); }
    void showLeaderboardUI(const std::string&) override { missing("show a leaderboard"); }
    void showAchievementsUI() override { missing("show the achievements"); }
    void openSavedGame(const std::string&, DataSource, ConflictPolicy, OpenDone) override {}
    void showSavedGamePicker(const std::string&, int, bool, bool, SelectDone) override {}
    void readSavedGame(const SavedGame&, ReadDone) override {}
    void commitSavedGame(const SavedGame&, const SavedGameUpdate&, const std::vector<uint8_t>&,
                         OpenDone) override {}

  private:
    static void missing(const char* what) {
        Logs::warn(std::string("PlayGames: cannot ") + what +
                   ": no games service is set (PlayGames::setClient at start-up).");
    }
};

// %c is the date and time form of the current C locale; in the default "C" locale it reads like
// "Thu Jan  1 00:00:00 1970".
std::string localDateTimeText() {
    std::tm tm = WallClock::localNow();
    char buf[64];
    std::strftime(buf, sizeof buf, "%c", &tm);
    return buf;
}

int64_t millisecondsSinceLocalMidnight() {
    std::tm tm = WallClock::localNow();
    // For example, 01:02:03 gives (3600 + 120 + 3) * 1000 = 3723000.
    return (int64_t(tm.tm_hour) * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000;
}
} // namespace

// ---- Creation and start ------------------------------------------------------------

void PlayGames::onCreate() {
    // The statics follow the panel created last, so a sign-in that completes later updates that
    // one.
    panelSignInStatic = panelIsSignIn;
    buttonsIsSignInStatic = buttonOf(buttonSignIn.get());
    if (Button* b = buttonsIsSignInStatic.get()) b->addListener(&PlayGames::InicioSesionStatic);

    SceneObject* panel = panelIsSignIn.get();
    buttonLeaderBoard = buttonOf(panel ? panel->findChild("ButtonLeaderBoard") : nullptr);
    if (Button* b = buttonLeaderBoard.get()) b->addListener(&PlayGames::showLeaderBoardStatic);
    buttonArchievements = buttonOf(panel ? panel->findChild("ButtonArchievements") : nullptr);
    if (Button* b = buttonArchievements.get()) b->addListener(&PlayGames::showArchivementsStatic);

    // While the switch is off the save button stays as it was built, with no handler.
    if (SceneObject* save = buttonUiSave.get(); save && isSaveClound) {
        save->setActive(true);
        if (Button* b = buttonOf(save)) {
            Ref<PlayGames> self(this);
            // The listener captures a Ref rather than this, and does nothing if the component is
            // gone when the button is tapped.
            b->addListener([self] {
                if (PlayGames* p = self.get()) p->LoadFromCloud();
            });
        }
    }

    client().setDebugLogging(false);
    client().activate();
}

void PlayGames::onStart() {
    // The question itself has a side effect: the first call ever records that it was made, so ask
    // once per start.
    if (automaticSignIN()) {
        // Stays set unless this attempt succeeds, so a failed, cancelled or unfinished
        // one stops the automatic attempts.
        setAutomaticSignIN(true);
        InicioSesionStatic();
    }
}

// ---- Sign-in policy ------------------------------------------------------------------

void PlayGames::setAutomaticSignIN(bool value) {
    // The stored sense is the reverse of the name: 1 stops the automatic attempts and 0 allows
    // them.
    Prefs::setInt(KEY_AUTOMATIC, value ? 1 : 0);
}

bool PlayGames::automaticSignIN() {
    // The first run attempts a sign-in whatever KEY_AUTOMATIC holds. Say that attempt fails:
    // onStart() has left the key at 1, so the next start returns false here. Once the player signs
    // in by the button, onSignIn() writes 0 and later starts try again.
    if (isFirtstTimeAutomatic()) {
        saveFirstTime(true);
        return true;
    }
    return Prefs::getInt(KEY_AUTOMATIC, 0) == 0;
}

void PlayGames::saveFirstTime(bool value) {
    Prefs::setInt(KEY_FIRST_TIME, value ? 1 : 0);
}

bool PlayGames::isFirtstTimeAutomatic() {
    return Prefs::getInt(KEY_FIRST_TIME, 0) == 0;
}

void PlayGames::InicioSesionStatic() {
    client().authenticate(&PlayGames::onSignIn);
}

// Completes both automatic and tapped sign-ins. The panel and the sign-in button are always
// switched in opposite directions, and either may be missing without stopping the preference from
// being updated.
void PlayGames::onSignIn(bool success) {
    // The widgets of the last panel created; gone when its screen was left.
    SceneObject* panel = panelSignInStatic.get();
    Button* signIn = buttonsIsSignInStatic.get();
    if (panel) panel->setActive(success);
    if (signIn && signIn->sceneObject()) signIn->sceneObject()->setActive(!success);
    if (!success) return;
    setAutomaticSignIN(false);
    if (isSaveClound) {
        SaveToCloud(std::string(SAVE_NAME));
        OpenSavedGame(SAVE_NAME);
    }
}

// ---- Leaderboards and achievements -----------------------------------------------------

void PlayGames::showLeaderBoardStatic() {
    bool signedIn = client().isSignedIn();
    Log::info(std::string("Signed in: ") + (signedIn ? "true" : "false"));
    // A signed-out player gets the sign-in instead; the leaderboards do not open by themselves
    // afterwards, so it takes another tap.
    if (signedIn)
        client().showLeaderboardsUI();
    else
        InicioSesionStatic();
}

void PlayGames::showLeaderBoard(const std::string& id) {
    if (client().isSignedIn())
        client().showLeaderboardUI(id);
    else
        InicioSesionStatic();
}

void PlayGames::showLeaderBoardGameMode() {
    // An unknown theme gives an empty identifier, and then nothing is shown and no sign-in starts.
    const std::string& id = GPSID::leaderboardOfTheme(gameMode());
    if (!id.empty()) showLeaderBoard(id);
}

void PlayGames::reportScore(int64_t poins) {
    const std::string& id = GPSID::leaderboardOfTheme(gameMode());
    if (!id.empty()) reportScore(poins, id);
}

void PlayGames::reportScore(int64_t points, const std::string& id) {
    // The result is dropped, so a refused or failed score is neither retried nor reported from
    // here.
    client().reportScore(points, TextCase::trim(id), [](bool) {});
}

void PlayGames::showArchivementsStatic() {
    bool signedIn = client().isSignedIn();
    Log::info(std::string("Signed in: ") + (signedIn ? "true" : "false"));
    if (signedIn)
        client().showAchievementsUI();
    else
        InicioSesionStatic();
}

void PlayGames::unlockArchievement() {
    const std::string& id = GPSID::achievementOfTheme(gameMode());
    if (!id.empty()) unlockArchievement(id);
}

void PlayGames::unlockArchievement(const std::string& id) {
    // Goes straight to 100 percent, which unlocks the achievement in one call.
    client().reportProgress(TextCase::trim(id), 100.0, [](bool) {});
}

void PlayGames::unlockArchievementIncrementBy1(const std::string& id) {
    unlockArchievementIncrement(id, 1);
}

void PlayGames::unlockArchievementIncrement(const std::string& id, int steps) {
    // The identifier is passed exactly as given, without the trim the score and unlock calls
    // apply.
    client().incrementAchievement(id, steps, [](bool) {});
}

// ---- Cloud save --------------------------------------------------------------------------

void PlayGames::OpenSavedGame(const std::string& filename) {
    // This completion reads the save whatever mSaving says, unlike SavedGameOpened(), which may
    // commit instead.
    client().openSavedGame(filename, GamesClient::DataSource::CacheOrNetwork,
                           GamesClient::ConflictPolicy::LongestPlaytime,
                           &PlayGames::OnSavedGameOpened);
}

void PlayGames::LoadFromCloud() {
    Log::info("Loading game progress from the cloud.");
    // Set before the picker opens, because SavedGameSelected() and SavedGameOpened() look at it
    // only when their answers arrive.
    mSaving = false;
    // Loading offers at most 4 saves, with no new-save entry and no deleting; the picker for
    // saving allows both.
    client().showSavedGamePicker("Select saved game to load", 4, false, false,
                                 &PlayGames::SavedGameSelected);
}

void PlayGames::SaveToCloud(const std::optional<std::string>& filename) {
    // Signed out, the call ends before mSaving changes, and nothing is queued for later.
    if (!client().isSignedIn()) return;
    Log::info("Saving progress to the cloud...");
    mSaving = true;
    // A given name skips the picker and opens directly; without one the player chooses, and
    // SavedGameSelected() does the opening. Both ways end in SavedGameOpened().
    if (filename)
        client().openSavedGame(*filename, GamesClient::DataSource::CacheOrNetwork,
                               GamesClient::ConflictPolicy::LongestPlaytime,
                               &PlayGames::SavedGameOpened);
    else
        client().showSavedGamePicker("Save game progress", 4, true, true,
                                     &PlayGames::SavedGameSelected);
}

void PlayGames::SavedGameSelected(GamesClient::SelectStatus status,
                                  const GamesClient::SavedGame& game) {
    if (status != Select::Selected) {
        Log::warning(std::string("Error selecting save game: ") + GamesClient::statusName(status));
        return;
    }
    std::string name = game.name;
    Log::info("opening saved game:  " + game.toString());
    // Only a save may invent a name, as the picker for loading has no new-save entry.
    if (mSaving && name.empty()) name = newSaveName(); // the picker's new-save entry
    client().openSavedGame(name, GamesClient::DataSource::CacheOrNetwork,
                           GamesClient::ConflictPolicy::LongestPlaytime,
                           &PlayGames::SavedGameOpened);
}

void PlayGames::SavedGameOpened(GamesClient::RequestStatus status,
                                const GamesClient::SavedGame& game) {
    // A failed open ends the chain here, since reading and committing both need the handle that an
    // open sets.
    if (status != Status::Success) {
        Log::warning(std::string("Error opening game: ") + GamesClient::statusName(status));
        return;
    }
    if (!mSaving) {
        client().readSavedGame(game, &PlayGames::OnSavedGameDataRead);
        return;
    }
    GamesClient::SavedGameUpdate update;
    update.playedTimeMs = millisecondsSinceLocalMidnight();
    update.description = "Saved game at " + localDateTimeText();
    // Without a usable picture coverPng stays unset, and the commit keeps the cover already
    // stored.
    if (auto shot = getScreenshot()) {
        auto png = Png::encode(*shot);
        if (!png.empty()) update.coverPng = std::move(png);
    }
    std::vector<uint8_t> payload;
    if (game_.getProgress)
        payload = game_.getProgress();
    else
        Logs::error("PlayGames: no progress record to save; call PlayGames::setGameState at "
                    "start-up.");
    client().commitSavedGame(game, update, payload, &PlayGames::OnSavedGameWritten);
}

void PlayGames::OnSavedGameOpened(GamesClient::RequestStatus status,
                                  const GamesClient::SavedGame& game) {
    if (status == Status::Success) client().readSavedGame(game, &PlayGames::OnSavedGameDataRead);
}

void PlayGames::OnSavedGameDataRead(GamesClient::RequestStatus status,
                                    const std::vector<uint8_t>& data) {
    if (status != Status::Success) return;
    if (game_.saveProgress) {
        // The record is handled as text: bytes that are not valid UTF-8 do not come through
        // unchanged, so getProgress must supply text for a save to be restored as it was.
        std::string text = StringUtil::toValidUtf8(std::string(data.begin(), data.end()));
        game_.saveProgress(std::vector<uint8_t>(text.begin(), text.end()));
    } else
        Logs::error("PlayGames: nowhere to restore the progress record; call "
                    "PlayGames::setGameState at start-up.");
}

void PlayGames::OnSavedGameWritten(GamesClient::RequestStatus, const GamesClient::SavedGame&) {}

std::optional<Texture> PlayGames::getScreenshot() {
    // The frame may be absent, for instance when nothing was captured. The size test demands 4
    // bytes for each pixel, so the copy below cannot read past the buffer; the cast to size_t
    // makes the product wide enough.
    std::optional<Texture> drawn = SceneCapture::frame();
    if (!drawn || drawn->width <= 0 || drawn->height <= 0 ||
        drawn->pixels.size() < size_t(drawn->width) * drawn->height * 4)
        return std::nullopt;
    const Texture* frame = &*drawn;
    // The portrait frame, whole and centred, on the game's background blue.
    constexpr int W = 1024, H = 700;
    Texture cover(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = cover.at(x, y);
            p[0] = 0x1F, p[1] = 0x2A, p[2] = 0x4D, p[3] = 0xFF;
        }
    // The smaller ratio lets the whole frame fit. A 700 by 1400 frame gives min(1.46, 0.5) = 0.5,
    // so it is drawn 350 by 700 at ox = 337, oy = 0, with blue on both sides.
    double scale = std::min(double(W) / frame->width, double(H) / frame->height);
    int w = std::max(1, int(frame->width * scale)), h = std::max(1, int(frame->height * scale));
    int ox = (W - w) / 2, oy = (H - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each cover pixel takes one frame pixel, without blending: at scale 0.5, x = 10 reads
            // column 20. The min() keeps rounding in the division from stepping past the last
            // column or row.
            const uint8_t* s = frame->at(std::min(frame->width - 1, int(x / scale)),
                                         std::min(frame->height - 1, int(y / scale)));
            uint8_t* d = cover.at(ox + x, oy + y);
            // Alpha is forced to opaque, whatever the frame held.
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0xFF;
        }
    return cover;
}

std::string PlayGames::newSaveName() {
    // 100 ns ticks since 0001-01-01 UTC, with the top bit marking local time: negative.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    constexpr int64_t TICKS_AT_1970 = 621355968000000000;
    int64_t ticks = std::chrono::duration_cast<Ticks>(WallClock::now().time_since_epoch()).count() +
                    TICKS_AT_1970;
    // The mask keeps the low 62 bits, which hold the ticks, and the top bit makes the signed value
    // negative. At 1970-01-01 00:00 UTC the name would be "save-8602016068854775808". Saves made
    // at different ticks get different names.
    uint64_t binary = (uint64_t(ticks) & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return "save" + std::to_string(static_cast<int64_t>(binary));
}

// ---- Game state and client ------------------------------------------------------------------

void PlayGames::setGameState(GameState state) {
    // Replaces all the functions at once; any left unset is tested where it is used.
    game_ = std::move(state);
}

int PlayGames::gameMode() {
    if (game_.gameMode) return game_.gameMode();
    Logs::error("PlayGames: the theme is unknown; call PlayGames::setGameState at start-up.");
    // 0 is no theme for GPSID, so scores, unlocks and the theme's leaderboard are skipped rather
    // than sent to a wrong identifier.
    return 0;
}

GamesProject PlayGames::gamesProject() {
    // Named as the main screen names the themes, in the language the player has when a
    // games screen opens.
    GamesProject p;
    // The bounds must match the range GPSID knows, as a theme beyond it would be listed with an
    // empty identifier.
    for (int t = 1; t <= 7; ++t) {
        std::string theme = std::string("theme_") + Style::themeKey(t);
        p.leaderboards.push_back({GPSID::leaderboardOfTheme(t), theme, ""});
        // Every theme shares the same title and detail tags; the theme's own tag goes in as
        // subject, which fills "{name}" when shown. The 0 makes it a standard achievement, without
        // steps.
        p.achievements.push_back(
            {GPSID::achievementOfTheme(t), "games_master_of", "games_master_detail", 0, theme});
    }
    return p;
}

GamesClient& PlayGames::client() {
    if (client_) return *client_;
    // Built on the first call without a client and kept from then on, so the returned reference
    // stays valid.
    static NoGamesClient none;
    return none;
}

void PlayGames::setClient(std::shared_ptr<GamesClient> c) {
    // Passing null brings back the silent client. The previous client loses this owner, so do not
    // keep a reference from client() across this call.
    client_ = std::move(c);
}

void PlayGames::resetForTests() {
    // Clears the static state only; the two sign-in preferences stay stored, so a test that needs
    // a first run must delete them itself.
    client_.reset();
    game_ = {};
    panelSignInStatic = nullptr;
    buttonsIsSignInStatic = nullptr;
    buttonLeaderBoard = nullptr;
    buttonArchievements = nullptr;
    isSaveClound = false;
    mSaving = false;
}
