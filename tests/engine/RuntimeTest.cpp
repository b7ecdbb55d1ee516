// The runtime's guards around the lifecycle: failing components, frame hooks and
// their handles, scene loads at the wrong moment, and the keys of a frame.
#include "engine/core/ScopedFrameHook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace {
std::vector<std::string> events;

// Throws from one chosen step; records every step it gets, as the lifecycle test does.
class Faulty : public Component {
  public:
    std::string failIn;
    void step(const std::string& name) {
        events.push_back("faulty:" + name);
        if (name == failIn) throw std::runtime_error("broken " + name);
    }
    void onCreate() override { step("create"); }
    void onEnable() override { step("enable"); }
    void onStart() override { step("start"); }
    void onUpdate() override { step("update"); }
    void onFixedStep() override { step("fixed"); }
    void onLateUpdate() override { step("late"); }
    void onDisable() override { step("disable"); }
    void onDestroy() override { step("destroy"); }
    void onQuit() override { step("quit"); }
    Sequence failing() {
        co_await nextFrame();
        events.push_back("faulty:resumed");
        throw std::runtime_error("broken sequence");
    }
};

class Witness : public Component {
  public:
    void onUpdate() override { events.push_back("witness:update"); }
    void onLateUpdate() override { events.push_back("witness:late"); }
    void onDestroy() override { events.push_back("witness:destroy"); }
};

class RuntimeTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
    }
    // A scene with the faulty component before a witness that must still get its steps.
    Faulty* sceneWithFaulty(const std::string& failIn) {
        rt().registerScene("Faulty", [failIn](Runtime& r) {
            r.createObject("faulty")->addComponent<Faulty>()->failIn = failIn;
            r.createObject("witness")->addComponent<Witness>();
        });
        rt().loadSceneNow("Faulty");
        return rt().findObjectOfType<Faulty>();
    }
};

bool has(const std::string& what) {
    for (auto& e : events)
        if (e == what) return true;
    return false;
}

