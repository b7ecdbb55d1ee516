/*
 * Covers moving between scenes and the helpers that scenes share: the new-game path, the back key
 * and button, singletons and prefabs. A new game first runs the stored step, while the old scene
 * is still loaded and no ad has been shown; the interstitial and the scene change follow. Scene
 * changes and object removal are looked at after a call to frames(), which gives them a frame in
 * which to take effect.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scenes/BackButton.h"
#include "framework/scenes/Prefab.h"
#include "framework/scenes/Singleton.h"
#include "support/FrameworkFixture.h"

namespace {

class SceneNavigationTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Targets for the navigation calls; their builders are empty because only the scene name
        // is checked.
        for (const char* name : {"GameScene", "FinishGameScene", "Shop"})
            rt().registerScene(name, [](Runtime&) {});
    }
};

TEST_F(SceneNavigationTest, NewGameStoresTheGameThenAsksTheOneTimeInterstitialThenChangesScene) {
    FullBanner* fb = sceneWithPacer();
    fb->isAdmobReady();
    frames(1);

    // A step that never ran would leave the -1 defaults and fail the checks.
    struct Seen {
        int game = -1;
        std::string scene;
        int adsShownBefore = -1;
    } seen;
    SceneManagerZelvo::setNewGameStep([&](int game) {
        // Takes the state at the moment the step runs; read after goToScene() it would already
        // include the interstitial.
        seen = {game, rt().sceneName(), ads->shows()};
    });

    SceneManagerZelvo::goToScene(3);
    EXPECT_EQ(seen.game, 3);
    EXPECT_EQ(seen.scene, "MainScene") << "the new game is stored before the scene changes";
    EXPECT_EQ(seen.adsShownBefore, 0) << "the new game is stored before the interstitial";
    EXPECT_EQ(ads->shows(), 1);
    frames(1);
    EXPECT_EQ(SceneManagerZelvo::loadedLevelName(), "GameScene");

    // The next new game of the run gets no interstitial, ready or not.
    ads->ads.back()->handlers.onFullScreenClosed();
    frames(2);
    SceneManagerZelvo::goToScene(5);
    frames(1);
    EXPECT_EQ(seen.game, 5);
    EXPECT_EQ(ads->shows(), 1);
}

TEST_F(SceneNavigationTest, NewGameWithNoInterstitialReadyStillStoresAndChangesScene) {
    // Both sources stop filling before the scene is built, so no interstitial can get ready at its
    // start.
    ads->fill = false;
    mediation->fill = false;
    sceneWithPacer();
    int stored = 0;
    SceneManagerZelvo::setNewGameStep([&](int game) { stored = game; });
    SceneManagerZelvo::goToScene(7);
    frames(1);
    EXPECT_EQ(stored, 7);
    EXPECT_EQ(rt().sceneName(), "GameScene");
    EXPECT_FALSE(FullBanner::isShowed());
}

TEST_F(SceneNavigationTest, BackKeyAndBackButton) {
    struct Case {
        const char* what;
        bool quitOnBack;
        std::string scene;
        RuntimePlatform platform;
        bool withButton;
        bool clickButton; // else the back key
        std::string expectScene;
        bool expectQuit;
    } cases[] = {
        {"no scene set goes to the main scene", false, "", RuntimePlatform::LinuxPlayer, false,
         false, "MainScene", false},
        {"back to the given scene", false, "Shop", RuntimePlatform::LinuxPlayer, false, false,
         "Shop", false},
        {"the on-screen button does the same", false, "FinishGameScene",
         RuntimePlatform::LinuxPlayer, true, true, "FinishGameScene", false},
        {"the key works beside a button", false, "Shop", RuntimePlatform::AndroidPlayer, true,
         false, "Shop", false},
        {"quit on the main scene", true, "", RuntimePlatform::AndroidPlayer, false, false,
         "GameScene", true},
        {"quit does nothing in the editor", true, "", RuntimePlatform::OSXEditor, false, false,
         "GameScene", false},
        {"quit does nothing in the other editor", true, "", RuntimePlatform::WindowsEditor, true,
         true, "GameScene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own runtime and input state, so no scene or key press carries over
        // from the case before; the scenes are therefore registered again.
        Runtime::resetForTests();
        Input::resetForTests();
        Application::setPlatform(c.platform);
        for (const char* name : {"MainScene", "FinishGameScene", "Shop"})
            rt().registerScene(name, [](Runtime&) {});
        // Capturing c by reference works because the scene is loaded within the same turn of the
        // loop.
        rt().registerScene("GameScene", [&](Runtime& r) {
            SceneObject* canvas = r.createObject("Canvas");
            auto* back = canvas->addComponent<BackButton>();
            back->isQuitOnBack = c.quitOnBack;
            back->scene = c.scene;
            if (c.withButton) {
                SceneObject* b = canvas->createChild("ButtonBack");
                b->addComponent<Image>();
                back->ButtonBack = b->addComponent<Button>();
            }
        });
        rt().loadSceneNow("GameScene");
        frames(1);
        if (c.clickButton)
            rt().find("ButtonBack")->getComponent<Button>()->click();
        else
            Input::press(Key::Escape);
        frames(1);
        // A quit only sets a request, so the scene name stays GameScene in those cases.
        EXPECT_EQ(rt().sceneName(), c.expectScene);
        EXPECT_EQ(rt().quitRequested(), c.expectQuit);
    }
}

// An id of 0 marks an instance that mInstance() made itself, as the scenes below set 1 or 2.
struct Speaker : Singleton<Speaker> {
    int id = 0;
};

TEST_F(SceneNavigationTest, BackKeyWaitsWhileAnOverlayIsOpen) {
    rt().registerScene("MainScene", [](Runtime&) {});
    rt().registerScene("GameScene", [](Runtime& r) {
        r.createObject("Canvas")->addComponent<BackButton>();
        SceneObject* ad = r.createObject("Overlay");
        // The modal canvas is what holds the back key; deactivating its object is enough to free
        // it, without destroying it.
        ad->addComponent<Canvas>()->modal = true;
    });
    rt().loadSceneNow("GameScene");
    frames(1);
    Input::press(Key::Escape);
    frames(1);
    EXPECT_EQ(rt().sceneName(), "GameScene");
    rt().find("Overlay")->setActive(false); // the overlay closed
    Input::press(Key::Escape);
    frames(1);
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(SceneNavigationTest, DuplicateSingletonsAreAllDestroyedAndAFreshOneMade) {
    loadScene("MainScene", [](Runtime& r) {
        r.createObject("A")->addComponent<Speaker>()->id = 1;
        r.createObject("B")->addComponent<Speaker>()->id = 2;
    });
    LogCapture log;
    // With two candidates the lookup logs an error, destroys both and creates a new object named
    // after the type.
    Speaker* s = Speaker::mInstance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, 0) << "neither duplicate is kept";
    EXPECT_EQ(s->sceneObject()->name(), "Speaker");
    EXPECT_TRUE(log.contains(
        Log::Level::Error,
        "You have more than one Speaker in the scene. You only need 1, it's a singleton!"));
    // Destruction is checked a frame later, while the new instance is usable at once.
    frames(1);
    EXPECT_EQ(rt().find("A"), nullptr);
    EXPECT_EQ(rt().find("B"), nullptr);
    EXPECT_EQ(Speaker::mInstance(), s) << "the stored instance is reused";
}

TEST_F(SceneNavigationTest, SingletonFindsTheOneInTheSceneAndIsRemadeAfterItDies) {
    loadScene("MainScene",
              [](Runtime& r) { r.createObject("A")->addComponent<Speaker>()->id = 1; });
    Speaker* s = Speaker::mInstance();
    EXPECT_EQ(s->id, 1);
    // The stored pointer isn't handed out once its object is destroyed: the next call makes a new
    // instance, recognisable by id 0.
    rt().destroy(s->sceneObject());
    frames(1);
    Speaker* again = Speaker::mInstance();
    EXPECT_EQ(again->id, 0);
    EXPECT_EQ(Speaker::mInstance(), again);

    // Storing something that is not a Speaker stores none; the next read finds the
    // one in the scene again instead of making another.
    Speaker::mInstance(rt().createObject("Other")->addComponent<Image>());
    EXPECT_EQ(Speaker::mInstance(), again);
    EXPECT_EQ(rt().findObjectsOfType<Speaker>().size(), 1u);
}

TEST_F(SceneNavigationTest, PrefabKeepsTheWorldPositionUnderTheCanvas) {
    Resources::registerTemplate("Badge", [](SceneObject& root) { root.setRect(100, 200, 50, 50); });
    loadScene("MainScene", [](Runtime& r) {
        SceneObject* c = r.createObject("Canvas");
        // The canvas is offset and scaled by 2, so a position wrongly taken as local would not
        // come out at (100, 200).
        c->setRect(20, 40, 540, 960);
        c->scale = {2, 2};
    });
    SceneObject* canvas = rt().find("Canvas");
    SceneObject* badge = Prefab::create("Badge", canvas);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->parent(), canvas);
    EXPECT_FLOAT_EQ(badge->worldPosition().x, 100);
    EXPECT_FLOAT_EQ(badge->worldPosition().y, 200);
    // An unknown template gives null instead of an empty object.
    EXPECT_EQ(Prefab::create("NoSuchTemplate", canvas), nullptr);
}
} // namespace
