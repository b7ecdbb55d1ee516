/*
 * Checks sign-in, scores, achievements and cloud saves through the static PlayGames calls and the
 * panel on screen. Tests of sign-in and saves go through start(), which renews the runtime, the
 * statics and the client but keeps the preferences and the games file, so a row of starts shows
 * what one run leaves for the next. Tests of identifiers set a recording client instead, load no
 * scene and compare the calls it received. The theme reaches PlayGames through a callback, so a
 * change to it counts from the next call on.
 */
#include "framework/games_services/PlayGames.h"
#include "engine/app/SceneCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/games_services/GPSID.h"
#include "framework/games_services/PlayGamesPanel.h"
#include "framework/log/Logs.h"
#include "services/games/GamesScreens.h"
#include "services/games/LocalGamesClient.h"
#include "support/EngineFixture.h"
#include "support/RecordingGamesClient.h"
#include <cctype>
#include <set>

using Mode = LocalGamesClient::SignInMode;

namespace {
class PlayGamesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        handInGameState();
    }
    // What the game hands in (GamePref's, which sits above the framework): its stored
    // theme, and the "#" progress record that is only logged when it comes back.
    void handInGameState() {
        // The callback holds this and reads the member when called, so a test can change theme
        // without handing the state in again.
        PlayGames::setGameState({[this] { return theme; }, [] { return std::vector<uint8_t>{'#'}; },
                                 [](const std::vector<uint8_t>& text) {
                                     Logs::info(std::string(text.begin(), text.end()));
                                 }});
    }
    // One start of the game: a fresh process (runtime, statics, service client) over the
    // same preferences and games file, showing the main screen with the panel.
    LocalGamesClient* start(Mode mode) {
        Runtime::resetForTests();
        UiEvents::resetForTests();
        // Kept across the reset, so that a test can switch cloud saves on before it calls start().
        bool cloud = PlayGames::isSaveClound;
        PlayGames::resetForTests();
        PlayGames::isSaveClound = cloud;
        handInGameState();
        auto c = std::make_shared<LocalGamesClient>(PlayGames::gamesProject());
        // The mode and the client must be in place before the scene loads, because the load itself
        // can begin a sign-in.
        c->setSignInMode(mode);
        PlayGames::setClient(c);
        rt().registerScene("MainScene", [](Runtime& r) {
            SceneObject* canvas = r.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
            PlayGamesPanel::build(canvas)->position = {24, 700};
        });
        rt().loadSceneNow("MainScene");
        frames(6);
        // The next start() sets another client, so a pointer from an earlier start must not be
        // used after it.
        return c.get();
    }
    SceneObject* panelPart(const std::string& path) {
        return rt().find("Canvas/PlayGamesPanel/" + path);
    }
    bool shown(const std::string& path) {
        // A part that does not exist and a part under an inactive parent both count as not shown.
        // The panel itself must be in the scene.
        SceneObject* o = rt().find("Canvas/PlayGamesPanel")->findChild(path);
        return o && o->activeInHierarchy();
    }
    void tap(const std::string& path) {
        SceneObject* o = panelPart(path);
        ASSERT_NE(o, nullptr) << path << " is not on screen";
        UiEvents::tap(o);
        frames(6);
    }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    int theme = 0;
};
} // namespace

TEST_F(PlayGamesTest, WithoutAClientThePlayerStaysSignedOutAndTheScreensSayWhy) {
    LogCapture log;
    rt().registerScene("MainScene", [](Runtime& r) {
        SceneObject* canvas = r.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->setRect(0, 0, 540, 960);
        PlayGamesPanel::build(canvas);
    });
    rt().loadSceneNow("MainScene");
    frames(6);
    EXPECT_TRUE(shown("ButtonSignIn"));
    EXPECT_FALSE(shown("PanelIsSignIn"));
    // Theme 0 has no leaderboard and would send nothing, so a theme from 1 to 7 is needed for the
    // score and leaderboard calls to get as far as the service.
    theme = 2;
    PlayGames::reportScore(100);
    PlayGames::showLeaderBoardGameMode();
    PlayGames::showArchivementsStatic();
    frames(2);
    EXPECT_EQ(GamesScreens::current(), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "no games service is set")) << log.all();
}

