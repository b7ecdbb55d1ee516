// The results screen as the player gets it: the scene builder with its real
// components, a recording games service, and a small translation table.
#include "game/scenes/FinishGameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/games_services/GPSID.h"
#include "framework/games_services/PlayGames.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "game/results/CanvasFinish.h"
#include "game/results/Frases.h"
#include "game/state/GameHooks.h"
#include "game/state/GamePref.h"
#include "support/EngineFixture.h"
#include "support/RecordingGamesClient.h"
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The theme decides which points and best-score keys the screen reads, and which leaderboard the
// tests expect.
constexpr int THEME = 3; // history
// Fifty frames to the second; the times in the coin tests are multiples of this step.
constexpr double DT = 0.02;

// Runs the real scene against stub neighbours. The games client is kept here so a test can read
// what the screen submitted to it.
class FinishGameSceneTest : public EngineFixture {
  protected:
    std::shared_ptr<RecordingGamesClient> games;

    void SetUp() override {
        EngineFixture::SetUp();
        // Phrases carry their group in their text, so the verdict's group can be read.
        std::filesystem::path package = dataDir / "package";
        // The table must be complete on disk before the package path is set and the scene asks for
        // its texts.
        std::filesystem::create_directories(package / "resources");
        std::ofstream table(package / "resources" / "string.txt");
        table << "key\ten\tes\n"
              << "score_best\tBest score:\tMejor puntuación:\n"
              << "compartir_punts\tPlay #appname with me! #appname\tJuega a #appname\n";
        // The group sizes 7, 4 and 5 are the phrase counts that the language test expects.
        for (int n = 1; n <= 7; ++n)
            table << "muyBien" << n << "\tgreat " << n << "\tgenial " << n << "\n";
        for (int n = 1; n <= 4; ++n)
            table << "regular" << n << "\tfair " << n << "\tregular " << n << "\n";
        for (int n = 1; n <= 5; ++n)
            table << "mal" << n << "\tbad " << n << "\tmal " << n << "\n";
        // Closing flushes the buffered rows; without it a reader could find a table cut short.
        table.close();
        Application::setPackageDataPath(package.string());
        // A new client for every set-up starts with empty records, so the exact counts of
        // submitted scores hold.
        games = std::make_shared<RecordingGamesClient>();
        PlayGames::setClient(games);
        installGameHooks();
        rt().registerScene("FinishGameScene", buildFinishGameScene);
        // The scenes reached on leaving are stubs with a single object, enough to see that the
        // change took place and that the results screen was left.
        rt().registerScene("GameScene", [](Runtime& r) { r.createObject("Game"); });
        rt().registerScene("MainScene", [](Runtime& r) { r.createObject("Main"); });
    }
    // Lets one test run many rows, each with a new client and a rebuilt scene registry, so that a
    // best score or submission from one row does not reach the next.
    void fresh() {
        TearDown();
        SetUp();
    }