// An exception out of any step is an exception line naming the type and the step;
// the component's other steps, its neighbours and the frame carry on.
TEST_F(RuntimeTest, AnExceptionInAnyStepIsLoggedAndTheGameGoesOn) {
    struct Case {
        const char* step;
        const char* logged;
    };
    const Case cases[] = {
        {"create", "Faulty.onCreate threw: broken create"},
        {"enable", "Faulty.onEnable threw: broken enable"},
        {"start", "Faulty.onStart threw: broken start"},
        {"update", "Faulty.onUpdate threw: broken update"},
        {"fixed", "Faulty.onFixedStep threw: broken fixed"},
        {"late", "Faulty.onLateUpdate threw: broken late"},
        {"disable", "Faulty.onDisable threw: broken disable"},
        {"destroy", "Faulty.onDestroy threw: broken destroy"},
        {"quit", "Faulty.onQuit threw: broken quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Runtime::resetForTests();
        events.clear();
        LogCapture log;
        Faulty* f = sceneWithFaulty(c.step);
        ASSERT_NE(f, nullptr);
        frames(1, 0.02); // one fixed step
        f->sceneObject()->setActive(false);
        f->sceneObject()->setActive(true);
        frames(1, 0.02);
        rt().quit();
        rt().shutdown();
        EXPECT_TRUE(log.contains(Log::Level::Exception, c.logged)) << log.all();
        // The failing step did not stop the ones after it.
        for (const char* later : {"faulty:enable", "faulty:start", "faulty:fixed", "faulty:update",
                                  "faulty:late", "faulty:disable", "faulty:quit", "faulty:destroy",
                                  "witness:update", "witness:late", "witness:destroy"})
            EXPECT_TRUE(has(later)) << later;
    }
}

TEST_F(RuntimeTest, AnExceptionInATimedSequenceEndsThatSequenceOnly) {
    Faulty* f = sceneWithFaulty("");
    LogCapture log;
    f->startSequence(f->failing());
    frames(3);
    EXPECT_TRUE(has("faulty:resumed"));
    EXPECT_TRUE(
        log.contains(Log::Level::Exception, "Faulty: a timed sequence threw: broken sequence"))
        << log.all();
    EXPECT_EQ(rt().sequenceCount(), 0u);
    EXPECT_TRUE(has("witness:late"));

    // A wait whose condition throws ends its sequence the same way.
    log.clear();
    struct Waiter : Component {
        Sequence run() {
            co_await waitUntil([n = 0]() mutable {
                if (++n > 1) throw std::runtime_error("bad condition");
                return false;
            });
        }
    };
    auto* w = rt().createObject("waiter")->addComponent<Waiter>();
    w->startSequence(w->run());
    frames(2);
    EXPECT_TRUE(log.contains(Log::Level::Exception, "Waiter: the wait of a timed sequence threw"))
        << log.all();
    EXPECT_EQ(rt().sequenceCount(), 0u);
}

TEST_F(RuntimeTest, FrameHooksRunUntilTheirHandleRemovesThem) {
    int plain = 0, scoped = 0, self = 0;
    FrameHook hook = rt().addFrameHook([&] { ++plain; });
    FrameHook selfRemoving;
    selfRemoving = rt().addFrameHook([&] {
        ++self;
        selfRemoving.remove();
    });
    {
        ScopedFrameHook owner = rt().addFrameHook([&] { ++scoped; });
        EXPECT_TRUE(owner.installed());
        frames(2);
    }
    frames(1);
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(scoped, 2) << "the scoped handle removed its hook when it went";
    EXPECT_EQ(self, 1) << "a hook may remove itself while it runs";
    hook.remove();
    EXPECT_FALSE(hook.installed());
    frames(1);
    EXPECT_EQ(plain, 3);

    // A hook removed by one that runs before it in the same frame does not run.
    int second = 0;
    FrameHook later;
    FrameHook first = rt().addFrameHook([&] { later.remove(); });
    later = rt().addFrameHook([&] { ++second; });
    frames(1);
    EXPECT_EQ(second, 0);

    // A handle that outlives its runtime is harmless and says the hook is gone.
    ScopedFrameHook outlives = rt().addFrameHook([] {});
    Runtime::resetForTests();
    EXPECT_FALSE(outlives.installed());
    outlives.reset();
}

TEST_F(RuntimeTest, LoadingASceneNowDuringAFrameIsRefusedWithWhatToDoInstead) {
    struct LoadsNow : Component {
        bool result = true;
        void onUpdate() override { result = Runtime::instance().loadSceneNow("Other"); }
    };
    rt().registerScene("Other", [](Runtime& r) { r.createObject("other"); });
    rt().registerScene("Here", [](Runtime& r) {
        r.createObject("here")->addComponent<LoadsNow>();
        // From a builder too: the scene is half made.
        EXPECT_FALSE(r.loadSceneNow("Other"));
    });
    LogCapture log;
    ASSERT_TRUE(rt().loadSceneNow("Here"));
    auto* c = rt().findObjectOfType<LoadsNow>();
    bool fromHook = true;
    FrameHook hook = rt().addFrameHook([&] { fromHook = rt().loadSceneNow("Other"); });
    frames(1);
    EXPECT_FALSE(c->result);
    EXPECT_FALSE(fromHook);
    EXPECT_EQ(rt().sceneName(), "Here");
    EXPECT_NE(rt().find("here"), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error,
                             "loadSceneNow(\"Other\") called during a frame; use "
                             "loadScene(\"Other\"), which loads it at the end of the frame"))
        << log.all();
    hook.remove();
    EXPECT_TRUE(rt().loadSceneNow("Other")) << "between frames it loads at once";
}

// The runtime clears the keys at the end of the frame: a caller that runs frames
// need not, and a press is seen by exactly one frame.
TEST_F(RuntimeTest, KeysPressedForAFrameAreClearedAtItsEnd) {
    struct KeyReader : Component {
        int seen = 0;
        void onUpdate() override { seen += Input::getKeyDown(Key::Escape); }
    };
    auto* reader = rt().createObject("reader")->addComponent<KeyReader>();
    Input::press(Key::Escape);
    rt().frame(1.0 / 60);
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    rt().frame(1.0 / 60);
    EXPECT_EQ(reader->seen, 1);
}
} // namespace

namespace {
// A click listener that throws is logged like a failing step; the next one still runs.
TEST_F(RuntimeTest, AFailingClickListenerIsLoggedAndTheOthersRun) {
    SceneObject* o = rt().createObject("ButtonHelp50");
    o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    int after = 0;
    b->addListener([] { throw std::runtime_error("no data folder"); });
    b->addListener([&] { ++after; });
    LogCapture log;
    b->click();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains(Log::Level::Exception,
                             "Button ButtonHelp50: a click listener threw: no data folder"))
        << log.all();
}
} // namespace
