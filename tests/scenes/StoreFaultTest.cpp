// Whole games on a preferences file that cannot be written: the store goes on in
// memory, the player is told once, and the game reaches its results.
#include "SceneFixture.h"
#include "framework/app/PrefsNotice.h"
#include "framework/util/Util.h"
#include "game/state/GamePref.h"
#include "support/DamagedStoreFiles.h"
#include "support/FaultVfs.h"

namespace {
class StoreFaultTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        FaultVfs::install();
        PrefsNotice::resetForTests();
    }
    void TearDown() override {
        Prefs::setDegradedHandler(nullptr);
        Prefs::setReplacedHandler(nullptr);
        Prefs::useMemory();
        FaultVfs::reset();
        PrefsNotice::resetForTests();
        SceneFixture::TearDown();
    }
    std::string file() const { return (dataDir / "prefs.db").string(); }

    // Runs frames and notes whether the notice was on screen in any of them.
    void play(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) {
            frames(1);
            for (SceneObject* t : rt().findAllWithTag(Util::TOAST_TAG))
                if (SceneObject* label = t->findChild("Toast/TextToast"))
                    noticeSeen |= label->getComponent<Text>()->text == noticeText();
        }
    }
    static std::string noticeText() { return Idioma::getText(PrefsNotice::TEXT_TAG); }

    // Ten right answers from the main scene; `atLevel` runs before the answer of each.
    void wholeGame(const std::function<void(int level)>& atLevel) {
        startGame();
        for (int level = 1; level <= 10; ++level) {
            play(0.5);
            ASSERT_EQ(rt().sceneName(), "GameScene");
            ASSERT_EQ(text("Canvas/TopBar/TextNivell"), std::to_string(level) + "/10")
                << "the game must not stay on one level";
            atLevel(level);
            int right = correctIndex();
            ASSERT_GE(right, 0);
            tap("Canvas/buttonAnswer" + std::to_string(right + 1));
            play(2.6);
        }
        play(1);
        EXPECT_EQ(rt().sceneName(), "FinishGameScene");
        EXPECT_GT(GamePref::getPoints(), 9000) << "ten right answers are counted";
    }
    bool noticeSeen = false;
};
} // namespace

TEST_F(StoreFaultTest, TheDiskFillsUpMidGame) {
    Prefs::open(file(), FaultVfs::NAME);
    ASSERT_FALSE(Prefs::store().isDegraded());
    wholeGame([&](int level) {
        if (level == 4) FaultVfs::failWritesAfter(0);
    });
    EXPECT_GT(FaultVfs::failures(), 0);
    EXPECT_TRUE(Prefs::store().isDegraded());
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(PrefsNotice::shown(), 1);
    EXPECT_NE(noticeText(), PrefsNotice::TEXT_TAG) << "the notice has a translation";
}

TEST_F(StoreFaultTest, AReadOnlyStore) {
    {
        PreferencesStore before(file());
        before.setInt("game_coins", 300);
        before.setInt(AppParams::firtsTimeCoins, 1);
        before.setString(Idioma::IDIOMA, "en");
    }
    FaultVfs::setReadOnly(true);
    Prefs::open(file(), FaultVfs::NAME);
    ASSERT_TRUE(Prefs::store().isDegraded()) << "the test write at open finds it out";
    wholeGame([](int) {});
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(PrefsNotice::shown(), 1);
    EXPECT_GE(CoinsHelper::getCoins(), 300) << "the coins stored before are still there";
}

// A damaged preferences file found at start: kept beside a fresh one, the player told
// once in their language, and the fresh file keeps the game.
TEST_F(StoreFaultTest, ADamagedStoreIsSetAsideAndTheGameSavesAgain) {
    damaged::write(file(), damaged::Kind::BrokenPages);
    const std::string before = damaged::content(file());
    Prefs::open(file());
    ASSERT_FALSE(Prefs::store().replacedAs().empty());
    wholeGame([](int) {});
    EXPECT_EQ(PrefsNotice::replacedShown(), 1);
    EXPECT_EQ(PrefsNotice::shown(), 0);
    EXPECT_NE(Idioma::getText(PrefsNotice::REPLACED_TAG), PrefsNotice::REPLACED_TAG);
    EXPECT_TRUE(damaged::content(Prefs::store().replacedAs()) == before)
        << "the damaged file is kept as it was";
    EXPECT_EQ(damaged::keptBeside(dataDir, "prefs.db.corrupt-").size(), 1u);
    const int32_t points = GamePref::getPoints();
    Prefs::open(file());
    EXPECT_TRUE(Prefs::store().replacedAs().empty());
    EXPECT_EQ(GamePref::getPoints(), points) << "the fresh file keeps what the game stored";
}
