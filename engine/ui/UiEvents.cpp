/*
 * Routes pointer input to the components that handle it. Canvases are flattened into one
 * back-to-front list of graphics, a point is tested against that list from its end, and the search
 * climbs from the graphic hit to the nearest object with a handler. hovered_ and pressed_ last
 * between calls, so moves become exit and enter events and a release goes to the object that was
 * pressed. tap() sends a whole press and release down the same path.
 */
#include "UiEvents.h"
#include "../core/Runtime.h"
#include "Canvas.h"
#include "Graphic.h"
#include "PointerHandler.h"
#include <algorithm>

namespace {
// An object's own graphics come before its children's, so children lie on top and are hit first.
// An inactive object cuts off its whole subtree.
void collectGraphics(SceneObject* o, std::vector<Graphic*>& out) {
    if (!o->activeSelf()) return;
    for (auto& c : o->components())
        if (Graphic* g = c->asGraphic(); g && g->isActiveAndEnabled()) out.push_back(g);
    for (auto& c : o->children())
        collectGraphics(c.get(), out);
}

PointerHandler* handlerOf(SceneObject* o) {
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
            return h;
    return nullptr;
}

// Every handler on the object takes the event (a button with a long press beside it).
// A handler may disable or destroy others: each is looked up again before its turn.
template <typename F> void eachHandler(SceneObject* o, F f) {
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled())
            targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get(); c && c->isActiveAndEnabled())
            f(dynamic_cast<PointerHandler*>(c));
}
} // namespace

std::vector<Graphic*> UiEvents::drawOrder() {
    auto canvases = Runtime::instance().findObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Graphic*> out;
    for (auto* c : canvases) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas nested in another canvas draws with its own order, not twice.
        if (c->sceneObject()->parent() &&
            c->sceneObject()->parent()->getComponentInParent<Canvas>())
            continue;
        collectGraphics(c->sceneObject(), out);
    }
    return out;
}

Graphic* UiEvents::hitGraphic(Vec2 p) {
    return hitGraphic(p, drawOrder());
}

Graphic* UiEvents::hitGraphic(Vec2 p, const std::vector<Graphic*>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        // A transparent graphic still catches the pointer (an invisible blocker).
        if (g->raycastTarget && g->sceneObject()->worldRect().contains(p)) return g;
    }
    return nullptr;
}

SceneObject* UiEvents::handlerAt(Vec2 p) {
    return handlerAt(p, drawOrder());
}

// Only the topmost graphic hit counts: if neither its object nor any ancestor has a handler, the
// result is null even when a button lies beneath.
SceneObject* UiEvents::handlerAt(Vec2 p, const std::vector<Graphic*>& order) {
    Graphic* g = hitGraphic(p, order);
    for (SceneObject* o = g ? g->sceneObject() : nullptr; o; o = o->parent())
        if (handlerOf(o)) return o;
    return nullptr;
}

void UiEvents::pointerMove(Vec2 p) {
    SceneObject* now = handlerAt(p);
    if (now == hovered_.get()) return;
    // Exit goes out before enter, and hovered_ already names the new object when the enter
    // handlers run.
    if (auto* old = hovered_.get()) eachHandler(old, [](PointerHandler* h) { h->onPointerExit(); });
    hovered_ = now;
    if (now) eachHandler(now, [](PointerHandler* h) { h->onPointerEnter(); });
}

void UiEvents::pointerDown(Vec2 p) {
    // Brings the hover up to date first, so a touch with no earlier move still gets its enter
    // event. The target is looked up afterwards, as those handlers may change the scene.
    pointerMove(p);
    SceneObject* o = handlerAt(p);
    pressed_ = o;
    if (o) eachHandler(o, [p](PointerHandler* h) { h->onPointerDown(p); });
}

void UiEvents::pointerUp(Vec2 p) {
    SceneObject* down = pressed_.get();
    // Cleared before the handlers run, so a press that one of them starts is not wiped here.
    pressed_ = nullptr;
    if (!down) return;
    eachHandler(down, [p](PointerHandler* h) { h->onPointerUp(p); });
    // A click is a press and release on the same object.
    if (handlerAt(p) == down) eachHandler(down, [p](PointerHandler* h) { h->onPointerClick(p); });
}

bool UiEvents::modalOpen() {
    for (auto* c : Runtime::instance().findObjectsOfType<Canvas>())
        if (c->modal && c->isActiveAndEnabled()) return true;
    return false;
}

SceneObject* UiEvents::tap(SceneObject* obj) {
    if (!obj) return nullptr;
    Vec2 c = obj->worldRect().center();
    // Looked up before the events go out, since a click may change what lies here. It can differ
    // from obj, or be null, when something covers the centre.
    SceneObject* target = handlerAt(c);
    pointerDown(c);
    pointerUp(c);
    return target;
}

void UiEvents::resetForTests() {
    pressed_ = nullptr;
    hovered_ = nullptr;
}
