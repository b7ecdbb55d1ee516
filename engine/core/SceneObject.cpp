/*
 * Edits the owning tree of objects and components and passes the effects on to the runtime.
 * Changes to child or component lists bump Runtime::structureVersion_, so that the runtime
 * rebuilds its pass lists. setActive and setParent compare activeInHierarchy() before and after
 * the change and call wake or sleep only in a live tree; a template under construction just stores
 * its flags.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include <algorithm>

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Marked dead before the children and components go, so code in their destructors that checks
    // this token already sees the object as gone.
    token_->alive = false;
    ++Runtime::structureVersion_;
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    // Under an inactive parent both readings are false, so only the flag changes and no component
    // is called.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (!live_ || was == now) return;
    if (now)
        Runtime::instance().wake(this);
    else
        Runtime::instance().sleep(this);
}

SceneObject* SceneObject::createChild(const std::string& name) {
    auto child = std::make_unique<SceneObject>(name);
    child->parent_ = this;
    child->live_ = live_;
    children_.push_back(std::move(child));
    ++Runtime::structureVersion_;
    return children_.back().get();
}

void SceneObject::setLive(bool live) {
    live_ = live;
    for (auto& c : children_)
        c->setLive(live);
}

void SceneObject::setParent(SceneObject* newParent) {
    // A root given nullptr stops here, so a kept root stays kept.
    if (newParent == parent_) return;
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::error("setParent: " + name_ + " cannot become a child of its own descendant");
            return;
        }
    Runtime& rt = Runtime::instance();
    bool wasActive = activeInHierarchy();
    // Holds ownership between the two lists; without it the erase would delete this object.
    std::unique_ptr<SceneObject> self;
    auto takeFrom = [&](std::vector<std::unique_ptr<SceneObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    };
    if (parent_)
        takeFrom(parent_->children_);
    else {
        takeFrom(rt.sceneRoots_);
        if (!self) takeFrom(rt.keptRoots_);
    }
    if (!self) {
        Log::error("setParent: " + name_ + " is not owned by the scene");
        return;
    }
    parent_ = newParent;
    ++Runtime::structureVersion_;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        rt.sceneRoots_.push_back(std::move(self));
    // A new root is live unless a scene is being built, whose objects are woken together
    // afterwards.
    bool nowLive = newParent ? newParent->live_ : !rt.building_;
    bool becameLive = nowLive && !live_;
    if (live_ != nowLive) setLive(nowLive);
    bool nowActive = activeInHierarchy();
    if (!live_) return;
    // A tree that just became live needs waking even if its flags already read active. A live
    // object moved between two active parents gets neither call.
    if (nowActive && (becameLive || !wasActive))
        rt.wake(this);
    else if (!nowActive && wasActive && !becameLive)
        rt.sleep(this);
}

// Follows one name per step: "A/B" takes the first child A, then looks for B only below it, even
// if a second A exists. Children waiting for destruction are skipped, and a missing part gives
// nullptr.
SceneObject* SceneObject::findChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return 0;
}

void SceneObject::setAsLastSibling() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    auto self = std::move(*it);
    v.erase(it);
    v.push_back(std::move(self));
    ++Runtime::structureVersion_;
}

Vec2 SceneObject::worldScale() const {
    Vec2 s = scale;
    for (const SceneObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->scale.x, s.y * p->scale.y};
    return s;
}

RectF SceneObject::worldRect() const {
    if (!parent_) return {position.x, position.y, size.x * scale.x, size.y * scale.y};
    RectF pr = parent_->worldRect();
    Vec2 ps = parent_->worldScale();
    Vec2 ws = worldScale();
    // The offset is scaled by the ancestors only, the size by the object's own scale too. Under a
    // root at x 10 with scale 2, a child at x 5, width 10, scale 0.5 gets x 20 and width 10.
    return {pr.x + position.x * ps.x, pr.y + position.y * ps.y, size.x * ws.x, size.y * ws.y};
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the runtime hears of the component, since its onCreate may look up its neighbours
    // through object_.
    raw->object_ = this;
    components_.push_back(std::move(c));
    ++Runtime::structureVersion_;
    // A component added to a live, active object wakes at once.
    Runtime::instance().attached(raw);
}
