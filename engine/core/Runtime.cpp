// The runtime in sections: the instance and scenes; searches and destruction requests;
// the lifecycle steps (wake, sleep, retire: each written once, used by every path);
// the frame; quit and shutdown; timed sequences.
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include <algorithm>
#include <exception>
#include <limits>

namespace {
std::unique_ptr<Runtime>& slot() {
    static std::unique_ptr<Runtime> rt;
    return rt;
}

// Pre-order list of the objects below (and including) obj.
void gather(SceneObject* obj, std::vector<Ref<SceneObject>>& out, bool activeOnly) {
    // Returning here leaves out the whole subtree, even children that are active themselves.
    if (activeOnly && !obj->activeSelf()) return;
    out.emplace_back(obj);
    for (auto& c : obj->children())
        gather(c.get(), out, activeOnly);
}

// A snapshot of references: a step run on one component may add or free others, which would break
// a walk over the live list.
std::vector<Ref<Component>> componentsOf(SceneObject* o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o->components())
        out.emplace_back(c.get());
    return out;
}

// What the exception in flight says; only called inside a catch.
std::string currentExceptionText() {
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type; with none
        // in flight this would terminate the process.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

// Rethrowing the stored exception puts it in flight, which is what currentExceptionText needs.
std::string exceptionText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (...) {
        return currentExceptionText();
    }
}

// Counts a section in which loadSceneNow would pull the scene from under a caller.
struct Busy {
    // A count rather than a flag, because sections nest: frame() makes it 1, a scene built at the
    // end of that frame makes it 2, and it must still read as busy when the build returns.
    explicit Busy(int& n) : n_(n) { ++n_; }
    ~Busy() { --n_; }
    int& n_;
};
} // namespace

// ---- Instance and scenes ----------------------------------------------------------

Runtime& Runtime::instance() {
    auto& rt = slot();
    if (!rt) rt.reset(new Runtime());
    return *rt;
}

// Objects are torn down while the slot still holds this runtime, so an onDestroy that calls
// instance() reaches it instead of creating a new one.
void Runtime::resetForTests() {
    auto& rt = slot();
    if (!rt) return;
    auto* r = rt.get();
    r->pendingScene_.clear();
    for (auto& root : r->roots())
        r->destroyNow(root);
    r->sweepSequences();
    rt.reset();
}

// The entries own their coroutine handles, so sequences still waiting must be destroyed by hand
// here or their frames would leak.
Runtime::~Runtime() {
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
}

void Runtime::registerScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Runtime::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' is not registered; keeping '" + sceneName_ +
                   "'. Register it with Runtime::registerScene before loading it.");
        return false;
    }
    // Only the name is kept, so of several requests in one frame the last one wins.
    pendingScene_ = name;
    return true;
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (busy_ > 0) {
        // Replacing the scene now would destroy the component that is running.
        Log::error("loadSceneNow(\"" + name + "\") called during a frame; use loadScene(\"" + name +
                   "\"), which loads it at the end of the frame.");
        return false;
    }
    if (!loadScene(name)) return false;
    // loadScene was used for its name check; its request is dropped because the scene is built
    // right away, and would otherwise be built again at the end of the next frame.
    pendingScene_.clear();
    buildScene(name);
    return true;
}

// Replaces the scene roots and leaves the kept ones alone. The old scene is destroyed completely
// before the builder runs, so the two never overlap. A builder that throws is logged, and whatever
// it had made by then still goes live and wakes.
void Runtime::buildScene(const std::string& name) {
    Busy busy(busy_);
    // Copied first because destroyNow erases from sceneRoots_ as it goes.
    std::vector<SceneObject*> old;
    for (auto& r : sceneRoots_)
        old.push_back(r.get());
    for (auto* o : old)
        destroyNow(o);
    sweepSequences();
    sceneName_ = name;
    building_ = true;
    try {
        scenes_[name](*this);
    } catch (...) {
        Log::exception("Building scene '" + name + "' failed: " + currentExceptionText());
    }
    building_ = false;
    std::vector<SceneObject*> fresh;
    for (auto& r : sceneRoots_)
        fresh.push_back(r.get());
    for (auto* r : fresh)
        r->setLive(true);
    // Every object wakes (onCreate, onEnable) before anything starts.
    wakeAll(fresh);
}

