/*
 * Checks what CompositionRoot::compose puts in place: the platform's OS bridge, the ad, mediation
 * and games services, the scenes and the game's hooks. The tests set the platform, the settings
 * file or ready-made parts first, call compose, and then look at the installed objects through
 * their global accessors. Some compose repeatedly within one test, so a later call must replace
 * what an earlier one installed.
 */
#include "app/CompositionRoot.h"
#include "framework/games_services/PlayGames.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "game/state/GamePref.h"
#include "services/ads/HouseAdSdk.h"
#include "services/ads/HouseMediationSdk.h"
#include "services/games/LocalGamesClient.h"
#include "services/os/AndroidOsBridge.h"
#include "services/os/IosOsBridge.h"
#include "services/os/LinuxOsBridge.h"
#include "services/os/RecordingOsBridge.h"
#include "support/RecordingGamesClient.h"
#include "support/SpineFixture.h"

namespace {
using Mode = LocalGamesClient::SignInMode;

class CompositionRootTest : public SpineFixture {
  protected:
    // Null when the current client is of another type, so the tests assert on it before using it.
    LocalGamesClient* localClient() {
        return dynamic_cast<LocalGamesClient*>(&PlayGames::client());
    }
};

TEST_F(CompositionRootTest, MakesTheStandInsOfThePlatformAndRegistersTheGame) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer, letting each row carry
        // its own type test.
        RuntimePlatform platform;
        bool (*isItsBridge)(OsBridge*);
    } cases[] = {
        {RuntimePlatform::LinuxPlayer,
         [](OsBridge* b) { return !!dynamic_cast<LinuxOsBridge*>(b); }},
        {RuntimePlatform::AndroidPlayer,
         [](OsBridge* b) { return !!dynamic_cast<AndroidOsBridge*>(b); }},
        {RuntimePlatform::IPhonePlayer,
         [](OsBridge* b) { return !!dynamic_cast<IosOsBridge*>(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Application::platformName(c.platform));
        // The platform has to be set before compose, which chooses the bridge by it.
        Application::setPlatform(c.platform);
        CompositionRoot::compose();
        EXPECT_TRUE(c.isItsBridge(OsBridge::current()));
        EXPECT_NE(dynamic_cast<HouseAdSdk*>(AdSdk::current()), nullptr);
        EXPECT_NE(dynamic_cast<HouseMediationSdk*>(MediationSdk::current()), nullptr);
        ASSERT_NE(localClient(), nullptr);
        for (const char* scene : {"MainScene", "GameScene", "FinishGameScene"})
            EXPECT_TRUE(rt().hasScene(scene)) << scene;
    }
}

TEST_F(CompositionRootTest, TheGameHooksAreInstalled) {
    CompositionRoot::compose();
    // These values differ from the ones expected below, so the test fails if going to a scene
    // resets nothing: 900 points must become 0 and nivell 7 must become 1, while the mode becomes
    // the 5 given to goToScene.
    GamePref::saveGameMode(2);
    GamePref::savePoints(900);
    GamePref::saveNivell(7);
    SceneManagerZelvo::goToScene(5);
    EXPECT_EQ(GamePref::getGameMode(), 5);
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getNivell(), 1);
}

TEST_F(CompositionRootTest, TheSettingsFileChoosesHowSignInEnds) {
    // An empty file and an unknown word both end in Succeed; the warning is what tells them apart.
    struct Case {
        const char* file;
        Mode mode;
        bool warned;
    } cases[] = {
        {"", Mode::Succeed, false},
        {"games_signin=fail\n", Mode::Fail, false},
        {"games_signin=cancel\n", Mode::Cancel, false},
        {"games_signin=never\n", Mode::Never, false},
        {"games_signin=sometimes\n", Mode::Succeed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(dataDir / GameConfig::FILE_NAME, c.file);
        // Reset after the file is written and before compose, so that the settings of the previous
        // row do not carry over.
        GameConfig::resetForTests();
        // A new capture for each row, opened before compose, keeps one row's warning from counting
        // for the next.
        LogCapture log;
        CompositionRoot::compose();
        ASSERT_NE(localClient(), nullptr);
        EXPECT_EQ(localClient()->signInMode(), c.mode);
        EXPECT_EQ(log.contains(Log::Level::Warning, "must be succeed, fail, cancel or never"),
                  c.warned);
    }
}

TEST_F(CompositionRootTest, GivenPartsAreUsedAndUrlsPassTheSchemeCheck) {
    auto bridge = std::make_unique<RecordingOsBridge>();
    // The raw pointer is taken before the move, since bridge is empty afterwards and the test
    // still has to inspect the object.
    RecordingOsBridge* os = bridge.get();
    auto games = std::make_shared<RecordingGamesClient>();
    // The null parts are left to compose, which is why the house ad SDK is expected below beside
    // the given bridge and games client.
    CompositionRoot::compose({std::move(bridge), nullptr, nullptr, nullptr, games, nullptr});
    EXPECT_EQ(OsBridge::current(), os);
    EXPECT_EQ(&PlayGames::client(), games.get());
    EXPECT_NE(dynamic_cast<HouseAdSdk*>(AdSdk::current()), nullptr);

    Application::openURL("https://zelvogames.example/help");
    Application::openURL("javascript:alert(1)");
    // Comparing the whole list shows both that the https address arrived exactly once and that the
    // javascript one never reached the bridge.
    EXPECT_EQ(os->openedUrls, std::vector<std::string>{"https://zelvogames.example/help"});
}
} // namespace
