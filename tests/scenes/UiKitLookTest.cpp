#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Style.h"
#include "framework/util/Util.h"
#include "services/ads/ConsentFormOverlay.h"
#include "services/ads/HouseAdOverlay.h"
#include "services/ads/HouseBannerOverlay.h"
#include "services/ads/HouseVideoOverlay.h"
#include "services/games/GamesScreens.h"
#include <functional>

// Every scene and overlay is built from the one UI kit, so they share its looks: every
// rounded card is nine-sliced, and every canvas takes its place from the one draw order.
namespace {
class UiKitLookTest : public SceneFixture {
  protected:
    // Rounded images under `root` that are not nine-sliced (a filled bar is a bar, not a card).
    static std::vector<std::string> unslicedCards(SceneObject* root) {
        std::vector<std::string> out;
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            if (auto* img = o->getComponent<Image>();
                img && img->cornerRadius > 0 && img->type == Image::Type::Simple)
                out.push_back(o->path());
            for (auto& c : o->children())
                walk(c.get());
        };
        walk(root);
        return out;
    }
};

TEST_F(UiKitLookTest, EveryCardOfEverySceneAndOverlayIsNineSliced) {
    for (const char* scene : {"MainScene", "GameScene", "FinishGameScene"}) {
        rt().loadSceneNow(scene);
        frames(2);
        for (SceneObject* root : rt().roots())
            EXPECT_EQ(unslicedCards(root), std::vector<std::string>{}) << scene;
    }
    Util::showToast(nullptr, "hello", 1);
    GamesScreens::Screen screen;
    screen.title = "Leaderboards";
    screen.rows.push_back(
        {"Row", "Science", "No score yet", [](GamesOverlay&) {}, [](GamesOverlay&) {}});
    GamesOverlay* games = GamesScreens::show(screen);
    HouseAdOverlay* ad = HouseAdOverlay::open(AdStandInSettings{}, "house ad", nullptr, nullptr);
    for (SceneObject* root :
         {rt().findWithTag(Util::TOAST_TAG), games->sceneObject(), ad->sceneObject()}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(unslicedCards(root), std::vector<std::string>{}) << root->name();
    }

    // Bottom to top: the scene, the games screens, a toast, the house advertisement.
    struct Place {
        SceneObject* root;
        int order;
    };
    const Place places[] = {{rt().find("Canvas"), Style::ORDER_SCENE},
                            {games->sceneObject(), Style::ORDER_GAMES_OVERLAY},
                            {rt().findWithTag(Util::TOAST_TAG), Style::ORDER_TOAST},
                            {ad->sceneObject(), Style::ORDER_HOUSE_AD}};
    for (const Place& p : places)
        EXPECT_EQ(p.root->getComponent<Canvas>()->sortOrder, p.order) << p.root->name();
    static_assert(Style::ORDER_SCENE < Style::ORDER_GAMES_OVERLAY &&
                  Style::ORDER_GAMES_OVERLAY < Style::ORDER_TOAST &&
                  Style::ORDER_TOAST < Style::ORDER_HOUSE_AD);
    ad->close();
    games->close();
    frames(1);
}

TEST_F(UiKitLookTest, TheAdOverlaysAreNineSlicedAndTakeTheirPlaceInTheDrawOrder) {
    rt().loadSceneNow("MainScene");
    frames(2);
    SceneObject* banner =
        HouseBannerOverlay::open({}, Style::BANNER_HEIGHT, false, nullptr)->sceneObject();
    SceneObject* video = HouseVideoOverlay::open({}, nullptr)->sceneObject();
    SceneObject* form = ConsentFormOverlay::open({}, nullptr)->sceneObject();
    // Bottom to top: the banner over the scene, below the games screens and toasts; the
    // rewarded video over a house advertisement; the consent form over everything.
    const std::pair<SceneObject*, int> places[] = {{banner, Style::ORDER_BANNER},
                                                   {video, Style::ORDER_HOUSE_VIDEO},
                                                   {form, Style::ORDER_CONSENT}};
    for (auto& [root, order] : places) {
        EXPECT_EQ(unslicedCards(root), std::vector<std::string>{}) << root->name();
        EXPECT_EQ(root->getComponent<Canvas>()->sortOrder, order) << root->name();
    }
    static_assert(Style::ORDER_SCENE < Style::ORDER_BANNER &&
                  Style::ORDER_BANNER < Style::ORDER_GAMES_OVERLAY &&
                  Style::ORDER_HOUSE_AD < Style::ORDER_HOUSE_VIDEO &&
                  Style::ORDER_HOUSE_VIDEO < Style::ORDER_CONSENT);
    EXPECT_FALSE(banner->getComponent<Canvas>()->modal) << "the scene goes on under the banner";
    EXPECT_TRUE(video->getComponent<Canvas>()->modal);
    EXPECT_TRUE(form->getComponent<Canvas>()->modal);
    // The strip covers no button of the main scene.
    banner->setActive(true);
    RectF strip = banner->findChild("Strip")->worldRect();
    for (Button* b : rt().findObjectsOfType<Button>()) {
        SceneObject* top = b->sceneObject();
        while (top->parent())
            top = top->parent();
        if (top != rt().find("Canvas")) continue; // the scene's own buttons
        RectF r = b->sceneObject()->worldRect();
        EXPECT_TRUE(r.y + r.h <= strip.y) << b->sceneObject()->path();
    }
    for (SceneObject* o : {banner, video, form})
        rt().destroy(o);
    frames(1);
}
} // namespace