SceneObject* Runtime::createObject(const std::string& name) {
    auto obj = std::make_unique<SceneObject>(name);
    // Objects made by a builder are not live yet, so wakeComponent passes them over until
    // buildScene turns the whole scene live.
    obj->live_ = !building_;
    sceneRoots_.push_back(std::move(obj));
    // A changed version makes the next outermost pass rebuild its component list.
    ++structureVersion_;
    return sceneRoots_.back().get();
}

// Moves ownership of a root from the scene's list to the kept list, which buildScene does not
// clear. The object itself stays where it is in memory, so pointers and references to it hold.
void Runtime::keepOnLoad(SceneObject* obj) {
    if (!obj) return;
    if (obj->parent()) {
        Log::warning("keepOnLoad: " + obj->name() + " is not a root; it is moved to the root");
        obj->setParent(nullptr);
    }
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](auto& p) { return p.get() == obj; });
    if (it == sceneRoots_.end()) return; // already kept
    keptRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
    ++structureVersion_;
}

std::vector<SceneObject*> Runtime::roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : sceneRoots_)
        out.push_back(r.get());
    for (auto& r : keptRoots_)
        out.push_back(r.get());
    return out;
}

// ---- Searches and destruction requests --------------------------------------------

SceneObject* Runtime::find(const std::string& nameOrPath) const {
    // A path is split at its first slash: "A/B/C" looks for an active root "A" and asks it for
    // "B/C". If that root has no such active child, the next root of the same name is tried. A
    // plain name takes the first match in pre-order, scene roots before kept ones.
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        for (auto* r : roots()) {
            if (r->name() != first || !r->activeSelf()) continue;
            SceneObject* o = r->findChild(nameOrPath.substr(slash + 1));
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, true);
    for (auto& o : all)
        if (o->name() == nameOrPath && !o->isDestroyRequested()) return o.get();
    return nullptr;
}

SceneObject* Runtime::findWithTag(const std::string& tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, true);
    std::vector<SceneObject*> out;
    for (auto& o : all)
        if (o->tag() == tag && !o->isDestroyRequested()) out.push_back(o.get());
    return out;
}

// Only queues the object; endOfFrame frees it, so the caller may go on using it for the rest of
// the frame. The flag keeps a second request from queuing it twice.
void Runtime::destroy(SceneObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    destroyQueue_.emplace_back(obj);
}

// The same component may be queued twice: once the first entry has freed it, the second reads as
// null and is skipped.
void Runtime::destroy(Component* c) {
    if (c) destroyComponentQueue_.emplace_back(c);
}

void Runtime::destroy(SceneObject* obj, double seconds) {
    if (obj) timedDestroys_.push_back({Ref<SceneObject>(obj), clock_.time() + seconds});
}

// ---- Lifecycle steps ----------------------------------------------------------------

void Runtime::call(Component* c, void (Component::*step)(), const char* stepName) {
    try {
        (c->*step)();
    } catch (...) {
        // One failing component must not end the game for the player.
        std::string what = currentExceptionText();
        Log::exception(c->typeName() + "." + stepName + " threw: " + what + "; the game goes on");
    }
}

// Runs onCreate once in a component's life and onEnable once per waking. It can be called again at
// no cost, since created_ and enabledState_ record what has already run.
void Runtime::wakeComponent(Component* c) {
    SceneObject* o = c->object_;
    if (!o || !o->live_ || c->destroyed_ || !o->activeInHierarchy()) return;
    Ref<Component> ref(c);
    if (!c->created_) {
        // Set before the call, so a step that wakes this component again does not repeat onCreate;
        // one that throws is not retried either.
        c->created_ = true;
        call(c, &Component::onCreate, "onCreate");
    }
    // onCreate may have disabled, deactivated or destroyed what it woke.
    if (!ref || c->destroyed_ || !c->enabled_ || c->enabledState_ || !o->activeInHierarchy())
        return;
    // Set before onEnable so that isActiveAndEnabled() is true inside it, which startSequence
    // requires. A sequence that reaches a wait in onCreate is dropped for the same reason.
    c->enabledState_ = true;
    call(c, &Component::onEnable, "onEnable");
}

