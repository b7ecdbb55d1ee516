// The coins economy as a player meets it: the daily gift on the main scene, the shop
// opened from the main scene and the results, its rewarded video, and a quit while the
// gift's coins are still flying. Screenshots go to the build's screenshots folder.
#include "framework/shop/Shop.h"
#include "SceneFixture.h"
#include "engine/core/WallClock.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/app/App.h"
#include "framework/coins/DailyCoinsManager.h"
#include "framework/util/Util.h"
#include "frontends/ChildProcess.h"
#include "frontends/Frontends.h"
#include "frontends/headless/ScriptRunner.h"
#include "game/state/GamePref.h"
#include "render/FrameRenderer.h"
#include "services/ads/HouseMediationSdk.h"
#include "services/ads/HouseVideoOverlay.h"
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Follows coins from the daily gift, the rewarded video and the results screen to the stored
// balance and the counter. Most tests step scenes frame by frame through the fixture; the quit
// test makes whole headless runs on a SQLite file, and the last one starts the built program. Two
// stored values steer the outcomes: the gift's day stamp, written in advance where no gift is
// wanted, and the coin balance, compared with a known start.
fs::path shots() {
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// The day's local midnight in ticks, as text, in the form the gift's date is stored. Writing it
// before the main scene loads marks today's gift as already given.
std::string todayStamp() {
    return std::to_string(DailyCoinsManager::midnightTicks(WallClock::localNow()));
}

class ShopTest : public SceneFixture {
  protected:
    // Looks for the text on the object itself, not among its children as the fixture's text()
    // does. Null when the object or its text is missing.
    Text* textAt(const std::string& path) {
        SceneObject* o = rt().find(path);
        return o ? o->getComponent<Text>() : nullptr;
    }
    // A press that begins at the centre of `path` and ends at `release`.
    void pressAndRelease(const std::string& path, Vec2 release) {
        SceneObject* o = rt().find(path);
        ASSERT_NE(o, nullptr) << path << " in " << rt().sceneName();
        UiEvents::pointerDown(o->worldRect().center());
        UiEvents::pointerMove(release);
        UiEvents::pointerUp(release);
        // Callers read the scene name straight after, so the frame that acts on the press runs
        // here.
        frames(1);
    }
    void openShopFrom(const std::string& button) {
        pressAndRelease(button, rt().find(button)->worldRect().center());
        ASSERT_EQ(rt().sceneName(), "Shop");
    }
};

TEST_F(ShopTest, TheFirstStartGivesTheDailyGiftWhoseCoinsFlyIntoTheMainCounter) {
    rt().loadSceneNow("MainScene");
    frames(2);
    SceneObject* toast = rt().find(DailyCoinsManager::TEMPLATE);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->findChild("Toast/TextToast")->getComponent<Text>()->text,
              "Daily gift: 10 coins!");
    // The day is marked within the first two frames, ahead of the three seconds the coins are
    // given to land. That order keeps an early quit from earning a second gift.
    EXPECT_EQ(Prefs::getString(DailyCoinsManager::dailyCoins), todayStamp());
    seconds(3);
    EXPECT_EQ(CoinsHelper::getCoins(), App::FIRST_START_COINS + 10);
    // The 250 coins of a first start plus the gift's 10.
    EXPECT_EQ(textAt("Canvas/TopBar/CoinCounter/TextCoins")->text, "260");
    rt().loadSceneNow("MainScene");
    frames(2);
    EXPECT_EQ(rt().find(DailyCoinsManager::TEMPLATE), nullptr) << "one gift a day";
    // As long as the first gift was given to pay, so a second payment would show in the balance.
    seconds(3);
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
}

