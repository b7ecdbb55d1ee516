/*
 * Checks what a start writes to the store at creation and what it writes in the first frame. Each
 * test loads a Canvas holding the start component, a coin counter and its label, advances frames
 * as needed, then reads the language and balance back through Idioma and CoinsHelper. Stored
 * values outlive a scene load, so loading the same scene again plays a later start of the same
 * installation.
 */
#include "engine/ui/Text.h"
#include "framework/app/App.h"
#include "framework/i18n/Idioma.h"
#include "support/FrameworkFixture.h"

namespace {

class StartupTest : public FrameworkFixture {
  protected:
    void startScene(bool debug = true) {
        // Registered once per runtime: the debug value captured by the first call is the one later
        // loads use.
        if (!rt().hasScene("MainScene"))
            rt().registerScene("MainScene", [debug](Runtime& r) {
                SceneObject* c = r.createObject("Canvas");
                c->addComponent<App>()->isDebugZelvo = debug;
                Text* t = c->createChild("TextCoins")->addComponent<Text>();
                c->addComponent<CoinsHelper>()->TextCoins = t;
            });
        rt().loadSceneNow("MainScene");
    }
};

TEST_F(StartupTest, FirstStartStoresTheLanguageOnCreationThenGrants250CoinsBeforeTheFirstFrame) {
    Application::setSystemLanguageForTests("Spanish");
    ASSERT_FALSE(Idioma::isSavedIdioma());
    startScene();
    // Created, not yet started: the language is there, the coins are not.
    EXPECT_TRUE(Idioma::isSavedIdioma());
    EXPECT_EQ(Idioma::getIdioma(), "es");
    EXPECT_EQ(Idioma::getText("close"), "Cerrar") << "the table of the stored language is loaded";
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_TRUE(App::isFirstCoins());

    frames(1);
    EXPECT_EQ(CoinsHelper::getCoins(), 250);
    EXPECT_FALSE(App::isFirstCoins());
    EXPECT_EQ(rt().find("TextCoins")->getComponent<Text>()->text, "250");
}

TEST_F(StartupTest, CoinsAreGrantedOncePerInstallationAndTheLanguageIsNeverReplaced) {
    Application::setSystemLanguageForTests("Spanish");
    startScene();
    frames(1);
    // Leaves 250 - 40 = 210, so a repeated grant would show as at least 460 instead of hiding
    // behind an unchanged 250.
    CoinsHelper::downCoins(40);

    Application::setSystemLanguageForTests("French");
    for (int i = 0; i < 2; ++i) {
        startScene();
        frames(1);
    }
    EXPECT_EQ(CoinsHelper::getCoins(), 210);
    EXPECT_EQ(Idioma::getIdioma(), "es");

    // A cleared store is a new installation.
    Prefs::deleteAll();
    startScene();
    frames(1);
    EXPECT_EQ(CoinsHelper::getCoins(), 250);
    EXPECT_EQ(Idioma::getIdioma(), "fr");
}

TEST_F(StartupTest, TheLoggingSwitchFollowsTheStartComponent) {
    startScene(false);
    EXPECT_FALSE(Logs::isDebug);
    LogCapture log;
    Logs::error("hidden");
    EXPECT_FALSE(log.contains("hidden"));
}
} // namespace