// Does nothing unless onEnable ran before, which keeps the two steps paired. The component's
// sequences are cancelled, not paused: waking it later does not bring them back.
void Runtime::sleepComponent(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    stopSequences(c);
    call(c, &Component::onDisable, "onDisable");
}

// The last steps of a component, in the order onDisable, onDestroy. One that never woke gets no
// onDestroy. The memory is not freed here; the callers do that afterwards, once the reference
// shows it still exists.
void Runtime::retireComponent(Component* c) {
    if (c->destroyed_) return;
    Ref<Component> ref(c);
    sleepComponent(c);
    if (!ref) return;
    if (c->created_) call(c, &Component::onDestroy, "onDestroy");
    if (!ref) return;
    c->destroyed_ = true;
    stopSequences(c);
}

void Runtime::wakeAll(const std::vector<SceneObject*>& roots) {
    // The list is taken first: a step that adds objects does not wake them twice.
    std::vector<Ref<SceneObject>> list;
    for (auto* r : roots)
        gather(r, list, true);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (auto& c : componentsOf(o))
            if (c) wakeComponent(c.get());
    }
}

void Runtime::wake(SceneObject* obj) {
    wakeAll({obj});
}

// Expects the object to be inactive already, so the list is gathered with inactive objects
// included; those active in the hierarchy are passed over.
void Runtime::sleep(SceneObject* obj) {
    std::vector<Ref<SceneObject>> list;
    gather(obj, list, false);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        // A step before may have activated it again.
        if (!o || o->activeInHierarchy()) continue;
        for (auto& c : componentsOf(o))
            if (c) sleepComponent(c.get());
    }
}

void Runtime::destroyComponentNow(Component* c) {
    SceneObject* o = c->object_;
    Ref<Component> ref(c);
    retireComponent(c);
    // Frees the coroutine frames while the owner still exists, because destructors of their locals
    // may use it.
    sweepSequences();
    if (!ref) return;
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    ++structureVersion_;
    if (it != v.end()) v.erase(it);
}

// Retires the whole subtree, parents before children, before any of it is freed, so an onDestroy
// can still reach the other objects of the tree. Freeing the top object then frees the rest
// through its owning child lists.
void Runtime::destroyNow(SceneObject* obj) {
    obj->destroyRequested_ = true;
    ++structureVersion_;
    std::vector<Ref<SceneObject>> list;
    gather(obj, list, false);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        if (!o) continue;
        for (auto& c : componentsOf(o))
            if (c) retireComponent(c.get());
    }
    sweepSequences();
    if (!Ref<SceneObject>(obj)) return;
    // Returns whether the list held the object, which lets the chain below go on from the scene
    // roots to the kept ones.
    auto erase = [obj](std::vector<std::unique_ptr<SceneObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == obj; });
        if (it == v.end()) return false;
        auto dying = std::move(*it); // removed first, freed after: no dangling entry
        v.erase(it);
        dying.reset();
        return true;
    };
    if (obj->parent_)
        erase(obj->parent_->children_);
    else if (!erase(sceneRoots_))
        erase(keptRoots_);
}

// ---- The frame ------------------------------------------------------------------------

FrameHook Runtime::addFrameHook(std::function<void()> hook) {
    // The handle stores an id rather than a position, since positions shift when other hooks are
    // removed.
    uint64_t id = frameHooks_->nextId++;
    frameHooks_->entries.push_back({id, std::move(hook)});
    return FrameHook(frameHooks_, id);
}

void Runtime::runFrameHooks() {
    // A hook may add hooks (a completion that makes a new queue) or remove some: run
    // the ones there were at the start, each looked up again and run from a copy.
    std::vector<uint64_t> ids;
    for (auto& e : frameHooks_->entries)
        ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto& v = frameHooks_->entries;
        auto it = std::find_if(v.begin(), v.end(), [id](auto& e) { return e.id == id; });
        if (it == v.end() || !it->run) continue;
        // A hook that removes itself, or adds one and makes the list grow, would otherwise destroy
        // the function while it runs.
        auto run = it->run;
        try {
            run();
        } catch (...) {
            Log::exception("A frame hook threw: " + currentExceptionText() + "; the game goes on");
        }
    }
}

