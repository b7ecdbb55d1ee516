#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Style.h"
#include "framework/util/Util.h"
#include "services/ads/HouseAdOverlay.h"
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
} // namespace