// KEY_AUTOMATIC is 1 while starts must hold back and 0 when they may sign in by themselves. An
// attempt leaves it at 1 until a success makes it 0, so a cancel, a failure and a run cut short
// all stop the next start from trying. The very first start tries regardless.
TEST_F(PlayGamesTest, SignInPolicyAcrossStarts) {
    // First start ever: both keys become 1 and an attempt is made; the player cancels.
    LocalGamesClient* c = start(Mode::Cancel);
    EXPECT_EQ(c->signInAttempts(), 1);
    EXPECT_EQ(Prefs::getInt(PlayGames::KEY_FIRST_TIME), 1);
    EXPECT_EQ(Prefs::getInt(PlayGames::KEY_AUTOMATIC), 1);
    EXPECT_FALSE(shown("PanelIsSignIn"));
    EXPECT_TRUE(shown("ButtonSignIn"));

    // After a cancel no start tries by itself, until the button signs in.
    c = start(Mode::Succeed);
    EXPECT_EQ(c->signInAttempts(), 0);
    tap("ButtonSignIn");
    EXPECT_TRUE(c->isSignedIn());
    EXPECT_TRUE(shown("PanelIsSignIn"));
    EXPECT_FALSE(shown("ButtonSignIn"));
    EXPECT_EQ(Prefs::getInt(PlayGames::KEY_AUTOMATIC), 0);

    // Every start after a success signs in by itself.
    for (int i = 0; i < 2; ++i) {
        c = start(Mode::Succeed);
        // The count belongs to the client, which is new in each start, so it is 1 both times.
        EXPECT_EQ(c->signInAttempts(), 1);
        EXPECT_TRUE(c->isSignedIn());
        EXPECT_TRUE(shown("PanelIsSignIn"));
    }

    // An attempt that never ends (the game closed during it) stops them too, as does a
    // failure from the button.
    c = start(Mode::Never);
    EXPECT_EQ(c->signInAttempts(), 1);
    EXPECT_TRUE(shown("ButtonSignIn"));
    c = start(Mode::Fail);
    // The run before left the key at 1, so the failure is not met until the button is tapped.
    EXPECT_EQ(c->signInAttempts(), 0);
    tap("ButtonSignIn");
    EXPECT_EQ(c->signInAttempts(), 1);
    EXPECT_FALSE(c->isSignedIn());
    EXPECT_EQ(Prefs::getInt(PlayGames::KEY_AUTOMATIC), 1);
    EXPECT_EQ(start(Mode::Succeed)->signInAttempts(), 0);
}

TEST_F(PlayGamesTest, ScreensOpenOnlyWhenSignedInOtherwiseSignInStartsInstead) {
    LogCapture log;
    LocalGamesClient* c = start(Mode::Cancel);
    EXPECT_FALSE(c->isSignedIn());
    PlayGames::showLeaderBoardStatic();
    // The first attempt came from the start, the second from this call, which signs in because it
    // may not open its screen yet.
    EXPECT_EQ(c->signInAttempts(), 2);
    EXPECT_TRUE(log.contains(Log::Level::Info, "Signed in: false"));

    c->setSignInMode(Mode::Succeed);
    PlayGames::showArchivementsStatic();
    frames(2);
    EXPECT_TRUE(c->isSignedIn());
    EXPECT_EQ(GamesScreens::current(), nullptr) << "signing in does not open the screen after";

    tap("PanelIsSignIn/ButtonArchievements");
    ASSERT_NE(GamesScreens::current(), nullptr);
    EXPECT_EQ(
        GamesScreens::current()->sceneObject()->findChild("Card/Title")->getComponent<Text>()->text,
        "Achievements");
    EXPECT_TRUE(log.contains(Log::Level::Info, "Signed in: true"));
}

// For theme 6 the three calls give score 4321 on the sports leaderboard, progress 100 on its
// achievement, then that leaderboard's screen. For 0, 8 and -3, which lie outside 1 to 7, the
// client must receive no call at all, not calls with empty identifiers.
TEST_F(PlayGamesTest, EachThemeGoesToItsLeaderboardAndAchievementAndOtherValuesToNone) {
    auto rec = std::make_shared<RecordingGamesClient>();
    PlayGames::setClient(rec);
    struct Case {
        int theme;
        std::string leaderboard, achievement;
    } cases[] = {
        {6, GPSID::leaderboard_sports__leisure, GPSID::achievement_superar_deporte_y_ocio},
        {7, GPSID::leaderboard_all_categories, GPSID::achievement_superar_todas_las_categoras},
        {1, GPSID::leaderboard_science__nature, GPSID::achievement_superar_ciencia_y_naturaleza},
        {0, "", ""},
        {8, "", ""},
        {-3, "", ""}};
    for (const Case& c : cases) {
        theme = c.theme;
        rec->calls.clear();
        PlayGames::reportScore(4321);
        PlayGames::unlockArchievement();
        PlayGames::showLeaderBoardGameMode();
        std::vector<std::string> want;
        if (!c.leaderboard.empty())
            want = {"score 4321 [" + c.leaderboard + "]", "progress 100 [" + c.achievement + "]",
                    "leaderboard [" + c.leaderboard + "]"};
        EXPECT_EQ(rec->calls, want) << "theme " << c.theme;
    }
}

