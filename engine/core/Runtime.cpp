#include "Runtime.h"
#include "../log/Log.h"
#include "../web/WebRequest.h"
#include <algorithm>

namespace {
std::unique_ptr<Runtime>& slot() {
    static std::unique_ptr<Runtime> rt;
    return rt;
}

// Pre-order list of the objects below (and including) obj.
void gather(SceneObject* obj, std::vector<Ref<SceneObject>>& out, bool activeOnly) {
    if (activeOnly && !obj->activeSelf()) return;
    out.emplace_back(obj);
    for (auto& c : obj->children())
        gather(c.get(), out, activeOnly);
}
} // namespace

Runtime& Runtime::instance() {
    auto& rt = slot();
    if (!rt) rt.reset(new Runtime());
    return *rt;
}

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
    pendingScene_ = name;
    return true;
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (!loadScene(name)) return false;
    pendingScene_.clear();
    buildScene(name);
    return true;
}

void Runtime::buildScene(const std::string& name) {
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
    } catch (const std::exception& e) {
        Log::exception("Building scene '" + name + "' failed: " + e.what());
    }
    building_ = false;
    std::vector<SceneObject*> fresh;
    for (auto& r : sceneRoots_)
        fresh.push_back(r.get());
    for (auto* r : fresh)
        r->setLive(true);
    // Every object wakes (onCreate, onEnable) before anything starts.
    std::vector<Ref<SceneObject>> all;
    for (auto* r : fresh)
        gather(r, all, true);
    for (auto& ref : all) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || c->destroyed_) continue;
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            if (cr && c->enabled_ && o->activeInHierarchy() && !c->enabledState_) {
                c->enabledState_ = true;
                c->onEnable();
            }
        }
    }
}

SceneObject* Runtime::createObject(const std::string& name) {
    auto obj = std::make_unique<SceneObject>(name);
    obj->live_ = !building_;
    sceneRoots_.push_back(std::move(obj));
    return sceneRoots_.back().get();
}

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
}

std::vector<SceneObject*> Runtime::roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : sceneRoots_)
        out.push_back(r.get());
    for (auto& r : keptRoots_)
        out.push_back(r.get());
    return out;
}

SceneObject* Runtime::find(const std::string& nameOrPath) const {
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

void Runtime::destroy(SceneObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    destroyQueue_.emplace_back(obj);
}

void Runtime::destroy(Component* c) {
    if (c) destroyComponentQueue_.emplace_back(c);
}

void Runtime::destroy(SceneObject* obj, double seconds) {
    if (obj) timedDestroys_.push_back({Ref<SceneObject>(obj), clock_.time() + seconds});
}

void Runtime::wake(SceneObject* obj) {
    std::vector<Ref<SceneObject>> list;
    gather(obj, list, true);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy() || !o->live_) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || c->destroyed_) continue;
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            if (cr && c->enabled_ && o->activeInHierarchy() && !c->enabledState_) {
                c->enabledState_ = true;
                c->onEnable();
            }
        }
    }
}

void Runtime::sleep(SceneObject* obj) {
    std::vector<Ref<SceneObject>> list;
    gather(obj, list, false);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || !c->enabledState_ || o->activeInHierarchy()) continue;
            c->enabledState_ = false;
            stopSequences(c);
            c->onDisable();
        }
    }
}

void Runtime::enableComponent(Component* c) {
    SceneObject* o = c->object_;
    if (!o || !o->live_ || !o->activeInHierarchy() || c->enabledState_ || c->destroyed_) return;
    Ref<Component> ref(c);
    if (!c->created_) {
        c->created_ = true;
        c->onCreate();
    }
    if (ref && c->enabled_ && !c->enabledState_) {
        c->enabledState_ = true;
        c->onEnable();
    }
}

void Runtime::disableComponent(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    stopSequences(c);
    c->onDisable();
}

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
    c->started_ = true;
    c->onStart();
}

void Runtime::frame(double realDelta) {
    clock_.advance(realDelta);
    WebRequest::pumpCompletions();
    // A hook may add hooks (a completion that makes a new queue): the list can grow
    // under us, so run a copy of each; the new ones run from the next frame.
    for (size_t i = 0, n = frameHooks_.size(); i < n; ++i) {
        auto hook = frameHooks_[i];
        hook();
    }

    auto run = [this](void (Component::*step)()) {
        std::vector<Ref<Component>> comps;
        collect(comps);
        for (auto& ref : comps) {
            if (!ref || !ref->isActiveAndEnabled()) continue;
            ensureStarted(ref.get());
            if (ref && ref->isActiveAndEnabled()) (ref.get()->*step)();
        }
    };
    int steps = clock_.takeFixedSteps();
    for (int i = 0; i < steps; ++i)
        run(&Component::onFixedStep);
    run(&Component::onUpdate);
    resumeSequences();
    run(&Component::onLateUpdate);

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
}

void Runtime::endOfFrame() {
    for (size_t i = 0; i < destroyComponentQueue_.size(); ++i)
        if (Component* c = destroyComponentQueue_[i].get()) destroyComponentNow(c);
    destroyComponentQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (SceneObject* o = destroyQueue_[i].get()) destroyNow(o);
    destroyQueue_.clear();
    if (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        buildScene(next);
    }
    sweepSequences();
}

void Runtime::destroyComponentNow(Component* c) {
    SceneObject* o = c->object_;
    if (c->enabledState_) {
        c->enabledState_ = false;
        stopSequences(c);
        c->onDisable();
    }
    if (c->created_) c->onDestroy();
    c->destroyed_ = true;
    stopSequences(c);
    sweepSequences();
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
}

void Runtime::destroyNow(SceneObject* obj) {
    obj->destroyRequested_ = true;
    std::vector<Ref<SceneObject>> list;
    gather(obj, list, false);
    for (auto& ref : list) {
        SceneObject* o = ref.get();
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || c->destroyed_) continue;
            if (c->enabledState_) {
                c->enabledState_ = false;
                stopSequences(c);
                c->onDisable();
            }
            if (cr && c->created_) c->onDestroy();
            if (cr) {
                c->destroyed_ = true;
                stopSequences(c);
            }
        }
    }
    sweepSequences();
    if (!Ref<SceneObject>(obj)) return;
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

void Runtime::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Ref<SceneObject>> all;
    for (auto* r : roots())
        gather(r, all, true);
    for (auto& o : all) {
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->created_ && !c->destroyed_) c->onQuit();
    }
}

void Runtime::startSequence(Component* owner, Sequence s) {
    Sequence::Handle h = s.release();
    if (!h) return;
    if (h.done()) {
        h.destroy();
        return;
    }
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
    size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i].cancelled) continue;
        Component* owner = sequences_[i].owner.get();
        if (!owner || !owner->isActiveAndEnabled()) {
            sequences_[i].cancelled = true;
            continue;
        }
        Sequence::Handle h = sequences_[i].handle;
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
            ready = clock_.frameCount() > w.frame;
            break;
        case Sequence::Wait::Kind::Until:
            ready = !w.condition || w.condition();
            break;
        }
        if (!ready) continue;
        w = Sequence::Wait{};
        running_ = h;
        h.resume();
        running_ = nullptr;
        if (h.done()) sequences_[i].cancelled = true;
    }
    sweepSequences();
}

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
