/*
 * Keeps an instance in place across re-parenting by turning its old world corner into canvas-local
 * units.
 */
#include "Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"

SceneObject* Prefab::create(const std::string& prefab, SceneObject* canvas) {
    SceneObject* o = Resources::instantiate(prefab);
    if (!o || !canvas) return o;
    RectF before = o->worldRect();
    o->setParent(canvas);
    RectF parent = canvas->worldRect();
    Vec2 s = canvas->worldScale();
    // World x 300, canvas x 100 and scale 2 give local 100; scale 0 gives 0.
    o->position.x = s.x != 0 ? (before.x - parent.x) / s.x : 0;
    o->position.y = s.y != 0 ? (before.y - parent.y) / s.y : 0;
    return o;
}