TEST_F(ShopTest, APressThatStartsOnTheShopButtonOpensTheShopWhereverItEnds) {
    struct Case {
        const char* what;
        // A function and not a point, because the theme button's place is looked up in the main
        // scene each case loads for itself.
        std::function<Vec2()> release;
    };
    const Case cases[] = {
        {"released on the button",
         [] {
             return Vec2{216, 52};
         }},
        {"released far below",
         [] {
             return Vec2{270, 940};
         }},
        {"released on a theme button",
         [this] { return rt().find("ButtonThemescience")->worldRect().center(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt().loadSceneNow("MainScene");
        frames(2);
        pressAndRelease("Canvas/TopBar/ButtonShop", c.release());
        EXPECT_EQ(rt().sceneName(), "Shop");
    }
    // A press that began elsewhere and ends on the shop button is not the shop's.
    rt().loadSceneNow("MainScene");
    frames(2);
    SceneObject* title = rt().find("Canvas/Title");
    UiEvents::pointerDown(title->worldRect().center());
    UiEvents::pointerUp(rt().find("Canvas/TopBar/ButtonShop")->worldRect().center());
    frames(1);
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(ShopTest, BackReturnsWhereTheShopWasOpenedAndTheResultsAreNotPaidTwice) {
    // From the main scene, by the back button and by the back key.
    for (bool key : {false, true}) {
        rt().loadSceneNow("MainScene");
        frames(2);
        openShopFrom("Canvas/TopBar/ButtonShop");
        frames(1);
        if (key) {
            Input::press(Key::Escape);
            frames(2);
        } else {
            tap("Canvas/TopBar/ButtonBack");
            frames(1);
        }
        EXPECT_EQ(rt().sceneName(), "MainScene") << (key ? "key" : "button");
    }

    // From the results: they show again, without their coins a second time.
    Prefs::setString(DailyCoinsManager::dailyCoins, todayStamp());
    GamePref::saveGameMode(3);
    GamePref::savePoints(4000);
    // A fixed start, whatever the visits above left: the results add 10 coins, so 110 means paid
    // once and 120 paid twice.
    CoinsHelper::saveCoins(100);
    rt().loadSceneNow("FinishGameScene");
    frames(1);
    seconds(3);
    ASSERT_EQ(CoinsHelper::getCoins(), 110);
    // Each return from the shop loads the results scene anew, so the payment must depend on the
    // game and not on the load. A payment on the first return would already read 120.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        openShopFrom("Canvas/TopBar/ButtonShop");
        frames(1);
        tap("Canvas/TopBar/ButtonBack");
        frames(1);
        ASSERT_EQ(rt().sceneName(), "FinishGameScene");
        EXPECT_EQ(textAt("Canvas/HeroHolder/Hero/TextActual")->text, "4000");
        EXPECT_FALSE(rt().find("Canvas/ResultHolder/Result/Packet")) << "no packet this time";
        seconds(3);
        EXPECT_EQ(CoinsHelper::getCoins(), 110);
    }
    // Leaving for the main scene pays nothing more either; a new game's results pay again.
    tap("Canvas/TopBar/ButtonBack");
    frames(2);
    ASSERT_EQ(rt().sceneName(), "MainScene");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
    // Newly saved points make the next results those of a new game. 3000 points earn the same ten
    // coins as 4000 did, so 110 becomes 120.
    GamePref::savePoints(3000);
    rt().loadSceneNow("FinishGameScene");
    frames(1);
    seconds(3);
    EXPECT_EQ(CoinsHelper::getCoins(), 120);
}

TEST_F(ShopTest, TheShopButtonOnTheResultsCoversNothing) {
    GamePref::saveGameMode(3);
    GamePref::savePoints(4000);
    rt().loadSceneNow("FinishGameScene");
    frames(2);
    RectF shop = rt().find("Canvas/TopBar/ButtonShop")->worldRect();
    for (const char* other : {"Canvas/TopBar/ButtonBack", "Canvas/TopBar/CoinCounter"}) {
        RectF r = rt().find(other)->worldRect();
        // Rectangles overlap only when they do so on both axes. The comparisons are strict, so a
        // button ending at x = 100 may touch a neighbour starting at x = 100.
        bool overlap = shop.x < r.x + r.w && r.x < shop.x + shop.w && shop.y < r.y + r.h &&
                       r.y < shop.y + shop.h;
        EXPECT_FALSE(overlap) << other;
    }
    // The loop knows two neighbours by name; this asks which object takes a press at the button's
    // centre, and so notices one laid over it that the loop doesn't list.
    EXPECT_EQ(UiEvents::handlerAt(shop.center()), rt().find("Canvas/TopBar/ButtonShop"));
    // Lets the cards slide to rest before the picture is taken.
    seconds(3);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    runner.setRenderer([] { return renderCurrentFrame(); });
    ASSERT_TRUE(runner.execute("shot " + (shots() / "results_shop_button.png").string()))
        << runner.lastError();
}

// Puts in a mediation the test itself holds, so that it can wait for the answers instead of
// guessing how long they take.
class ShopVideoTest : public ShopTest {
  protected:
    void SetUp() override {
        // Comes first because it composes the game with the fixture's own mediation; the install
        // below has to follow to be the one in use.
        ShopTest::SetUp();
        AdStandInSettings s;
        s.eventDelayMs = 0;
        s.videoSeconds = 2;
        s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
        med = std::make_shared<HouseMediationSdk>(s);
        MediationSdk::install(med);
    }
    // The stand-in answers from its thread; the scene acts on it in its next frame.
    void settle() {
        // The answers must be in before the frame that acts on them. The other way round, the
        // result would depend on how the threads happen to run.
        med->drain();
        frames(1);
    }
    std::shared_ptr<HouseMediationSdk> med;
};

TEST_F(ShopVideoTest, TheVideoItemWaitsForItsVideoThenPaysTenCoinsOnTheShopsCounter) {
    Prefs::setString(DailyCoinsManager::dailyCoins, todayStamp()); // no gift today
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    runner.setRenderer([] { return renderCurrentFrame(); });
    const fs::path dir = shots();

    rt().loadSceneNow("MainScene");
    // The mediation starts with the main scene, so the test passes through it before the shop.
    // Loading the shop directly leaves the video item off, as the next test shows.
    settle();
    ASSERT_TRUE(LevelPlayInit::isLevelPlayEnable());
    int coins = CoinsHelper::getCoins();
    pressAndRelease("Canvas/TopBar/ButtonShop", {216, 52});
    ASSERT_EQ(rt().sceneName(), "Shop");
    rt().startPending(); // what the first drawn frame shows
    SceneObject* item = rt().find("Canvas/Items/Grid/ButtonShop");
    ASSERT_NE(item, nullptr) << "the item is built from its template by the shop";
    EXPECT_TRUE(item->activeInHierarchy());
    Button* b = item->getComponent<Button>();
    // Holds only because settle() has not been called since the shop opened; the call further down
    // brings the loaded video and switches the button on.
    EXPECT_FALSE(b->interactable()) << "no video has loaded yet";
    EXPECT_FALSE(item->findChild("ImageCoin")->activeSelf());
    EXPECT_EQ(item->findChild("TextCoins")->getComponent<Text>()->text, "");
    EXPECT_EQ(item->findChild("TextPrice")->getComponent<Text>()->text, "");
    EXPECT_EQ(item->findChild("TextTitle")->getComponent<Text>()->text, "Watch a video: +10 coins");
    EXPECT_EQ(item->findChild("Badge/Image")->getComponent<Image>()->sprite->name, "play_video");
    settle();
    ASSERT_TRUE(b->interactable());
    ASSERT_TRUE(runner.execute("shot " + (dir / "shop_video_ready.png").string()))
        << runner.lastError();

    LogCapture log;
    ASSERT_TRUE(runner.execute("click Canvas/Items/Grid/ButtonShop")) << runner.lastError();
    bool logged = false;
    // The whole line has to match, with its level and its trailing space.
    for (const auto& l : log.lines())
        logged = logged || (l.level == Log::Level::Info && l.text == "buy _: reward_video ");
    EXPECT_TRUE(logged) << log.all();
    EXPECT_FALSE(b->interactable()) << "off while the video plays";
    ASSERT_NE(rt().findWithTag(HouseVideoOverlay::TAG), nullptr) << "the video started";
    // Half a second more than the two seconds the video is set to last; the settle() after it
    // brings the reward to the scene.
    ASSERT_TRUE(runner.execute("wait 2.5")) << runner.lastError();
    settle();
    EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    EXPECT_EQ(CoinsHelper::getCoins(), coins + 10);
    EXPECT_EQ(textAt("Canvas/TopBar/CoinCounter/TextCoins")->text, std::to_string(coins + 10));
    settle(); // the next video loads
    EXPECT_TRUE(b->interactable());
    ASSERT_TRUE(runner.execute("shot " + (dir / "shop_paid.png").string())) << runner.lastError();
}

TEST_F(ShopVideoTest, WithoutTheMediationStartTheVideoItemStaysOff) {
    rt().loadSceneNow("Shop");
    frames(1);
    // Gives a video the same chance to arrive as in the test above, so the button being off is not
    // merely a matter of time.
    settle();
    Button* b = rt().find("Canvas/Items/Grid/ButtonShop")->getComponent<Button>();
    EXPECT_FALSE(b->interactable());
    LogCapture log;
    tap("Canvas/Items/Grid/ButtonShop");
    frames(1);
    EXPECT_FALSE(log.contains("buy _: ")) << "a button that is off takes no click";
    EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
}

// The gift's coins are paid from the gift: a quit while they fly pays the rest, and the
// store kept on disk has the balance at the next start.
TEST_F(ShopTest, AQuitDuringTheGiftsFlightStillLeavesTheBalanceTenHigherAfterARestart) {
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"quit at once", "wait 0.05\nquit\n"},
        {"quit at 1 s", "wait 1\nquit\n"},
        {"quit with some coins landed", "wait 1.7\nquit\n"},
        {"the script ends without quit", "wait 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture for each case, so that every one begins as a first start, without
        // the coins or the day stamp of the case before.
        TearDown();
        SetUp();
        fs::create_directories(dataDir);
        const std::string store = (dataDir / "prefs.sqlite").string();
        auto run = [&](const std::string& text) {
            std::string script = (dataDir / "gift.script").string();
            std::ofstream(script) << text;
            Prefs::open(store);
            FrontendOptions o;
            o.script = script;
            EXPECT_EQ(runHeadless(o), 0);
            // Leaves the file before the balance is checked, so the checks that reopen it see what
            // reached the disk and not values held in memory.
            Prefs::useMemory();
        };
        run(c.script);
        Prefs::open(store); // the next start
        EXPECT_EQ(CoinsHelper::getCoins(), App::FIRST_START_COINS + 10);
        EXPECT_EQ(Prefs::getString(DailyCoinsManager::dailyCoins), todayStamp());
        Prefs::useMemory();
        // A second run on the same day, longer than any wait above, so a repeated gift would have
        // time to be paid.
        run("wait 4\nquit\n");
        Prefs::open(store);
        EXPECT_EQ(CoinsHelper::getCoins(), App::FIRST_START_COINS + 10) << "one gift a day";
        Prefs::useMemory();
    }
}

// The real binary from a first start: the gift toast, its coins on the counter, the
// shop and back, with a screenshot of the toast and of the shop.
TEST(ShopFirstStart, AScriptFromTheFirstStartThroughTheGiftToTheShopAndBack) {
    // The process id keeps runs side by side apart, and the folder is emptied so that the program
    // really meets a first start.
    fs::path data = fs::temp_directory_path() / ("marlune-shop-first-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path dir = shots();
    const std::string gift = (dir / "gift_toast.png").string();
    const std::string shop = (dir / "shop.png").string();
    // Old pictures go first, so the ones loaded at the end can only come from this run.
    fs::remove(gift);
    fs::remove(shop);
    // The toast is read at 1.4 s and the counter at 3.9 s, when the gift has landed. The stream is
    // a temporary, so the script is written out and closed by the end of this statement, before
    // the program starts.
    std::ofstream(data / "first.script")
        << "wait 1.4\n"
           "expect-text CanvasToastDailyCoins/Toast/TextToast Daily gift: 10 coins!\n"
           "shot "
        << gift
        << "\n"
           "wait 2.5\n"
           "expect-text Canvas/TopBar/CoinCounter/TextCoins 260\n"
           "click Canvas/TopBar/ButtonShop\n"
           "wait 0.5\n"
           "expect-text Canvas/Title Shop\n"
           "expect-text Canvas/Items/Grid/ButtonShop/TextTitle Watch a video: +10 coins\n"
           "expect-text Canvas/TopBar/CoinCounter/TextCoins 260\n"
           "shot "
        << shop
        << "\n"
           "click Canvas/TopBar/ButtonBack\n"
           "wait 0.5\n"
           "expect-text Canvas/Subtitle Choose a theme\n"
           "pref game_coins\n"
           "quit\n";
    int status = -1;
    // The locale is fixed to English because the script compares the texts on screen word for
    // word.
    std::string out = frontend_test::output({std::string(MARLUNE_BINARY_DIR) + "/marlune",
                                             "--headless", "--data-dir", data.string(), "--script",
                                             (data / "first.script").string()},
                                            {{"MARLUNE_CONSENT", "not_required"},
                                             {"LANG", "en_US.UTF-8"},
                                             {"LC_ALL", "en_US.UTF-8"},
                                             {"LC_MESSAGES", "en_US.UTF-8"}},
                                            &status);
    EXPECT_EQ(status, 0) << out;
    // The answer to the script's pref command: the stored balance agrees with the 260 the counter
    // showed.
    EXPECT_NE(out.find("{\"key\":\"game_coins\",\"value\":260}"), std::string::npos) << out;
    for (const std::string& shot : {gift, shop}) {
        auto t = Png::load(shot);
        ASSERT_TRUE(t) << shot;
        EXPECT_EQ(t->width, 540);
        EXPECT_EQ(t->height, 960);
    }
    fs::remove_all(data);
}
} // namespace
