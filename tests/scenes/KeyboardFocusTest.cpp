// Every scene and dialog played by keyboard alone: Tab walks every button a tap can
// reach (and only those, a dialog keeping the focus to itself), Shift+Tab walks back,
// the focus starts on the most likely button, and Enter activates the focused one.
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/UiEvents.h"
#include "framework/coins/CoinsHelper.h"
#include "frontends/headless/ScriptRunner.h"
#include "game/questions/DataBaseAccess.h"
#include "game/state/GamePref.h"
#include "render/FrameRenderer.h"
#include "scenes/SceneFixture.h"
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
class KeyboardFocusTest : public SceneFixture {
  protected:
    std::string focusedPath() {
        Button* b = FocusManager::focused();
        return b ? b->sceneObject()->path() : "";
    }
    void key(Key k, bool shift = false) {
        Input::setShift(shift);
        Input::press(k);
        frames(1);
    }
    // What a tap can reach, worked out apart from the focus: interactable buttons whose
    // centre a tap lands on, those of the topmost modal canvas only while one is open.
    std::set<std::string> tappable() {
        Canvas* modal = nullptr;
        for (auto* c : rt().findObjectsOfType<Canvas>())
            if (c->modal && c->isActiveAndEnabled() && (!modal || c->sortOrder >= modal->sortOrder))
                modal = c;
        std::set<std::string> out;
        for (Button* b : rt().findObjectsOfType<Button>()) {
            SceneObject* o = b->sceneObject();
            if (!b->isActiveAndEnabled() || !b->interactable()) continue;
            if (UiEvents::handlerAt(o->worldRect().center()) != o) continue;
            if (modal && o->getComponentInParent<Canvas>() != modal &&
                o->path().rfind(modal->sceneObject()->path() + "/", 0) != 0)
                continue;
            out.insert(o->path());
        }
        return out;
    }
    // Walks the focus with Tab all the way round, then back with Shift+Tab.
    void walk(const std::string& where, const std::string& start) {
        std::set<std::string> want = tappable();
        ASSERT_FALSE(want.empty()) << where;
        EXPECT_EQ(focusedPath(), start) << where << ": where the focus starts";
        std::vector<std::string> order{focusedPath()};
        for (size_t i = 0; i < want.size(); ++i) {
            key(Key::Tab);
            order.push_back(focusedPath());
        }
        EXPECT_EQ(order.back(), order.front()) << where << ": Tab comes round";
        order.pop_back();
        EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), want) << where;
        EXPECT_EQ(order.size(), want.size()) << where << ": each button once";
        for (size_t i = order.size(); i-- > 0;) {
            key(Key::Tab, true);
            EXPECT_EQ(focusedPath(), order[i]) << where << ": Shift+Tab walks back";
        }
        // Enter and Space act on every one of them as a tap would; its own listeners are
        // set aside so the walk stays on this screen.
        for (size_t i = 0; i < order.size(); ++i) {
            Button* b = FocusManager::focused();
            ASSERT_NE(b, nullptr) << where;
            int clicks = 0;
            b->removeAllListeners();
            b->addListener([&clicks] { ++clicks; });
            key(i % 2 ? Key::Space : Key::Enter);
            EXPECT_EQ(clicks, 1) << where << ": " << order[i];
            key(Key::Tab);
        }
    }
};
} // namespace

TEST_F(KeyboardFocusTest, EveryScreenWalksEveryButtonAndStartsOnTheLikelyOne) {
    struct Screen {
        const char* scene;
        const char* opener; // the button that opens a dialog over it, or ""
        const char* start;
    };
    const Screen screens[] = {
        {"MainScene", "", "Canvas/Themes/ButtonThemescience"},
        {"GameScene", "", "Canvas/buttonAnswer1"},
        {"FinishGameScene", "", "Canvas/ButtonNext"},
        {"Shop", "", ""},
        {"MainScene", "Canvas/TopBar/ButtonLanguage", ""},
        {"MainScene", "Canvas/TopBar/ButtonMenu", ""},
    };
    for (const Screen& s : screens) {
        GamePref::saveGameMode(1);
        GamePref::saveNivell(1);
        rt().loadSceneNow(s.scene);
        seconds(4); // tiles slid in, the day's gift landed
        std::string where = s.scene;
        if (*s.opener) {
            tap(s.opener);
            seconds(1);
            where += " with a dialog";
        }
        std::string start = *s.start ? s.start : [&] {
            auto r = FocusManager::reachable();
            return r.empty() ? std::string() : r.front()->sceneObject()->path();
        }();
        walk(where, start);
    }
}

// The script's keys as a player types them: 5 the 50:50, 6 the new question, Tab and
// Shift+Tab the focus, Enter on the results the next game; a focus ring is drawn.
TEST_F(KeyboardFocusTest, ScriptKeysPlayTheHelpsMoveTheFocusAndGoOnFromTheResults) {
    startGame();
    CoinsHelper::saveCoins(40);
    std::ostringstream out, err;
    ScriptRunner script(out, err);
    ASSERT_TRUE(script.execute("key 5")) << script.lastError();
    EXPECT_EQ(CoinsHelper::getCoins(), 20);
    int removed = 0;
    for (int i = 0; i < 4; ++i)
        removed += !answer(i)->interactable();
    EXPECT_EQ(removed, 2);
    std::string before = DataBaseAccess::getPreguntaActual();
    ASSERT_TRUE(script.execute("key 6")) << script.lastError();
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), before);

    EXPECT_EQ(focusedPath(), "Canvas/buttonAnswer1");
    ASSERT_TRUE(script.execute("key tab")) << script.lastError();
    EXPECT_EQ(focusedPath(), "Canvas/buttonAnswer2");
    ASSERT_TRUE(script.execute("key shift+tab")) << script.lastError();
    EXPECT_EQ(focusedPath(), "Canvas/buttonAnswer1");
    ASSERT_TRUE(script.execute("key down")) << script.lastError();
    EXPECT_EQ(focusedPath(), "Canvas/buttonAnswer2");
    EXPECT_FALSE(script.execute("key shift+5"));

    script.setRenderer([] { return renderCurrentFrame(); });
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    ASSERT_TRUE(script.execute("shot " + (dir / "focus_ring.png").string())) << script.lastError();
    // The ring shows: the pixel just outside the focused answer is gold, not background.
    auto frame = renderCurrentFrame();
    ASSERT_TRUE(frame);
    RectF r = answer(1)->sceneObject()->worldRect();
    const uint8_t* px = frame->at(int(r.center().x), int(r.y - 7));
    EXPECT_GT(int(px[0]), 200);
    EXPECT_GT(int(px[1]), 160);

    GamePref::saveNivell(10);
    rt().loadSceneNow("FinishGameScene");
    seconds(4);
    ASSERT_TRUE(script.execute("key enter")) << script.lastError();
    frames(2);
    EXPECT_EQ(rt().sceneName(), "GameScene");
}
