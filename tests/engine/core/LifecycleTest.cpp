#include "support/EngineFixture.h"
#include <string>
#include <vector>

namespace {
std::vector<std::string> events;

// Records every lifecycle call as "name:step".
class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void onCreate() override { events.push_back(name + ":create"); }
    void onEnable() override { events.push_back(name + ":enable"); }
    void onStart() override { events.push_back(name + ":start"); }
    void onUpdate() override { events.push_back(name + ":update"); }
    void onFixedStep() override { events.push_back(name + ":fixed"); }
    void onLateUpdate() override { events.push_back(name + ":late"); }
    void onDisable() override { events.push_back(name + ":disable"); }
    void onDestroy() override { events.push_back(name + ":destroy"); }
    void onQuit() override { events.push_back(name + ":quit"); }
};

using Events = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
        rt().registerScene("A", [](Runtime& r) {
            SceneObject* a = r.createObject("a");
            a->addComponent<Recorder>("a1");
            a->addComponent<Recorder>("a2");
            SceneObject* child = a->createChild("child");
            child->addComponent<Recorder>("c");
            SceneObject* sleeping = r.createObject("sleeping");
            sleeping->addComponent<Recorder>("s");
            sleeping->setActive(false);
        });
        rt().registerScene("B",
                           [](Runtime& r) { r.createObject("b")->addComponent<Recorder>("b"); });
    }
};
} // namespace

TEST_F(LifecycleTest, SceneWakesEverythingBeforeAnythingStarts) {
    rt().loadSceneNow("A");
    EXPECT_EQ(events,
              (Events{"a1:create", "a1:enable", "a2:create", "a2:enable", "c:create", "c:enable"}));
    events.clear();
    frames(1, 0.02); // exactly one fixed step
    EXPECT_EQ(events,
              (Events{"a1:start", "a1:fixed", "a2:start", "a2:fixed", "c:start", "c:fixed",
                      "a1:update", "a2:update", "c:update", "a1:late", "a2:late", "c:late"}));
}