    // The screen after a game of `points` on THEME, with the theme's best before it.
    void show(int points, int bestBefore, int coins) {
        // The mode goes first because savePoints builds its key from the current theme.
        GamePref::saveGameMode(THEME);
        GamePref::savePoints(points);
        // Written directly, as saveBestScore would store nothing for a best of 0.
        Prefs::setInt(GamePref::bestScoreKey(THEME), bestBefore);
        CoinsHelper::saveCoins(coins);
        // A failed assertion here returns from show alone; the calling test goes on.
        ASSERT_TRUE(rt().loadSceneNow("FinishGameScene"));
    }
    // A missing object is reported with its path and returned as null, so callers that dereference
    // the result rely on the path being right.
    SceneObject* object(const std::string& path) {
        SceneObject* canvas = rt().find("Canvas");
        SceneObject* o = canvas ? canvas->findChild(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Returns a marker instead of failing on a null, so the comparison in the test shows which
    // path had no text.
    std::string text(const std::string& path) {
        SceneObject* o = object(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // Rounds to the nearest whole frame: 0.98 / 0.02 may come out just under 49, and plain
    // truncation would then lose a frame.
    void seconds(double s) { frames(static_cast<int>(s / DT + 0.5), DT); }
};

const char* CUP = "HeroHolder/Hero/Cup";
const char* BEST = "HeroHolder/Hero/TextBest";
const char* POINTS = "HeroHolder/Hero/TextActual";
const char* VERDICT = "ResultHolder/Result/TextCompleto";
const char* PACKET = "ResultHolder/Result/Packet";
const char* PACKET_LABEL = "ResultHolder/Result/Packet/TextCoinDown";

TEST_F(FinishGameSceneTest, showsAndReportsWhatTheGameEarned) {
    struct Case {
        const char* what;
        int points, bestBefore;
        bool cup, coins, achievement;
        const char* verdict; // first word of the phrase group
        int best;            // shown and submitted
    };
    // The rows sit on both sides of each limit: coins from 2 points, "fair" from 3000, the
    // achievement from 5000, "great" from 7000. The cup also shows on a tie with the old best and
    // is hidden just when the game falls short of it.
    const Case cases[] = {
        {"first game, 0 points", 0, 0, true, false, false, "bad", 0},
        {"1 point: no coins", 1, 0, true, false, false, "bad", 1},
        {"2 points: coins", 2, 0, true, true, false, "bad", 2},
        {"2999: bad", 2999, 0, true, true, false, "bad", 2999},
        {"3000: fair", 3000, 0, true, true, false, "fair", 3000},
        {"4999: no achievement", 4999, 0, true, true, false, "fair", 4999},
        {"5000: achievement", 5000, 0, true, true, true, "fair", 5000},
        {"6999: fair", 6999, 0, true, true, true, "fair", 6999},
        {"7000: very good", 7000, 0, true, true, true, "great", 7000},
        {"new record", 4000, 3000, true, true, false, "fair", 4000},
        {"equal to the best", 4000, 4000, true, true, false, "fair", 4000},
        {"below the best", 4000, 8000, false, true, false, "fair", 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        show(c.points, c.bestBefore, 50);
        EXPECT_EQ(object(CUP)->activeSelf(), c.cup);
        EXPECT_EQ(text(POINTS), std::to_string(c.points));
        // The best includes the game just played: 4000 after 3000 shows 4000, while 4000 after
        // 8000 keeps 8000.
        EXPECT_EQ(text(BEST), "Best score: " + std::to_string(c.best));
        EXPECT_EQ(GamePref::getBestScore(THEME), c.best);
        ASSERT_EQ(games->scores.size(), 1u);
        // The submitted score is the best, not the points of this game, so the last row sends 8000
        // after a game of 4000.
        EXPECT_EQ(games->scores[0], std::make_pair(int64_t(c.best), GPSID::leaderboard_history));
        using Unlocks = std::vector<std::pair<std::string, double>>;
        const Unlocks unlocks =
            c.achievement ? Unlocks{{GPSID::achievement_superar_historia, 100.0}} : Unlocks{};
        EXPECT_EQ(games->progress, unlocks);
        std::string verdict = text(VERDICT);
        // The phrase within a group may vary, so just its first word is compared: "fair 3" gives
        // "fair".
        EXPECT_EQ(verdict.substr(0, verdict.find(' ')), c.verdict) << verdict;

        EXPECT_EQ(object(PACKET)->activeSelf(), c.coins);
        if (c.coins) {
            EXPECT_EQ(text(PACKET_LABEL), "+10");
        }
        // Three seconds outlast the whole coin sequence, which ends at about 2.2 s.
        seconds(3);
        EXPECT_EQ(CoinsHelper::getCoins(), c.coins ? 60 : 50) << "after the flight";
        rt().loadSceneNow("MainScene");
        // Leaving pays whatever is still owed; after a finished flight that is nothing, so the
        // balance must stay put.
        EXPECT_EQ(CoinsHelper::getCoins(), c.coins ? 60 : 50) << "after leaving";
    }
}

// The label counts coins still in the packet and the balance counts coins landed, so the two
// differ by those in the air. The times fit one coin leaving every 0.1 s from 1.0 s and landing
// 0.2 s later.
TEST_F(FinishGameSceneTest, coinsLeaveThePacketOneByOneAndLandInTheCounter) {
    show(4000, 0, 100);
    SceneObject* counter = object("TopBar/CoinCounter/TextCoins");
    // 49 frames, one short of the first second.
    seconds(0.98);
    EXPECT_EQ(text(PACKET_LABEL), "+10") << "nothing leaves during the first second";
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    // 27 more frames make 76. Ten coins less the six gone leaves "+4", and the two still in the
    // air explain a balance of 104 rather than 106.
    seconds(0.54); // 1.52 s: six coins have left, four have landed
    EXPECT_EQ(text(PACKET_LABEL), "+4");
    EXPECT_EQ(CoinsHelper::getCoins(), 104);
    EXPECT_EQ(counter->getComponent<Text>()->text, "104") << "the counter follows every coin";
    // This stops between the last landing and the hiding of the packet, so the label is already
    // empty while the packet is still active.
    seconds(0.62); // 2.14 s: the last coin landed at 2.1 s, the packet goes at 2.2 s
    EXPECT_EQ(text(PACKET_LABEL), "");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
    EXPECT_TRUE(object(PACKET)->activeSelf());
    seconds(0.1);
    EXPECT_FALSE(object(PACKET)->activeSelf());
    rt().loadSceneNow("MainScene");
    EXPECT_EQ(CoinsHelper::getCoins(), 110) << "nothing more is paid on leaving";
}

TEST_F(FinishGameSceneTest, nextDuringTheFlightStartsTheSameThemeWithTheFullGrant) {
    show(4000, 0, 100);
    // At 1.36 s some coins have landed and others have not; the two assertions below guard that,
    // since the test proves nothing outside the flight.
    seconds(1.36);
    int during = CoinsHelper::getCoins();
    ASSERT_GT(during, 100);
    ASSERT_LT(during, 110) << "the flight must still be under way";
    ASSERT_NE(UiEvents::tap(object("ButtonNext")), nullptr);
    // The tap asks for the scene change and the next frame carries it out.
    frames(1, DT);
    EXPECT_EQ(rt().sceneName(), "GameScene");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
    EXPECT_EQ(GamePref::getGameMode(), THEME);
    // The next game keeps the theme but starts from zero points.
    EXPECT_EQ(GamePref::getPoints(), 0);
    // 120 frames are 2.4 s, longer than the rest of the flight, so a coin that outlived its scene
    // would show up in the balance.
    frames(120, DT);
    EXPECT_EQ(CoinsHelper::getCoins(), 110) << "coins cut off in flight are not paid twice";
}

TEST_F(FinishGameSceneTest, anUnreadableLabelStopsTheCoinsAndLeavingPaysTheRest) {
    show(4000, 0, 100);
    seconds(0.5);
    // Changed at 0.5 s, before the first coin leaves, so the first coin to go meets a label that
    // is not a number.
    object(PACKET_LABEL)->getComponent<Text>()->text = "lots";
    seconds(2.5);
    EXPECT_EQ(CoinsHelper::getCoins(), 101) << "the coin that read the label still pays";
    EXPECT_TRUE(object(PACKET)->activeSelf()) << "the sequence stopped before hiding the packet";
    // One of the ten coins was paid, and leaving adds the other nine: 101 + 9 = 110.
    rt().loadSceneNow("MainScene");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
}

TEST_F(FinishGameSceneTest, aBalanceAtTheTopOfTheRangeStopsThereWithoutOverflow) {
    const int top = std::numeric_limits<int>::max();
    // There is room for three of the ten coins, so both the landing coins and the payment on
    // leaving have to respect the limit.
    show(4000, 0, top - 3);
    seconds(1.3); // some coins have landed
    rt().loadSceneNow("MainScene");
    EXPECT_EQ(CoinsHelper::getCoins(), top);
}

TEST_F(FinishGameSceneTest, themeTilesShowEveryThemesBest) {
    for (int t = 1; t <= 7; ++t)
        Prefs::setInt(GamePref::bestScoreKey(t), 1000 * t);
    // The stored best for history was 3000 from the loop; this game raises it, so its tile must
    // show the new value and not the one from before.
    show(4500, 3000, 0); // history: 4500 beats 3000
    frames(1, DT);       // the tiles fill in before their first frame
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(text("ThemesHolder/Themes/Tile" + std::to_string(t) + "/Score"),
                  std::to_string(t == THEME ? 4500 : 1000 * t))
            << "theme " << t;
    auto* finish = rt().find("Canvas")->getComponent<CanvasFinish>();
    ASSERT_NE(finish, nullptr);
    Image* tile = object("ThemesHolder/Themes/Tile5")->getComponent<Image>();
    EXPECT_EQ(tile->color, finish->getColor(5));
    // The hero panel takes the colour of the theme that was played.
    EXPECT_EQ(object("HeroHolder/Hero")->getComponent<Image>()->color, finish->getColor(THEME));
    EXPECT_EQ(finish->getColor(0), finish->getColor(7)) << "any other value is all themes";
    // A theme number outside the known range falls back to the sprite of theme 7.
    EXPECT_EQ(finish->getSpriteTema(42), finish->getSpriteTema(7));
}

TEST_F(FinishGameSceneTest, buttonsOpenTheThemesBoardsAndTheBackKeyGoesHome) {
    show(100, 0, 0);
    frames(1, DT);
    UiEvents::tap(object("Actions/ButtonLeaderBoard"));
    UiEvents::tap(object("Actions/ButtonAchievements"));
    EXPECT_EQ(games->leaderboardScreens, 1);
    EXPECT_EQ(games->achievementScreens, 1);
    // The phrase holds the placeholder twice, so replacing just the first one would fail here.
    EXPECT_EQ(CanvasFinish::shareMessage(),
              "Play " + Application::productName() + " with me! " + Application::productName());
    // The key press is handled during the following frame, not at the call.
    Input::press(Key::Escape);
    frames(1, DT);
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(FinishGameSceneTest, verdictPhrasesFollowTheInterfaceLanguage) {
    // Saving the language rebuilds the phrase lists, so the phrase asked for next is already
    // Spanish.
    Idioma::saveIdioma("es");
    std::string es = Frases::getStringMal();
    EXPECT_EQ(es.substr(0, 4), "mal ") << es;
    EXPECT_EQ(Frases::fraseMuyBien.size(), 7u);
    EXPECT_EQ(Frases::fraseRegular.size(), 4u);
    EXPECT_EQ(Frases::fraseMal.size(), 5u);
    Idioma::saveIdioma("en");
    std::string en = Frases::getStringMuyBien();
    EXPECT_EQ(en.substr(0, 6), "great ") << en;
    // The English call above asked for another group, so this shows that the rebuild does not wait
    // for a group to be used. The list also keeps the order of the table's numbers.
    EXPECT_EQ(Frases::fraseMal.front(), "bad 1") << "every group is rebuilt on a change";
}

} // namespace
