/*
 * Pins down how game state is kept in Prefs: the exact key names, the defaults, and which values
 * depend on theme or language. Points and best scores are kept per theme and language, the level
 * per language, and the theme itself once for all. The getters and setters build their keys from
 * the current theme and the "IDIOMA" preference at the time of the call, so the tests set these
 * first. Changing a key would cut players off from their saved data.
 */
#include "game/state/GamePref.h"
#include "support/SpineFixture.h"

namespace {
class GamePrefTest : public SpineFixture {};

TEST_F(GamePrefTest, EmptyStoreReadsDefaults) {
    EXPECT_EQ(GamePref::getGameMode(), 0);
    EXPECT_EQ(GamePref::getNivell(), 0);
    EXPECT_EQ(GamePref::getPoints(), 0);
    for (int t = 0; t <= 7; ++t)
        EXPECT_EQ(GamePref::getBestScore(t), 0);
    // Without an argument the best score is that of the current theme, here the default 0.
    EXPECT_EQ(GamePref::getBestScore(), 0);
}

TEST_F(GamePrefTest, KeysAreStoredExactlyAsTheGameAlwaysHas) {
    struct Case {
        const char* language;
        int32_t theme;
        const char* pointsKey;
        const char* bestKey;
        const char* levelKey;
    };
    // The number in the best-score key is twice the theme: 3 gives "6es" and 7 gives "14en". The
    // level key carries no theme.
    const Case cases[] = {
        {"es", 3, "POINTS_TEMA_GAME3es", "6es", "NIVELL_GAMEes"},
        {"en", 7, "POINTS_TEMA_GAME7en", "14en", "NIVELL_GAMEen"},
        {"en", 1, "POINTS_TEMA_GAME1en", "2en", "NIVELL_GAMEen"},
        {"ca", 0, "POINTS_TEMA_GAME0ca", "0ca", "NIVELL_GAMEca"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointsKey);
        // Rows 2 and 3 share a level key, and a value left from an earlier row could hide a failed
        // write.
        Prefs::deleteAll();
        // The language comes after the wipe, which would remove it, and before the saves, whose
        // keys end in it.
        Prefs::setString("IDIOMA", c.language);
        GamePref::saveGameMode(c.theme);
        GamePref::savePoints(1234);
        GamePref::saveNivell(5);
        GamePref::saveBestScore(4321);
        EXPECT_EQ(Prefs::getInt("game_mode"), c.theme);
        EXPECT_EQ(Prefs::getInt(c.pointsKey), 1234);
        EXPECT_EQ(Prefs::getInt(c.levelKey), 5);
        EXPECT_EQ(Prefs::getInt(c.bestKey), 4321);
        EXPECT_EQ(GamePref::getBestScore(c.theme), 4321);
    }
}

TEST_F(GamePrefTest, BestScoreOnlyGrows) {
    GamePref::saveGameMode(GamePref::TEMA_2_ARTE_LITERATURA);
    GamePref::saveBestScore(0);
    // 0 does not beat the default best of 0, so no key is made. Theme 2 in English gives "4en".
    EXPECT_FALSE(Prefs::hasKey("4en")) << "a first game of 0 points stores nothing";
    GamePref::saveBestScore(3000);
    GamePref::saveBestScore(3000);
    GamePref::saveBestScore(2000);
    EXPECT_EQ(GamePref::getBestScore(), 3000);
    GamePref::saveBestScore(3001);
    EXPECT_EQ(GamePref::getBestScore(), 3001);
}

TEST_F(GamePrefTest, EachLanguageKeepsItsOwnGame) {
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    GamePref::savePoints(500);
    GamePref::saveNivell(4);
    // The switch moves no data; it makes the same getters look under other keys, which are still
    // empty.
    Prefs::setString("IDIOMA", "es");
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getNivell(), 0);
    EXPECT_EQ(GamePref::getGameMode(), 3) << "the theme is not kept per language";
    Prefs::setString("IDIOMA", "en");
    EXPECT_EQ(GamePref::getPoints(), 500);
    EXPECT_EQ(GamePref::getNivell(), 4);
}

TEST_F(GamePrefTest, ProgressIsOneHashByte) {
    // 0x23 is the character '#', the same byte that saveProgress is given below and writes to the
    // log.
    EXPECT_EQ(GamePref::getProgress(), std::vector<uint8_t>{0x23});
    LogCapture log;
    GamePref::saveProgress({'#'});
    EXPECT_TRUE(log.contains(Log::Level::Info, "#"));
    EXPECT_EQ(GamePref::getGameMode(), 0);
}
} // namespace
