#pragma once
// The game loop and the scene tree.
//
// Contract, relied on by the game (tested in tests/engine/LifecycleTest.cpp):
//  - Scene load: the builder creates the tree; then every active object's components,
//    in tree order, get onCreate then onEnable (if enabled), for the whole scene,
//    before any component gets onStart. Inactive objects get onCreate when first
//    activated.
//  - onStart runs once, right before the component's first fixed step or update, or
//    earlier when the scene is drawn before that (startPending()).
//  - A frame: frame hooks in the order they were added (web completions among them),
//    fixed steps (0..n of 0.02 s game time), updates, timed sequences, late updates.
//    Destruction and scene loads requested during the frame are carried out at its end
//    (a load asked for once quit() was called is dropped); then the keys pressed for
//    the frame are cleared. The front end then draws: whatever draws calls
//    startPending() first, so no frame shows a scene before its start steps ran.
//  - Deactivation (own or inherited) and disabling run onDisable and stop the
//    component's sequences; destruction runs onDisable (if enabled) then onDestroy,
//    component by component in tree order.
//  - quit(): onQuit at once on every created component of active objects. shutdown(),
//    which every front end calls when its loop ends, then destroys every object as a
//    scene change does (the loaded scene's roots, then the kept ones): each component
//    gets onDisable (if enabled) then onDestroy, so what a component settles on
//    disable (the results screen's coins) is settled on quit too.
//  - An exception escaping a component's step or a timed sequence is logged as an
//    exception line naming the component's type and the step; the frame goes on.
#include "engine/core/Component.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Runtime {
  public:
    using SceneBuilder = std::function<void(Runtime&)>;

    static Runtime& instance();
    // Drops every scene, object, sequence and registration (test fixtures only).
    static void resetForTests();

    // Scenes.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Replaces the loaded scene at the end of the frame. An unknown name logs an
    // error and keeps the current scene.
    bool loadScene(const std::string& name);
    // Loads at once (start of the game, tests). Refused, with a message saying to use
    // loadScene, while a frame runs or a scene is being built.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Creates a root object in the loaded scene (or in the scene being built).
    SceneObject* createObject(const std::string& name);
    // Keeps a root object (and its tree) across scene loads.
    void keepOnLoad(SceneObject* root);
    std::vector<SceneObject*> roots() const;

    // Searches. find() takes a name or a path and sees active objects only.
    SceneObject* find(const std::string& nameOrPath) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    template <typename T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto* r : roots())
            r->getComponentsInChildren<T>(out, false);
        return out;
    }
    template <typename T> T* findObjectOfType() const {
        for (auto* r : roots())
            if (auto* t = r->getComponentInChildren<T>(false)) return t;
        return nullptr;
    }

    // Deferred to the end of the frame.
    void destroy(SceneObject* obj);
    void destroy(Component* c);
    // Destroys obj after `seconds` of game time.
    void destroy(SceneObject* obj, double seconds);

    // The loop.
    void frame(double realDelta);
    // Runs the start step owed by every awake component (a scene loaded at the end of
    // the last frame). Whatever draws the scene calls it first.
    void startPending();
    // onQuit for every created component of active objects; the front end then stops.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // The end of the run: quit() if nobody asked yet, then every object is disabled and
    // destroyed as on a scene change. Every front end calls it when its loop ends.
    void shutdown();
    // Runs `hook` at the start of every frame on the main thread, until the returned
    // handle removes it (or a ScopedFrameHook holding it goes). Hooks added by a hook
    // run from the next frame on.
    FrameHook addFrameHook(std::function<void()> hook);

    // The schedule, for front ends that sleep while nothing happens.
    // Asks for the next frame at once (a running countdown, a flight of coins). Asked
    // during a frame, it holds for the frame after it.
    void requestFrame() { frameRequested_ = true; }
    // Real seconds until the game needs its next frame: 0 when it asked for one, when a
    // sequence waits for the next frame, and after a frame that changed the object tree
    // (a scene loaded, objects made or destroyed: their start steps are owed) or ran a
    // step of a sequence (what it changed may set updates going); the time
    // to the next timed sequence or timed destruction; infinity when nothing is
    // scheduled. A sequence waiting on a condition does not count: whatever changes it
    // from another thread wakes the loop (LoopWake).
    double secondsUntilDue() const;

    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }

    // Sequences (used by Component::startSequence and the awaitables).
    void startSequence(Component* owner, Sequence s);
    void stopSequences(Component* owner);
    void setWait(Sequence::Handle h, Sequence::Wait w);
    size_t sequenceCount() const;

    // Lifecycle plumbing for SceneObject and Component.
    void wake(SceneObject* obj);  // onCreate/onEnable below obj, where active
    void sleep(SceneObject* obj); // onDisable below obj, where enabled
    void enableComponent(Component* c) { wakeComponent(c); }
    void disableComponent(Component* c) { sleepComponent(c); }
    void attached(Component* c) { wakeComponent(c); }

    ~Runtime();

  private:
    Runtime() = default;
    struct SeqEntry {
        Ref<Component> owner;
        Component* ownerRaw;
        Sequence::Handle handle;
        bool cancelled = false;
    };
    struct TimedDestroy {
        Ref<SceneObject> obj;
        double at;
    };
    // The one wake step: onCreate once, then onEnable where enabled and active.
    void wakeComponent(Component* c);
    // The one sleep step: onDisable for an enabled component, its sequences stopped.
    void sleepComponent(Component* c);
    // Sleep, then onDestroy; the component counts as destroyed from then on.
    void retireComponent(Component* c);
    void wakeAll(const std::vector<SceneObject*>& roots);
    // Calls one step of c; an exception is logged and does not leave the runtime.
    void call(Component* c, void (Component::*step)(), const char* stepName);
    void reportSequenceFailure(Component* owner, Sequence::Handle h);
    void runFrameHooks();
    void collect(std::vector<Ref<Component>>& out) const;
    // Every component in update order, rebuilt only when an object or component was
    // created, destroyed or moved since the last pass.
    void refreshPassList();
    // One update step over the components that were active and enabled when it began.
    void runPass(void (Component::*step)(), const char* stepName);
    void ensureStarted(Component* c);
    void resumeSequences();
    void sweepSequences();
    void endOfFrame();
    void destroyNow(SceneObject* obj);
    void destroyComponentNow(Component* c);
    void buildScene(const std::string& name);

    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool building_ = false;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<SeqEntry> sequences_;
    Sequence::Handle running_ = nullptr;
    std::shared_ptr<FrameHook::List> frameHooks_ = std::make_shared<FrameHook::List>();
    GameClock clock_;
    bool quitRequested_ = false;
    bool frameRequested_ = false;
    bool treeChangedInFrame_ = true;
    bool sequenceRanInFrame_ = false;
    // Above zero while a frame runs, a scene is built or the run ends: no loadSceneNow.
    int busy_ = 0;
    // Counts changes to the object tree and to component lists (SceneObject bumps it
    // too); the pass lists are rebuilt when it moved.
    static inline uint64_t structureVersion_ = 1;
    uint64_t passVersion_ = 0;
    int passDepth_ = 0;
    std::vector<Component*> passComponents_;
    std::vector<Ref<Component>> passRefs_; // the same, for a pass the tree changed under
    friend class SceneObject;
};
