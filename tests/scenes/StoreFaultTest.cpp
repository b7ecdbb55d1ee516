// Whole games on a preferences file that cannot be written: the store goes on in
// memory, the player is told once, and the game reaches its results.
#include "SceneFixture.h"
#include "framework/app/PrefsNotice.h"
#include "framework/util/Util.h"
#include "game/state/GamePref.h"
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
