#pragma once
// The game loop and the scene tree.
//
// Contract, relied on by the game (tested in tests/engine/LifecycleTest.cpp):
//  - Scene load: the builder creates the tree; then every active object's components,
//    in tree order, get onCreate then onEnable (if enabled), for the whole scene,
//    before any component gets onStart. Inactive objects get onCreate when first
//    activated.
//  - onStart runs once, right before the component's first fixed step or update.
//  - A frame: frame hooks (web completions), fixed steps (0..n of 0.02 s game time),
//    updates, timed sequences, late updates; the front end then renders. Destruction
//    and scene loads requested during the frame are carried out at its end.
//  - Deactivation (own or inherited) and disabling run onDisable and stop the
//    component's sequences; destruction runs onDisable (if enabled) then onDestroy.
//  - quit(): onQuit on every component of active objects, then the front end stops.
#include "Component.h"
#include "GameClock.h"
#include "SceneObject.h"
#include "Sequence.h"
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
    // Loads at once (start of the game, tests); not to be called from a component.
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
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Called at the start of every frame on the main thread (web completions).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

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
    void enableComponent(Component* c);
    void disableComponent(Component* c);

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
    void collect(std::vector<Ref<Component>>& out) const;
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
    std::vector<std::function<void()>> frameHooks_;
    GameClock clock_;
    bool quitRequested_ = false;
    friend class SceneObject;
};
