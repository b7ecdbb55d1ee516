// Quitting the game while the results screen pays its coins, through the headless
// front end as a script (or a closed window) ends the run.
#include "SceneFixture.h"
#include "frontends/Frontends.h"
#include "game/state/GamePref.h"
#include "services/ads/HouseAdOverlay.h"
#include <fstream>

namespace {
using ResultsQuitTest = SceneFixture;

// The coins fly one by one from 1 s on; whatever has not landed when the player quits
// is paid as the screen goes, as it is when the player leaves for another scene.
TEST_F(ResultsQuitTest, QuittingOnTheResultsScreenStillPaysAllTheGamesCoins) {
    struct Case {
        const char* what;
        const char* script;
        bool adOpen;
    };
    const Case cases[] = {
        {"quit at once", "wait 0.05\nquit\n", false},
        {"quit with two coins landed", "wait 1.3\nquit\n", false},
        {"quit with five coins landed", "wait 1.6\nquit\n", false},
        {"the script ends without quit", "wait 1.3\n", false},
        {"quit while the house advertisement is open", "wait 1.6\nquit\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        GamePref::saveGameMode(3);
        GamePref::savePoints(4000);
        CoinsHelper::saveCoins(100);
        // The interstitial before the results is up over them and stops game time.
        if (c.adOpen) {
            ASSERT_NE(HouseAdOverlay::open({}, "house", nullptr, nullptr), nullptr);
        }
        std::string script = (dataDir / "quit.script").string();
        std::filesystem::create_directories(dataDir);
        std::ofstream(script) << c.script;
        FrontendOptions o;
        o.script = script;
        o.firstScene = "FinishGameScene";
        EXPECT_EQ(runHeadless(o), 0);
        EXPECT_EQ(CoinsHelper::getCoins(), 110);
        EXPECT_TRUE(rt().roots().empty()) << "the run ended with everything destroyed";
    }
}
} // namespace