// Lists the woken components of active objects in pre-order, as references because the steps run
// on them may free some.
void Runtime::collect(std::vector<Ref<Component>>& out) const {
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, true);
    for (auto& o : all)
        for (auto& c : o->components())
            if (c->enabledState_ && !c->destroyed_) out.emplace_back(c.get());
}

void Runtime::ensureStarted(Component* c) {
    if (c->started_) return;
    // Marked before the call, so a nested pass does not start it twice and an onStart that throws
    // is not repeated.
    c->started_ = true;
    call(c, &Component::onStart, "onStart");
}

void Runtime::startPending() {
    Busy busy(busy_);
    std::vector<Ref<Component>> comps;
    collect(comps);
    for (auto& ref : comps)
        if (ref && ref->isActiveAndEnabled()) ensureStarted(ref.get());
}

void Runtime::refreshPassList() {
    // The walk over the tree is skipped while nothing was created or destroyed. The list includes
    // inactive objects, as runPass filters on every run, so switching an object on or off needs no
    // rebuild. Both arrays must stay index for index alike.
    if (passVersion_ == structureVersion_) return;
    passComponents_.clear();
    passRefs_.clear();
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, false);
    for (auto& o : all)
        for (auto& c : o->components()) {
            passComponents_.push_back(c.get());
            passRefs_.emplace_back(c.get());
        }
    passVersion_ = structureVersion_;
}