TEST_F(LifecycleTest, ActivationChangesOwnAndInherited) {
    rt().loadSceneNow("A");
    frames(1, 0.001);
    events.clear();
    SceneObject* a = rt().find("a");
    a->setActive(false); // the child goes inactive with it
    EXPECT_EQ(events, (Events{"a1:disable", "a2:disable", "c:disable"}));
    events.clear();
    a->findChild("child")->setActive(false);
    a->setActive(true); // the child stays inactive by its own flag
    EXPECT_EQ(events, (Events{"a1:enable", "a2:enable"}));
    events.clear();
    // An object that was never active is created on its first activation and
    // started before its first update, not again after that.
    rt().roots()[1]->setActive(true);
    frames(1, 0.001);
    EXPECT_EQ(events, (Events{"s:create", "s:enable", "a1:update", "a2:update", "s:start",
                              "s:update", "a1:late", "a2:late", "s:late"}));
    events.clear();
    a->getComponent<Recorder>()->setEnabled(false);
    a->getComponent<Recorder>()->setEnabled(true);
    EXPECT_EQ(events, (Events{"a1:disable", "a1:enable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    rt().loadSceneNow("A");
    frames(1, 0.001);
    events.clear();
    SceneObject* a = rt().find("a");
    Ref<SceneObject> ref(a);
    rt().destroy(a);
    EXPECT_TRUE(ref);
    frames(1, 0.001);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events, (Events{"a1:update", "a2:update", "c:update", "a1:late", "a2:late", "c:late",
                              "a1:disable", "a1:destroy", "a2:disable", "a2:destroy", "c:disable",
                              "c:destroy"}));
    EXPECT_EQ(rt().find("a"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndQuitReachesActiveObjects) {
    rt().loadSceneNow("A");
    frames(1, 0.001);
    SceneObject* a = rt().find("a");
    rt().keepOnLoad(a);
    events.clear();
    EXPECT_TRUE(rt().loadScene("B"));
    EXPECT_EQ(rt().sceneName(), "A"); // carried out at the end of the frame
    frames(1, 0.001);
    EXPECT_EQ(rt().sceneName(), "B");
    EXPECT_EQ(events, (Events{"a1:update", "a2:update", "c:update", "a1:late", "a2:late", "c:late",
                              "b:create", "b:enable"}));
    EXPECT_NE(rt().find("a/child"), nullptr);
    events.clear();
    rt().quit();
    EXPECT_EQ(events, (Events{"b:quit", "a1:quit", "a2:quit", "c:quit"}));
}

TEST_F(LifecycleTest, UnknownSceneKeepsTheCurrentOneAndSaysSo) {
    rt().loadSceneNow("A");
    LogCapture log;
    EXPECT_FALSE(rt().loadScene("Nowhere"));
    frames(1, 0.001);
    EXPECT_EQ(rt().sceneName(), "A");
    EXPECT_TRUE(log.contains(Log::Level::Error, "Scene 'Nowhere' is not registered"));
}

TEST_F(LifecycleTest, SearchesByNamePathTagAndType) {
    rt().loadSceneNow("A");
    SceneObject* child = rt().find("a/child");
    ASSERT_NE(child, nullptr);
    child->setTag("Toast");
    EXPECT_EQ(rt().find("child"), child);
    EXPECT_EQ(rt().findWithTag("Toast"), child);
    EXPECT_EQ(rt().find("sleeping"), nullptr); // inactive objects are not found by name
    EXPECT_EQ(rt().findObjectsOfType<Recorder>().size(), 3u);
    child->setActive(false);
    EXPECT_EQ(rt().find("a/child"), nullptr);
    EXPECT_EQ(rt().find("a")->findChild("child"), child); // a path below an object sees all
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsUpdate) {
    rt().loadSceneNow("B");
    frames(1, 0.001);
    events.clear();
    rt().find("b")->addComponent<Recorder>("late");
    EXPECT_EQ(events, (Events{"late:create", "late:enable"}));
    events.clear();
    frames(1, 0.001);
    EXPECT_EQ(events, (Events{"b:update", "late:start", "late:update", "b:late", "late:late"}));
}

TEST_F(LifecycleTest, RefReadsAsAbsentOnceTheComponentIsDestroyed) {
    rt().loadSceneNow("B");
    Ref<Recorder> r(rt().find("b")->getComponent<Recorder>());
    rt().destroy(r.get());
    EXPECT_TRUE(r);
    frames(1, 0.001);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
}

// A frame hook may add hooks (a completion that opens a new queue); those run from the
// next frame on, and the running hook is not moved away under itself.
TEST_F(LifecycleTest, AFrameHookThatAddsHooksRunsSafely) {
    int added = 0, ran = 0;
    std::string tag = "first";
    rt().addFrameHook([&, tag] {
        for (int i = 0; i < 20; ++i)
            rt().addFrameHook([&] { ++ran; });
        added += tag == "first" ? 20 : 0;
    });
    frames(1);
    EXPECT_EQ(added, 20);
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(added, 40);
    EXPECT_EQ(ran, 20);
}

// Quitting settles what a scene change settles: the quit step for every component,
// then, when the front end ends the run, onDisable and onDestroy component by
// component in tree order, the loaded scene first and the kept objects after.
TEST_F(LifecycleTest, ShutdownAfterQuitDisablesAndDestroysEverythingAsASceneChangeDoes) {
    rt().loadSceneNow("A");
    frames(1, 0.001);
    rt().keepOnLoad(rt().find("a"));
    rt().loadSceneNow("B");
    events.clear();
    rt().quit();
    EXPECT_EQ(events, (Events{"b:quit", "a1:quit", "a2:quit", "c:quit"}));
    events.clear();
    rt().shutdown();
    EXPECT_EQ(events, (Events{"b:disable", "b:destroy", "a1:disable", "a1:destroy", "a2:disable",
                              "a2:destroy", "c:disable", "c:destroy"}));
    EXPECT_TRUE(rt().roots().empty());
    events.clear();
    rt().shutdown(); // once is all
    EXPECT_TRUE(events.empty());
}

// A component that quits in its update: the frame finishes, a scene asked for in the
// same frame is not built only to be torn down, and shutdown quits nobody twice.
TEST_F(LifecycleTest, QuitDuringAFrameLetsTheFrameFinish) {
    struct Quitter : Recorder {
        Quitter() : Recorder("q") {}
        void onUpdate() override {
            Recorder::onUpdate();
            Runtime::instance().loadScene("B");
            Runtime::instance().quit();
        }
    };
    rt().registerScene("Q", [](Runtime& r) {
        r.createObject("q")->addComponent<Quitter>();
        r.createObject("r")->addComponent<Recorder>("r");
    });
    rt().loadSceneNow("Q");
    events.clear();
    frames(1, 0.001);
    EXPECT_EQ(events, (Events{"q:start", "q:update", "q:quit", "r:quit", "r:start", "r:update",
                              "q:late", "r:late"}));
    EXPECT_EQ(rt().sceneName(), "Q");
    events.clear();
    rt().shutdown();
    EXPECT_EQ(events, (Events{"q:disable", "q:destroy", "r:disable", "r:destroy"}));
}

// What draws the scene starts it first: a scene loaded at the end of a frame gets its
// start steps before it is drawn, and still only once.
TEST_F(LifecycleTest, AStartStepOwedIsRunBeforeTheSceneIsDrawn) {
    rt().loadSceneNow("A");
    frames(1, 0.001);
    rt().loadScene("B");
    frames(1, 0.001);
    events.clear();
    rt().startPending();
    EXPECT_EQ(events, (Events{"b:start"}));
    events.clear();
    rt().startPending();
    frames(1, 0.001);
    EXPECT_EQ(events, (Events{"b:update", "b:late"}));
}