// Scores and unlocks strip spaces, tabs and line ends from both sides. The leaderboard screen and
// the increments pass the text on as given, so their callers must hand in the exact identifier.
// The score 1 << 40 does not fit in 32 bits and must arrive whole.
TEST_F(PlayGamesTest, IdentifiersAreTrimmedForScoresAndUnlocksOnly) {
    auto rec = std::make_shared<RecordingGamesClient>();
    PlayGames::setClient(rec);
    PlayGames::reportScore(int64_t(1) << 40, " \tLB1 \n");
    PlayGames::unlockArchievement("  AC1\r\n");
    PlayGames::showLeaderBoard(" LB1 ");
    PlayGames::unlockArchievementIncrement(" AC2 ", 3);
    PlayGames::unlockArchievementIncrementBy1("\tAC3");
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"score 1099511627776 [LB1]",
                                                    "progress 100 [AC1]", "leaderboard [ LB1 ]",
                                                    "increment 3 [ AC2 ]", "increment 1 [\tAC3]"}));
}

TEST_F(PlayGamesTest, TheServiceIdentifiersAreEighteenLettersAndDigitsEach) {
    std::set<std::string> seen;
    for (int t = 1; t <= 7; ++t)
        for (const std::string& id : {GPSID::leaderboardOfTheme(t), GPSID::achievementOfTheme(t)}) {
            EXPECT_EQ(id.size(), 18u) << id;
            for (char ch : id)
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << id;
            seen.insert(id);
        }
    // Seven themes with two identifiers each make 14; a smaller set means that two of them are the
    // same.
    EXPECT_EQ(seen.size(), 14u);
}

TEST_F(PlayGamesTest, CloudSaveOnSavesTheHashAfterSignInAndReadsItBack) {
    PlayGames::isSaveClound = true;
    // Gives a frame of whatever size is asked for. Its pixels are not compared later, just the
    // size of the saved cover.
    SceneCapture::install([](int w, int h) {
        Texture frame(w, h);
        for (size_t i = 0; i < frame.pixels.size(); ++i)
            frame.pixels[i] = uint8_t(i % 251);
        return std::optional<Texture>(frame);
    });
    // Without a Z the time is local, so the time of day is 03:04:05 in whichever zone the test
    // runs: 11045 seconds, or 11045000 ms of played time.
    WallClock::set(*WallClock::parseIso8601("2026-01-02T03:04:05"));
    LogCapture log;

    LocalGamesClient* c = start(Mode::Succeed);
    ASSERT_TRUE(c->isSignedIn());
    auto saved = c->store().savedGame(GamesStore::Copy::Cache, c->playerId(), PlayGames::SAVE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->data, bytes("#"));
    EXPECT_EQ(saved->description.rfind("Saved game at ", 0), 0u) << saved->description;
    EXPECT_EQ(saved->playedTimeMs, (3 * 3600 + 4 * 60 + 5) * 1000) << "the local time of day";
    auto cover = Png::decode(saved->cover);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->width, 1024);
    EXPECT_EQ(cover->height, 700);
    EXPECT_TRUE(log.contains(Log::Level::Info, "Saving progress to the cloud..."));
    // The handed-in callback logs the record, so a line that is exactly "#" shows that the data
    // came back. The whole line is compared because other lines could contain that character.
    bool readBack = false;
    for (auto& l : log.lines())
        readBack |= l.level == Log::Level::Info && l.text == "#";
    EXPECT_TRUE(readBack) << log.all();

    // The picker's new-save entry makes a new "save" game holding the record too.
    WallClock::set(*WallClock::parseIso8601("2026-01-02T03:04:05Z"));
    PlayGames::SaveToCloud(std::nullopt);
    GamesOverlay* picker = GamesScreens::current();
    ASSERT_NE(picker, nullptr);
    UiEvents::tap(picker->sceneObject()->findChild("Card/List/ButtonNewSave"));
    frames(6);
    // The dash is the minus sign of the number. The time is 639029198450000000 ticks of 100 ns
    // since year 1, and the mark for local time takes 2^63 away, which leaves
    // -8584342838404775808. The ticks are counted in UTC, hence the Z above: the name comes out
    // the same in any zone.
    auto made =
        c->store().savedGame(GamesStore::Copy::Cache, c->playerId(), "save-8584342838404775808");
    ASSERT_TRUE(made) << "the name is \"save\" and the binary local date-time";
    EXPECT_EQ(made->data, bytes("#"));
    EXPECT_TRUE(log.contains(Log::Level::Info, "opening saved game:  SavedGame[name=\"\""));

    // The save button opens the picker for loading; closing it only logs the warning.
    ASSERT_TRUE(shown("ButtonUiSave"));
    // Cleared so that the warnings gathered below come from the load picker alone.
    log.clear();
    tap("ButtonUiSave");
    ASSERT_NE(GamesScreens::current(), nullptr);
    EXPECT_EQ(
        GamesScreens::current()->sceneObject()->findChild("Card/Title")->getComponent<Text>()->text,
        "Select saved game to load");
    UiEvents::tap(GamesScreens::current()->sceneObject()->findChild("Card/ButtonClose"));
    frames(6);
    std::vector<std::string> warnings;
    for (auto& l : log.lines())
        if (l.level != Log::Level::Info) warnings.push_back(l.text);
    EXPECT_EQ(warnings, std::vector<std::string>{"Error selecting save game: ClosedByPlayer"});
    EXPECT_FALSE(PlayGames::mSaving);
}