// Calls one step on each component that is active now, running onStart first where it has not run.
// Each component is checked again just before its turn, since an earlier one may have disabled or
// destroyed it.
void Runtime::runPass(void (Component::*step)(), const char* stepName) {
    if (passDepth_ > 0) {
        // A pass started from inside another (a frame run by a component) must not
        // rebuild the lists the outer one walks: it takes its own copy.
        std::vector<Ref<Component>> comps;
        collect(comps);
        for (auto& ref : comps) {
            if (!ref || !ref->isActiveAndEnabled()) continue;
            ensureStarted(ref.get());
            if (ref && ref->isActiveAndEnabled()) call(ref.get(), step, stepName);
        }
        return;
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(passDepth_);
    // Must come after the nested case above: only the outermost pass may touch the shared lists.
    refreshPassList();
    // Who takes part is fixed when the pass begins, as collect() would have it.
    std::vector<uint32_t> taking;
    taking.reserve(passComponents_.size());
    for (size_t i = 0; i < passComponents_.size(); ++i) {
        Component* c = passComponents_[i];
        if (c->enabledState_ && !c->destroyed_ && c->object_ && c->object_->activeInHierarchy())
            taking.push_back(uint32_t(i));
    }
    // If the version is 7 here and a step creates an object, it becomes 8, and the remaining
    // indices go through passRefs_, where freed components read as null. The new object's
    // components wait for the next pass.
    const uint64_t version = passVersion_;
    // While nothing was created or destroyed the pointers are sound; once something
    // was, each is checked through its reference.
    auto at = [&](uint32_t i) {
        return structureVersion_ == version ? passComponents_[i] : passRefs_[i].get();
    };
    for (uint32_t i : taking) {
        Component* c = at(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        ensureStarted(c);
        // Fetched again because onStart may have destroyed the component.
        c = at(i);
        if (c && c->isActiveAndEnabled()) call(c, step, stepName);
    }
}

// Hooks run before the passes so that updates see their answers in the same frame. Sequences
// resume between onUpdate and onLateUpdate, and destruction and scene changes wait until the
// passes are over.
void Runtime::frame(double realDelta) {
    Busy busy(busy_);
    // Cleared before any step runs, so a request made during this frame survives and asks for the
    // next one.
    frameRequested_ = false;
    sequenceRanInFrame_ = false;
    const uint64_t treeBefore = structureVersion_;
    clock_.advance(realDelta);
    runFrameHooks();

    // Whole steps of 0.02 s, with the rest carried over: from zero, a frame of 0.05 s gives 2
    // steps and leaves 0.01; another 0.05 s gives 3. All of them see the same time(), as the clock
    // has already advanced.
    int steps = clock_.takeFixedSteps();
    for (int i = 0; i < steps; ++i)
        runPass(&Component::onFixedStep, "onFixedStep");
    runPass(&Component::onUpdate, "onUpdate");
    resumeSequences();
    runPass(&Component::onLateUpdate, "onLateUpdate");

    // Due objects join the destroy queue just before endOfFrame empties it, so they go in this
    // frame.
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->obj) {
            it = timedDestroys_.erase(it);
        } else if (clock_.time() + 1e-9 >= it->at) {
            destroy(it->obj.get());
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    endOfFrame();
    // Tells secondsUntilDue to ask for another frame: a scene built just now has woken, but its
    // onStart and first update are still to come.
    treeChangedInFrame_ = structureVersion_ != treeBefore;
    // The keys were for this frame; a scene reads each press once.
    Input::endFrame();
}

// How long a front end may sleep, in real seconds: 0 means run a frame now, infinity means nothing
// is timed.
double Runtime::secondsUntilDue() const {
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    // Each of these leaves work that the next frame has to do or react to.
    if (frameRequested_ || treeChangedInFrame_ || sequenceRanInFrame_ || !pendingScene_.empty() ||
        !destroyQueue_.empty() || !destroyComponentQueue_.empty())
        return 0;
    double gameSeconds = NEVER;
    for (const SeqEntry& e : sequences_) {
        if (e.cancelled) continue;
        const Sequence::Wait& w = e.handle.promise().wait;
        switch (w.kind) {
        case Sequence::Wait::Kind::None:
        case Sequence::Wait::Kind::Frame:
            return 0;
        case Sequence::Wait::Kind::Seconds:
            gameSeconds = std::min(gameSeconds, w.until - clock_.time());
            break;
        // A condition has no due time and is tested only when a frame runs, so whatever makes it
        // true has to cause a frame.
        case Sequence::Wait::Kind::Until:
            break;
        }
    }
    for (const TimedDestroy& d : timedDestroys_)
        if (d.obj) gameSeconds = std::min(gameSeconds, d.at - clock_.time());
    if (gameSeconds == NEVER) return NEVER;
    if (gameSeconds <= 0) return 0;
    // Game time stands still at a time scale of 0: nothing timed comes due.
    double scale = clock_.timeScale();
    // Converts game time to real time: 2 game seconds left at scale 0.5 are 4 real ones.
    return scale > 0 ? gameSeconds / scale : NEVER;
}

void Runtime::endOfFrame() {
    // Walked by index because a step may queue more while the loop runs; those are handled in the
    // same loop. A component queued later, while objects are being destroyed, stays until the next
    // frame.
    for (size_t i = 0; i < destroyComponentQueue_.size(); ++i)
        if (Component* c = destroyComponentQueue_[i].get()) destroyComponentNow(c);
    destroyComponentQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (SceneObject* o = destroyQueue_[i].get()) destroyNow(o);
    destroyQueue_.clear();
    // After a quit the run is ending: a scene asked for now would only be torn down.
    if (!pendingScene_.empty() && !quitRequested_) {
        // Taken out of the member first, so a scene requested while this one is built is kept for
        // the next frame.
        std::string next;
        next.swap(pendingScene_);
        buildScene(next);
    }
    sweepSequences();
}

// ---- Quit and shutdown ----------------------------------------------------------------

void Runtime::quit() {
    if (quitRequested_) return;
    // Set before the calls, so an onQuit that calls quit() returns at once.
    quitRequested_ = true;
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, true);
    for (auto& o : all) {
        if (!o) continue;
        for (auto& c : componentsOf(o.get()))
            if (c && c->created_ && !c->destroyed_) call(c.get(), &Component::onQuit, "onQuit");
    }
}

// onQuit runs first, while all objects still exist. Holding busy_ makes loadSceneNow refuse to
// build a scene in the middle of the teardown.
void Runtime::shutdown() {
    quit();
    Busy busy(busy_);
    pendingScene_.clear();
    // A step may make objects on its way out (a toast); they go in a pass after.
    for (int pass = 0; pass < 4 && !(sceneRoots_.empty() && keptRoots_.empty()); ++pass) {
        // References, because destroying one root may free another. The limit of four passes keeps
        // objects that always leave a successor from looping forever.
        std::vector<Ref<SceneObject>> all;
        for (auto* r : roots())
            all.emplace_back(r);
        for (auto& r : all)
            if (r) destroyNow(r.get());
    }
    sweepSequences();
}

// ---- Timed sequences ------------------------------------------------------------------

void Runtime::reportSequenceFailure(Component* owner, Sequence::Handle h) {
    auto& error = h.promise().error;
    if (!error) return;
    Log::exception((owner ? owner->typeName() : std::string("A component")) +
                   ": a timed sequence threw: " + exceptionText(error) +
                   "; the sequence ends, the game goes on");
    // Cleared so that the same failure is not reported twice.
    error = nullptr;
}

void Runtime::startSequence(Component* owner, Sequence s) {
    // Ownership of the coroutine passes to this function: each path below must either destroy the
    // handle or store it.
    Sequence::Handle h = s.release();
    if (!h) return;
    // The sequence finished without waiting, so there is nothing to resume, but an exception it
    // threw still has to be logged.
    if (h.done()) {
        reportSequenceFailure(owner, h);
        h.destroy();
        return;
    }
    // What came before the first wait has already run; only the rest is dropped.
    if (!owner || !owner->isActiveAndEnabled()) {
        Log::warning("A timed sequence was started on " +
                     (owner ? owner->typeName() : std::string("nothing")) +
                     ", which is not active and enabled; it is dropped.");
        h.destroy();
        return;
    }
    sequences_.push_back({Ref<Component>(owner), owner, h});
}

void Runtime::stopSequences(Component* owner) {
    // Only marks the entries. Destroying them here could free the coroutine that is running, as
    // when a sequence disables its own owner, or shift the list under resumeSequences.
    for (auto& s : sequences_)
        if (s.ownerRaw == owner) s.cancelled = true;
}

void Runtime::setWait(Sequence::Handle h, Sequence::Wait w) {
    h.promise().wait = std::move(w);
}

size_t Runtime::sequenceCount() const {
    size_t n = 0;
    for (auto& s : sequences_)
        if (!s.cancelled) ++n;
    return n;
}

void Runtime::resumeSequences() {
    // Sequences started by a resumed one are added behind this count and have already run to their
    // first wait, so they are looked at from the next frame on.
    size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i].cancelled) continue;
        Component* owner = sequences_[i].owner.get();
        // An owner that is gone or inactive ends the sequence for good.
        if (!owner || !owner->isActiveAndEnabled()) {
            sequences_[i].cancelled = true;
            continue;
        }
        Sequence::Handle h = sequences_[i].handle;
        // Refers into the coroutine's own frame, not into sequences_, so it stays valid when the
        // list grows.
        auto& w = h.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case Sequence::Wait::Kind::None:
            ready = true;
            break;
        case Sequence::Wait::Kind::Seconds:
            ready = clock_.time() + 1e-9 >= w.until;
            break;
        case Sequence::Wait::Kind::Frame:
            // Strictly greater, so a wait holding frame 10 is not met during frame 10 but at count
            // 11.
            ready = clock_.frameCount() > w.frame;
            break;
        case Sequence::Wait::Kind::Until:
            try {
                // A missing condition counts as met.
                ready = !w.condition || w.condition();
            } catch (...) {
                Log::exception(owner->typeName() + ": the wait of a timed sequence threw: " +
                               currentExceptionText() + "; the sequence ends, the game goes on");
                sequences_[i].cancelled = true;
                continue;
            }
            break;
        }
        if (!ready) continue;
        // Reset before resuming, because the coroutine stores its next wait while it runs; a reset
        // afterwards would wipe that out.
        w = Sequence::Wait{};
        sequenceRanInFrame_ = true;
        // Lets a sweep triggered from inside the coroutine spare it, since destroying a coroutine
        // while it runs is undefined behaviour.
        running_ = h;
        h.resume();
        running_ = nullptr;
        if (h.done()) {
            // The owner may be gone if the sequence destroyed it; report by what was.
            reportSequenceFailure(sequences_[i].owner.get(), h);
            sequences_[i].cancelled = true;
        }
    }
    sweepSequences();
}

// The place where cancelled and finished sequences are freed. The running one is skipped and goes
// in a later sweep, once running_ is null again.
void Runtime::sweepSequences() {
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        if ((it->cancelled || it->handle.done()) && it->handle != running_) {
            it->handle.destroy();
            it = sequences_.erase(it);
        } else {
            ++it;
        }
    }
}