TEST_F(PlayGamesTest, CloudSaveOnDoesNothingWhileSignedOut) {
    PlayGames::isSaveClound = true;
    LocalGamesClient* c = start(Mode::Cancel);
    // Begins after start(), so whatever the cancelled sign-in logged does not count.
    LogCapture log;
    PlayGames::SaveToCloud(std::string("slot"));
    PlayGames::SaveToCloud(std::nullopt);
    frames(6);
    EXPECT_TRUE(log.lines().empty()) << log.all();
    EXPECT_TRUE(c->store().savedGames(GamesStore::Copy::Cache, c->playerId(), 10).empty());
}

TEST_F(PlayGamesTest, CloudSaveOffTouchesNoSavedGame) {
    LogCapture log;
    LocalGamesClient* c = start(Mode::Succeed);
    ASSERT_TRUE(c->isSignedIn());
    EXPECT_TRUE(c->store().savedGames(GamesStore::Copy::Cache, c->playerId(), 10).empty());
    EXPECT_TRUE(c->store().savedGames(GamesStore::Copy::Network, c->playerId(), 10).empty());
    EXPECT_FALSE(log.contains("Saving progress"));
    EXPECT_FALSE(log.contains("saved game"));
    // The button is part of the panel even with cloud saves off, but it is inactive and has no
    // listener.
    SceneObject* save = rt().find("Canvas/PlayGamesPanel")->findChild("ButtonUiSave");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->activeSelf());
    EXPECT_EQ(save->getComponent<Button>()->listenerCount(), 0u);
    EXPECT_EQ(GamesScreens::current(), nullptr);
}

TEST_F(PlayGamesTest, AResultAfterThePanelIsGoneOnlyStoresThePolicy) {
    // This unfinished attempt leaves KEY_AUTOMATIC at 1, so the 0 at the end can come only from
    // the later success, which must be stored although no panel is left to update.
    LocalGamesClient* c = start(Mode::Never);
    rt().registerScene("Other", [](Runtime& r) { r.createObject("Empty"); });
    rt().loadSceneNow("Other");
    c->setSignInMode(Mode::Succeed);
    PlayGames::InicioSesionStatic();
    frames(3);
    EXPECT_TRUE(c->isSignedIn());
    EXPECT_EQ(Prefs::getInt(PlayGames::KEY_AUTOMATIC), 0);
}

TEST_F(PlayGamesTest, ReadBackThatIsNotUtf8IsLoggedWithReplacementCharacters) {
    // EF BF BD is U+FFFD in UTF-8. FF cannot begin a sequence and gives one mark; E2 82 lacks its
    // third byte and gives one mark for the pair. C0 is no valid lead and AF is then a stray byte,
    // so two marks; A0 may not follow ED, so ED, A0 and 80 give one each. The handed-in callback
    // copies the bytes as they are, so the repair happens outside it.
    struct Case {
        std::vector<uint8_t> data;
        std::string logged;
    } cases[] = {{{'#'}, "#"},
                 {{0xC3, 0xA9, '#'}, "\xC3\xA9#"},
                 // A cut-off sequence is one mark, as every text of the game repairs it.
                 {{0xFF, '#', 0xE2, 0x82}, "\xEF\xBF\xBD#\xEF\xBF\xBD"},
                 {{0xE2, 0x82, '#', 0x82}, "\xEF\xBF\xBD#\xEF\xBF\xBD"},
                 {{0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong "/"
                 {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}; // surrogate
    for (const Case& c : cases) {
        LogCapture log;
        PlayGames::OnSavedGameDataRead(GamesClient::RequestStatus::Success, c.data);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.logged);
    }
    LogCapture log;
    // The data is good here; the failed status alone must keep it out of the log.
    PlayGames::OnSavedGameDataRead(GamesClient::RequestStatus::InternalError, {'#'});
    EXPECT_TRUE(log.lines().empty());
}
